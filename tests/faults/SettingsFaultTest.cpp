#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "run/RunFixture.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRunStore.h"
#include "support/ChildProcess.h"
#include "support/OddFiles.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

// A settings file the user has kept for a while: notes and another section
// around the application's own, and a line after its "<LIST>".
const std::string kUserFile =
    "; my notes\r\n"
    "{OTHER}\r\n[KEY_ICONSIZE]99\r\n"
    "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]48\r\n<LIST>\r\n"
    "[AFTER_LIST]keep\r\n";

// The same after a run with the fixture's values has stored them.
std::string StoredFile(const std::string& folder, const std::string& output) {
    return "; my notes\r\n"
           "{OTHER}\r\n[KEY_ICONSIZE]99\r\n"
           "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n"
           "[KEY_ICONGAP]8\r\n[KEY_ICONPERROW]16\r\n[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]1\r\n[KEY_CHECKSUBFOLD]1\r\n"
           "[KEY_BITMAPFILE]" + output + "\r\n[KEY_LASTDIRECTORY]" + folder + "\r\n<LIST>\r\n"
           "[AFTER_LIST]keep\r\n";
}

// What happens to the settings file after the dialog started, and what
// must be found in its place after the run.
struct SettingsChange {
    const char* what;
    std::function<void(const std::string& file)> apply;
    std::function<void(const std::string& file)> check;
};

class SettingsFaults : public RunFixture {
protected:
    SettingsFaults() {
        AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
        m_base = dir.MakeDir("program");
    }

    // As the dialog does: its start makes the file, each run stores into it
    // through a store that lives as long as the run.
    RunOutcome RunFromDialog(const RunSeams& seams = RunSeams()) {
        CSettingsRunStore runStore(m_base);
        return RunConversion(view, catalogue, &runStore, seams);
    }

    std::string m_base;
};

}  // namespace

TEST_F(SettingsFaults, RunGoesOnAndTheFileKeepsWhatItHad) {
    const std::string stored = StoredFile(dir / "icons", OutputPath());
    const std::vector<SettingsChange> changes = {
        {"none", [](const std::string&) {},
         [&](const std::string& f) { EXPECT_EQ(ReadText(f), stored); }},
        {"removed", [](const std::string& f) { fs::remove(f); },
         [](const std::string& f) { EXPECT_FALSE(FileExists(f)) << "a run never makes it"; }},
        {"folder removed", [](const std::string& f) { fs::remove_all(fs::path(f).parent_path()); },
         [](const std::string& f) { EXPECT_FALSE(FileExists(fs::path(f).parent_path())); }},
        {"a folder in its place",
         [](const std::string& f) {
             fs::remove(f);
             fs::create_directory(f);
             std::ofstream(f + "/inside.txt") << "x";
         },
         [](const std::string& f) { EXPECT_EQ(ReadText(f + "/inside.txt"), "x"); }},
        {"section line gone",
         [](const std::string& f) {
             std::string text = kUserFile;
             text.replace(text.find("{SECT_MAIN}"), 11, "{SECT_GONE}");
             std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
         },
         [](const std::string& f) {
             std::string text = kUserFile;
             EXPECT_EQ(ReadText(f), text.replace(text.find("{SECT_MAIN}"), 11, "{SECT_GONE}"));
         }},
        {"a FIFO in its place", [](const std::string& f) { fs::remove(f); MakeFifo(f); },
         [](const std::string& f) { EXPECT_TRUE(IsFifo(f)); }},
        {"a dangling link in its place",
         [](const std::string& f) { fs::remove(f); MakeSymlink(f + ".moved", f); },
         [](const std::string& f) { EXPECT_FALSE(FileExists(f + ".moved")) << "not made through the link"; }},
    };
    for (const SettingsChange& change : changes) {
        SCOPED_TRACE(change.what);
        {
            CSettingsFile dialogStart(m_base);
            ASSERT_EQ(dialogStart.CreateOrOpen(), 1);
        }
        const std::string file = m_base + "/Setting/tilora.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kUserFile;
        change.apply(file);
        fs::remove(OutputPath());

        EXPECT_EQ(RunFromDialog(), RunOutcome::Written);
        EXPECT_TRUE(view.told.empty());
        EXPECT_EQ(view.added, std::vector<std::string> {Padded("a.ico") + "(32, 8) "});
        EXPECT_EQ(view.failed, std::vector<std::string> {"  "});
        EXPECT_NE(view.summary.find("found=1, checked=1, added=1, failed=0"), std::string::npos) << view.summary;
        EXPECT_TRUE(FileExists(OutputPath()));
        change.check(file);
        fs::remove_all(m_base + "/Setting");
    }
}

