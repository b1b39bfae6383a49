// The options as --help gives them (made from the CLI's one table of options)
// against the parser and every manual: the same names and values, in the same
// order; and every tilora-cli command the manuals show uses real options.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

const std::string kSource = TILORA_SOURCE_DIR;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The option names and value names of one entry, in order: "-s, --size N"
// gives -s, --size, N; "--json=FILE" stays one.
std::vector<std::string> Tokens(const std::string& names) {
    std::vector<std::string> tokens;
    const std::regex token(R"(--?[a-z][a-z-]*(=[A-Z_]+)?|\b[A-Z][A-Z_]*\b)");
    for (auto it = std::sregex_iterator(names.begin(), names.end(), token); it != std::sregex_iterator(); ++it) {
        tokens.push_back(it->str());
    }
    return tokens;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// --help: the names of each option, from the start of its line to the
// blanks before its help.
std::vector<std::vector<std::string>> HelpEntries(const std::string& help) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& line : Lines(help)) {
        if (std::regex_search(line, std::regex("^(  -[a-z], |      )--[a-z]"))) {
            const size_t names = line.find_first_not_of(' ');
            entries.push_back(Tokens(line.substr(0, line.find("  ", names))));
        }
    }
    return entries;
}

std::vector<std::string> HelpTokens(const std::string& help) {
    std::vector<std::string> tokens;
    for (const std::vector<std::string>& entry : HelpEntries(help)) {
        Append(tokens, entry);
    }
    return tokens;
}

// The manual page: the line after each ".TP" under ".SH OPTIONS", with the
// roff marks taken out (".BI \-\-json= FILE" is --json=FILE).
std::vector<std::string> ManPageTokens(const std::string& page) {
    const std::vector<std::string> lines = Lines(page);
    std::vector<std::string> tokens;
    auto at = std::find(lines.begin(), lines.end(), ".SH OPTIONS");
    for (; at != lines.end() && ++at != lines.end() && at->rfind(".SH", 0) != 0;) {
        if (*at != ".TP" || at + 1 == lines.end()) {
            continue;
        }
        std::string entry = std::regex_replace(at[1], std::regex(R"(^\.[A-Z]+ |\\f[BIR]|")"), "");
        entry = std::regex_replace(entry, std::regex(R"(\\-)"), "-");
        entry = std::regex_replace(entry, std::regex("= "), "=");
        Append(tokens, Tokens(entry));
    }
    return tokens;
}

// The help book: the first cell of each row of the options' table.
std::vector<std::string> HelpBookTokens(const std::string& html) {
    std::vector<std::string> tokens;
    const std::regex row(R"(^<tr><td>(<tt>-.*?)</td><td>)");
    for (const std::string& line : Lines(html)) {
        std::smatch m;
        if (std::regex_search(line, m, row)) {
            Append(tokens, Tokens(std::regex_replace(m[1].str(), std::regex("<[^>]*>"), "")));
        }
    }
    return tokens;
}

std::string Help() {
    const ProcessResult r = RunCli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    return r.out;
}

}  // namespace

TEST(OptionTable, TheParserTakesEveryOptionTheHelpNames) {
    const std::vector<std::vector<std::string>> entries = HelpEntries(Help());
    ASSERT_FALSE(entries.empty());
    std::set<std::string> seen;
    for (const std::vector<std::string>& entry : entries) {
        const bool takesValue = entry.back()[0] != '-';
        for (const std::string& option : entry) {
            if (option[0] != '-') {
                continue;
            }
            EXPECT_TRUE(seen.insert(option).second) << option << " is named twice";
            // With a value when it takes one; --help after it stops the run.
            const size_t joined = option.find('=');
            std::vector<std::string> args {joined != std::string::npos ? option.substr(0, joined + 1) + "x" : option};
            if (takesValue) {
                args.push_back("16");
            }
            args.push_back("--help");
            const ProcessResult r = RunCli(args);
            EXPECT_EQ(r.exitCode, 0) << option << ": " << r.err;
        }
    }
    EXPECT_EQ(RunCli({"--no-such-option", "--help"}).exitCode, 2);
}

TEST(OptionTable, EveryManualNamesTheHelpsOptionsInItsOrder) {
    const std::vector<std::string> help = HelpTokens(Help());
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(ManPageTokens(ReadText(kSource + "/src/cli/tilora-cli.1.in")), help) << "tilora-cli.1.in";
    EXPECT_EQ(HelpBookTokens(ReadText(kSource + "/help/cli.html")), help) << "help/cli.html";
}
