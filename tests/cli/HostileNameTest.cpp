// Names built to break a report line or drive a terminal: the text output
// shows their controls escaped, one line per file; other names print byte
// for byte; the JSON report keeps every name as it is.
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;
using nlohmann::json;

namespace {

const std::string kAddedHeader = "Successive icon                    (width,bits count)\n";
const std::string kFailedHeader = "Failed     icon                    (width,bits count)\n";

std::string Padded(const std::string& name) { return name + std::string(name.size() < 35 ? 35 - name.size() : 0, ' '); }

// What a terminal would act on: C0 but the line feeds that end lines, DEL,
// C1 as UTF-8, and the bidirectional controls.
bool HoldsRawControl(const std::string& text) {
    for (size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const unsigned char next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        const unsigned char third = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 2]) : 0;
        if ((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F) ||
            (c == 0xE2 && next == 0x80 && third >= 0xAA && third <= 0xAE) ||
            (c == 0xE2 && next == 0x81 && third >= 0xA6 && third <= 0xA9)) {
            return true;
        }
    }
    return false;
}

struct Name {
    std::string onDisk;
    std::string shown;
};

// One of each kind the terminal or the line would take for its own.
const Name kHostile[] = {
    {"line\nfeed.ico", "line\\nfeed.ico"},
    {"esc\x1b[31m\x1b]0;title\x07.ico", "esc\\x1b[31m\\x1b]0;title\\x07.ico"},
    {"bell\x07.ico", "bell\\x07.ico"},
    {"txt\xE2\x80\xAEoci.exe.ico", "txt\\u202eoci.exe.ico"},
    {"csi\xC2\x9b" "31m.ico", "csi\\x9b31m.ico"},
    {"tab\there.ico", "tab\\there.ico"},
};

class HostileNames : public ::testing::Test {
protected:
    HostileNames() { dir.MakeDir("icons"); }
    std::string Icons() const { return dir / "icons"; }
    std::string Sheet() const { return dir / "sheet.bmp"; }
    void AddIcon(const std::string& relative, const Bytes& bytes) { dir.Write("icons/" + relative, bytes); }

    TempDir dir;
};

}  // namespace

// Each hostile name, added and failed, is one escaped list line with its
// pairs in the column after it; the JSON of the same folder has the names raw.
TEST_F(HostileNames, EachFileIsOneLineWithItsControlsEscaped) {
    std::string added;
    std::string failed;
    for (const Name& name : kHostile) {
        AddIcon("a" + name.onDisk, SolidIco(32, 8, {255, 0, 0}));
        AddIcon("b" + name.onDisk, SolidIco(16, 8, {255, 0, 0}));
    }
    // Catalogue order is byte order; the escapes must not change it.
    std::vector<Name> sorted(std::begin(kHostile), std::end(kHostile));
    std::sort(sorted.begin(), sorted.end(), [](const Name& x, const Name& y) { return x.onDisk < y.onDisk; });
    for (const Name& name : sorted) {
        added += Padded("a" + name.shown) + "(32, 8) \n";
    }
    for (const Name& name : sorted) {
        failed += Padded("b" + name.shown) + "(16, 8)  -- no 32-pixel image at 4 or 8 bits\n";
    }
    const ProcessResult r = RunCli({"--report-added", "--explain", Icons(), Sheet()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, r.out.find("bitmap x:")), kAddedHeader + added + "\n" + kFailedHeader + failed + "  \n\n");
    EXPECT_FALSE(HoldsRawControl(r.out)) << ::testing::PrintToString(r.out);

    const ProcessResult j = RunCli({"--json", Icons(), Sheet()});
    ASSERT_EQ(j.exitCode, 0) << j.err;
    const json report = json::parse(j.out);
    std::vector<std::string> names;
    for (const json& file : report["files"]) {
        names.push_back(file["name"]);
    }
    std::vector<std::string> raw;
    for (const std::string prefix : {"a", "b"}) {
        for (const Name& name : sorted) {
            raw.push_back(prefix + name.onDisk);
        }
    }
    EXPECT_EQ(names, raw);
}

// --explain's paths of same-named files, the paths the diagnostics on
// stderr quote, and --where's.
TEST_F(HostileNames, PathsOnStdoutAndStderrAreEscapedToo) {
    AddIcon("same.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("sub\n\x1b[1A/same.ico", SolidIco(32, 4, {255, 0, 0}));
    const ProcessResult r = RunCli({"--report-added", "--explain", "--no-report-failed", Icons(), Sheet()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The sub-folder's file sorts in front of the root's, as same names do.
    EXPECT_EQ(r.out.substr(0, r.out.find("\n\n")),
              kAddedHeader + Padded("sub\\n\\x1b[1A/same.ico") + "(32, 4) \n" + Padded("same.ico") + "(32, 8) ");

    const std::string folder = dir / "gone\x1b[2J\xE2\x81\xA6";
    const std::string folderShown = dir / "gone\\x1b[2J\\u2066";
    const std::string sheet = dir / "no\rsuch/sheet\x7f.bmp";
    const std::string sheetShown = dir / "no\\rsuch/sheet\\x7f.bmp";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{Icons(), sheet}, "tilora-cli: the bitmap file's folder '" + (dir / "no\\rsuch") + "' does not exist\n"
                           "tilora-cli: cannot write '" + sheetShown + "': No such file or directory\n"},
        {{"--json=" + sheet, Icons(), Sheet()},
         "tilora-cli: cannot write '" + sheetShown + "': No such file or directory\n"},
        {{folder, Sheet()},
         "No icon file\ntilora-cli: cannot read folder '" + folderShown + "': No such file or directory\n"},
        {{Icons(), Sheet(), "\x1b[5m"}, "tilora-cli: too many arguments: '\\x1b[5m'\nTry 'tilora-cli --help'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ProcessResult bad = RunCli(c.args);
        EXPECT_EQ(bad.err, c.err);
        EXPECT_FALSE(HoldsRawControl(bad.out + bad.err));
    }
    // --where's one line stays one line.
    const ProcessResult where = RunCli({"--where", "--settings-file", dir / "set\ntings\x1b.txt"});
    EXPECT_EQ(where.exitCode, 0) << where.err;
    EXPECT_EQ(where.out, dir / "set\\ntings\\x1b.txt\n");
}

// Names with nothing to escape print exactly as before: backslashes, a
// per-cent sign, UTF-8, and bytes that are not UTF-8 stay raw.
TEST_F(HostileNames, OtherNamesPrintByteForByte) {
    const std::string names[] = {"back\\nslash\\x1b.ico", "caf\xE9\x9b.ico", "na\xC3\xAFve %s \xE2\x80\x8F.ico"};
    std::string expected = kAddedHeader;
    for (const std::string& name : names) {
        AddIcon(name, SolidIco(32, 4, {0, 0, 255}));
        expected += Padded(name) + "(32, 4) \n";
    }
    const ProcessResult r = RunCli({"--report-added", "--explain", Icons(), Sheet()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, expected.size() + 1), expected + "\n");
}
