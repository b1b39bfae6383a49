// The manuals' tables of settings keys against the one table of settings:
// every key, in the order a run writes them, with its default (and in the
// manual also its option and when it is written).
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "settings/SettingsTable.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

struct KeyRow {
    std::string key;
    std::string option;  // empty where the manual does not say
    std::string fallback;
    std::string written;  // "always" or "once used"; empty where the manual does not say
    bool operator==(const KeyRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyRow& row) {
    return out << row.key << " | " << row.option << " | " << row.fallback << " | " << row.written;
}

// The manuals write an empty default as "empty".
std::string Shown(const char* fallback) { return *fallback == '\0' ? "empty" : fallback; }

std::vector<KeyRow> TableRows(bool full) {
    std::vector<KeyRow> rows;
    for (const SettingRow& row : SettingTable()) {
        rows.push_back({row.key, full ? row.option : "", Shown(row.fallback),
                        full ? (row.kept == Kept::Always ? "always" : "once used") : ""});
    }
    return rows;
}

template <class Take>
std::vector<KeyRow> Rows(const std::string& text, const std::regex& row, Take take) {
    std::vector<KeyRow> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            rows.push_back(take(m));
        }
    }
    return rows;
}

}  // namespace

TEST(SettingsDocs, EveryManualListsTheTablesKeysInOrder) {
    const std::string source = TILORA_SOURCE_DIR;
    // docs/manual/settings.md: "| `KEY` | `--option` | the dialog's | default | written |".
    const std::vector<KeyRow> manual =
        Rows(ReadText(source + "/docs/manual/settings.md"),
             std::regex(R"(\| `(KEY_[A-Z]+)` \| `([^`]+)` \| [^|]+ \| ([^|]+) \| (always|once used) \|)"),
             [](const std::smatch& m) { return KeyRow {m[1], m[2], m[3], m[4]}; });
    EXPECT_EQ(manual, TableRows(true));
    // The help book: "<tr><td>KEY</td><td>value</td><td>default</td></tr>".
    const std::vector<KeyRow> help =
        Rows(ReadText(source + "/help/settings.html"),
             std::regex(R"(<tr><td>(KEY_[A-Z]+)</td><td>.*</td><td>([^<]+)</td></tr>)"),
             [](const std::smatch& m) { return KeyRow {m[1], "", m[2], ""}; });
    EXPECT_EQ(help, TableRows(false));
}
