// The manuals' tables of reasons against the one table in the core: every
// code, in order, with its stage and meaning as the core has them.
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

#include "sheet/IconReason.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

struct DocRow {
    std::string code;
    std::string stage;
    std::string meaning;
    bool operator==(const DocRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DocRow& row) {
    return out << row.code << " | " << row.stage << " | " << row.meaning;
}

// The report's own code for a usable file that reached no sheet ends each
// table; it is the CLI's, not a reason of the run.
const char kNoSheet[] = "no-sheet";

std::vector<DocRow> CoreRows() {
    std::vector<DocRow> rows;
    for (const ReasonRow& row : ReasonTable()) {
        rows.push_back({row.code, StageName(row.stage), row.meaning});
    }
    return rows;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The CLI's manual (docs/manual/tilora-cli.md): "| `code` | stage | meaning |" under "| Code | Stage | Meaning |".
std::vector<DocRow> MarkdownRows(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    std::vector<DocRow> rows;
    const std::regex row(R"(\| `([a-z-]+)` \| ([^|]+) \| (.+) \|)");
    auto at = std::find(lines.begin(), lines.end(), "| Code | Stage | Meaning |");
    if (at == lines.end() || ++at == lines.end()) {
        return rows;
    }
    std::smatch m;
    for (++at; at != lines.end() && std::regex_match(*at, m, row); ++at) {
        rows.push_back({m[1], m[2], m[3]});
    }
    return rows;
}

// The manual page: under ".SH REASON CODES", ".TP", ".B code", the meaning as
// a sentence, "Stage: stage.".
std::vector<DocRow> ManPageRows(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    std::vector<DocRow> rows;
    auto at = std::find(lines.begin(), lines.end(), ".SH REASON CODES");
    if (at == lines.end()) {
        return rows;
    }
    while (++at != lines.end() && *at == ".TP" && lines.end() - at > 3 && at[1].rfind(".B ", 0) == 0) {
        const std::string& sentence = at[2];
        const std::string& stage = at[3];
        DocRow row {at[1].substr(3), "", ""};
        if (!sentence.empty() && sentence.back() == '.') {
            row.meaning = sentence.substr(0, sentence.size() - 1);
            row.meaning[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(row.meaning[0])));
        }
        if (stage.rfind("Stage: ", 0) == 0 && stage.back() == '.') {
            row.stage = stage.substr(7, stage.size() - 8);
        }
        rows.push_back(row);
        at += 3;
    }
    return rows;
}

// The help book: "<tr><td><tt>code</tt></td><td>stage</td><td>meaning</td></tr>".
std::vector<DocRow> HelpRows(const std::string& text) {
    std::vector<DocRow> rows;
    const std::regex row(R"(<tr><td><tt>([a-z-]+)</tt></td><td>([^<]+)</td><td>(.+)</td></tr>)");
    for (const std::string& line : Lines(text)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            rows.push_back({m[1], m[2], m[3]});
        }
    }
    return rows;
}

}  // namespace

TEST(ReasonTables, EveryManualListsTheCoresReasonsInOrderThenNoSheet) {
    const std::string source = TILORA_SOURCE_DIR;
    struct Manual {
        const char* file;
        std::vector<DocRow> (*parse)(const std::string&);
    };
    for (const Manual& manual : {Manual {"/docs/manual/tilora-cli.md", MarkdownRows},
                                 Manual {"/src/cli/tilora-cli.1.in", ManPageRows}, Manual {"/help/cli.html", HelpRows}}) {
        SCOPED_TRACE(manual.file);
        std::vector<DocRow> rows = manual.parse(ReadText(source + manual.file));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().code, kNoSheet);
        rows.pop_back();
        // The man page writes "\-" for a hyphen and escapes nothing else here.
        for (DocRow& row : rows) {
            row.meaning = std::regex_replace(row.meaning, std::regex(R"(\\-)"), "-");
            row.meaning = std::regex_replace(row.meaning, std::regex("&#39;|&rsquo;"), "'");
        }
        EXPECT_EQ(rows, CoreRows());
    }
    // One code, one reason: a program reading the report can tell them apart.
    std::set<std::string> codes {kNoSheet, ReasonCode(IconReason::Usable)};
    for (const ReasonRow& row : ReasonTable()) {
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    }
}
