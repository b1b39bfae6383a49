// The options as --help gives them (made from the CLI's one table of options)
// against the parser and every manual: the same names and values, in the same
// order; every tilora-cli command the manuals show uses real options, and the
// man page renders cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "sheet/SheetFormat.h"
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

// The text of the code block that opens with the line "$ tilora-cli --help".
std::string HelpBlock(const std::string& markdown) {
    const std::string start = "$ tilora-cli --help\n";
    const size_t from = markdown.find(start);
    if (from == std::string::npos) {
        return std::string();
    }
    const size_t end = markdown.find("\n```", from);
    return markdown.substr(from + start.size(), end - from - start.size() + 1);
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

TEST(OptionTable, TheManualShowsTheHelpAsItIs) {
    EXPECT_EQ(HelpBlock(ReadText(kSource + "/docs/manual/tilora-cli.md")), Help());
}

// Every option in a command the README or a manual shows is one --help names,
// so no recipe goes stale when an option changes.
TEST(OptionTable, CommandsInTheManualsUseRealOptions) {
    std::set<std::string> known;
    for (const std::string& token : HelpTokens(Help())) {
        if (token[0] == '-') {
            known.insert(token.substr(0, token.find('=')));
        }
    }
    std::vector<std::string> manuals {kSource + "/README.md", kSource + "/docs/windows/README.txt",
                                      kSource + "/src/cli/tilora-cli.1.in", kSource + "/help/cli.html"};
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/docs/manual")) {
        manuals.push_back(entry.path().generic_string());  // "/" between folders, as below, on Windows too
    }
    const std::regex command(R"(tilora-cli((?: +[^ `|<]+)+))");
    for (const std::string& manual : manuals) {
        int commands = 0;
        for (std::string line : Lines(ReadText(manual))) {
            line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
            for (auto it = std::sregex_iterator(line.begin(), line.end(), command); it != std::sregex_iterator();
                 ++it) {
                std::istringstream words((*it)[1].str());
                for (std::string word; words >> word;) {
                    if (word.rfind("--", 0) == 0 || std::regex_match(word, std::regex("-[a-z]"))) {
                        ++commands;
                        EXPECT_TRUE(known.count(word.substr(0, word.find('='))) != 0)
                            << manual << ": " << word << " in: " << line;
                    }
                }
            }
        }
        if (manual.find("/docs/manual/") == std::string::npos || manual.find("tilora-cli.md") != std::string::npos) {
            EXPECT_GT(commands, 0) << manual << " shows no command: the search for them has gone blind";
        }
    }
}

// The README's recipes as they stand, each run on a copy of the samples named
// as the recipes name their folder: each writes what it says it makes.
TEST(OptionTable, TheReadmesRecipesRunOnTheSamples) {
    TempDir dir;
    std::filesystem::copy(kSource + "/data/samples", dir / "icons", std::filesystem::copy_options::recursive);
    int recipes = 0;
    for (const std::string& line : Lines(ReadText(kSource + "/README.md"))) {
        const std::string start = "    tilora-cli ";
        if (line.rfind(start, 0) != 0) {
            continue;
        }
        ++recipes;
        std::istringstream words(line.substr(start.size()));
        std::vector<std::string> args;
        for (std::string word; words >> word;) {
            args.push_back(word);
        }
        const ProcessResult r = RunCli(args, dir.Path());
        EXPECT_EQ(r.exitCode, 0) << line << "\n" << r.err;
        EXPECT_EQ(r.err, "") << line;
        // The sheet, or with --sizes one per size ("strip.bmp" gives "strip-16.bmp").
        std::vector<std::string> sheets {args.back()};
        const auto sizes = std::find(args.begin(), args.end(), "--sizes");
        if (sizes != args.end()) {
            sheets.clear();
            std::istringstream list(sizes[1]);
            for (std::string size; std::getline(list, size, ',');) {
                sheets.push_back(std::regex_replace(args.back(), std::regex("\\."), "-" + size + "."));
            }
        }
        for (const std::string& sheet : sheets) {
            EXPECT_TRUE(FileExists(dir / sheet)) << sheet << " from: " << line;
        }
    }
    EXPECT_EQ(recipes, 3);
}

// Every manual's entry for --format names each format of the table of sheet
// formats, so a format added there is missed by no manual.
TEST(OptionTable, EveryManualNamesEverySheetFormat) {
    const auto between = [](const std::string& text, const std::string& from, const std::string& to) {
        const size_t start = text.find(from);
        return start == std::string::npos ? std::string() : text.substr(start, text.find(to, start + 1) - start);
    };
    const std::string man = ReadText(kSource + "/src/cli/tilora-cli.1.in");
    const std::string entries[] = {
        between(man, ".BI \\-\\-format \" FORMAT\"", ".TP"),
        between(ReadText(kSource + "/help/cli.html"), "<tr><td><tt>--format</tt>", "</tr>"),
        between(ReadText(kSource + "/docs/manual/formats.md"), "| format | file |", "\n\n"),
        between(Help(), "--format FORMAT", "\n      --"),
    };
    for (const std::string& entry : entries) {
        ASSERT_FALSE(entry.empty());
        for (size_t i = 0; i < SheetFormat::Count(); ++i) {
            EXPECT_NE(entry.find(SheetFormat::At(i).Name()), std::string::npos)
                << SheetFormat::At(i).Name() << " missing from:\n" << entry;
        }
    }
}

TEST(ManPage, RendersCleanlyAndCoversEveryOption) {
    const std::string page = ReadText(TILORA_MAN_PAGE);
    ASSERT_FALSE(page.empty());
    const ProcessResult r = RunProgram("/usr/bin/groff", {"-man", "-ww", "-z", "-Tutf8", TILORA_MAN_PAGE});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const ProcessResult help = RunCli({"--help"});
    std::smatch option;
    std::string rest = help.out;
    while (std::regex_search(rest, option, std::regex("--([a-z][a-z-]*)"))) {
        EXPECT_NE(page.find("\\-\\-" + std::regex_replace(option[1].str(), std::regex("-"), "\\-")), std::string::npos)
            << option[0];
        rest = option.suffix();
    }
    // Its reasons are compared with the core's table in ReasonDocsTest.cpp.
}