// The store keeps the file open until the run ends; removing it meanwhile
// harms neither the run nor the next start, which makes it again.
TEST_F(SettingsFaults, FileRemovedWhileTheRunHoldsIt) {
    {
        CSettingsFile dialogStart(m_base);
        ASSERT_EQ(dialogStart.CreateOrOpen(), 1);
    }
    const std::string file = m_base + "/Setting/tilora.txt";
    RunSeams seams;
    seams.betweenPasses = [&] { fs::remove(file); };
    EXPECT_EQ(RunFromDialog(seams), RunOutcome::Written);
    EXPECT_FALSE(FileExists(file));
    CSettingsFile nextStart(m_base);
    EXPECT_EQ(nextStart.CreateOrOpen(), 1);
    EXPECT_EQ(ReadText(file), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n");
}

namespace {

// A user's file with a long tail after the application's section: 40 KiB of
// notes that an edit must carry along untouched.
std::string LongUserFile() {
    std::string text = kUserFile;
    for (int i = 0; text.size() < 40 * 1024; ++i) {
        text += "; note " + std::to_string(i) + ", kept as it was\r\n";
    }
    return text;
}

// The same with the values of a CliRun stored in it.
std::string StoredBy(std::string text, const std::string& gap, const std::string& output, const std::string& folder) {
    const std::string keys = "[KEY_ICONSIZE]32\r\n[KEY_ICONGAP]" + gap + "\r\n[KEY_ICONPERROW]3\r\n"
                             "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]0\r\n"
                             "[KEY_BITMAPFILE]" + output + "\r\n[KEY_LASTDIRECTORY]" + folder + "\r\n";
    const std::string old = "[KEY_ICONSIZE]48\r\n";
    return text.replace(text.find(old), old.size(), keys);
}

std::vector<std::string> CliRun(const std::string& settings, const std::string& gap, const std::string& folder,
                                const std::string& output) {
    return {"--settings-file", settings, "-s", "32", "-g", gap, "-r", "3", "--report-added", "--no-report-failed",
            "--no-subfolders", folder, output};
}

}  // namespace

// The disk fills while the settings are kept: the whole file stays as it
// was, lines after the section included, and the run says why but still
// counts as done (the sheet was written).
TEST_F(SettingsFaults, AFullDiskLeavesTheWholeFileAsItWasAndSaysWhy) {
    const std::string settings = dir.Write("s.txt", LongUserFile());
    // 10 KiB: room for the small sheet, none for a new copy of the file.
    std::vector<std::string> args = {"-c", "trap '' XFSZ; ulimit -f 20; exec \"$0\" \"$@\"", TILORA_CLI_PATH};
    const std::vector<std::string> run = CliRun(settings, "4", dir / "icons", OutputPath());
    args.insert(args.end(), run.begin(), run.end());
    const ProcessResult r = RunProgram("/bin/sh", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "tilora-cli: cannot write '" + settings + "': File too large\n");
    const std::string after = ReadText(settings);
    EXPECT_TRUE(after == LongUserFile()) << after.size() << " bytes of " << LongUserFile().size();
    EXPECT_TRUE(FileExists(OutputPath()));
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_TRUE(entry.is_directory() || entry.path() == settings) << entry.path() << ": left behind";
    }
}

// Two programs keep their values in one file at the same time, round after
// round: each round leaves the file as one of them wrote it, whole, with the
// user's own lines around it.
TEST_F(SettingsFaults, TwoRunsAtOnceLeaveOneWholeFile) {
    const std::string settings = dir.Write("s.txt", LongUserFile());
    const std::string a = dir / "out/a.bmp";
    const std::string b = dir / "out/b.bmp";
    const std::string folder = dir / "icons";
    const std::string byA = StoredBy(LongUserFile(), "4", a, folder);
    const std::string byB = StoredBy(LongUserFile(), "8", b, folder);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ProcessResult first;
        ProcessResult second;
        std::thread other([&] { second = RunCli(CliRun(settings, "8", folder, b)); });
        first = RunCli(CliRun(settings, "4", folder, a));
        other.join();
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(second.exitCode, 0) << second.err;
        const std::string now = ReadText(settings);
        EXPECT_TRUE(now == byA || now == byB) << now.substr(0, 600);
        if (now != byA && now != byB) {
            break;
        }
    }
}
