// Where tilora-cli keeps its settings: beside a copy of the program it may
// write, else in the user's configuration folder, or in a file it is given.
// A program folder it may not write is met as a real user meets it: the
// child runs as an ordinary user (support/Unprivileged.h).
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using namespace tilora;

namespace {

const std::string kFresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

// The file after one run with -s 16 -g 4 --report-added on icons/ into out.bmp.
const std::string kKept =
    "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n"
    "[KEY_ICONSIZE]16\r\n[KEY_ICONGAP]4\r\n[KEY_ICONPERROW]16\r\n"
    "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]1\r\n[KEY_CHECKSUBFOLD]1\r\n"
    "[KEY_BITMAPFILE]out.bmp\r\n[KEY_LASTDIRECTORY]icons\r\n<LIST>\r\n";

const std::vector<std::string> kRun = {"--settings", "-s", "16", "-g", "4", "--report-added", "icons", "out.bmp"};

int ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// A copy of the program in bin/, a home folder and a work folder with three
// 16-pixel icons. Folders are open to the child's user; bin/ is the
// program's folder and writable only when asked.
class SettingsPlaceCli : public ::testing::Test {
protected:
    SettingsPlaceCli() {
        fs::permissions(dir.Path(), fs::perms(0755));
        program = dir.MakeDir("bin") + "/tilora-cli";
        fs::copy_file(TILORA_CLI_PATH, program);
        home = dir.MakeDir("home");
        work = dir.MakeDir("work");
        dir.Write("work/icons/a.ico", SolidIco(16, 8, {255, 0, 0}));
        dir.Write("work/icons/b.ico", SolidIco(16, 4, {0, 255, 0}));
        dir.Write("work/icons/c.ico", SolidIco(16, 4, {0, 0, 255}));
    }

    ~SettingsPlaceCli() override {
        // Open again what a test closed, so the folder can be removed.
        for (const std::string& folder : {dir / "bin", dir / "bin/Setting", home}) {
            std::error_code ignored;
            fs::permissions(folder, fs::perms(0755), ignored);
        }
    }

    // Runs the copy with HOME set to home/ and no XDG_CONFIG_HOME, plus the
    // changes given, as the ordinary user when the program folder is closed.
    ProcessResult Run(const std::vector<std::string>& args, std::vector<std::string> environment = {}) {
        // (Later changes of a variable win over these.)
    environment.insert(environment.begin(), {"HOME=" + home, "XDG_CONFIG_HOME", "TILORA_SETTINGS"});
        return RunProgram(program, args, work, environment, user);
    }

    // Makes bin/ read-only and the child an ordinary user; false (the test
    // skips) when no such user can be had.
    bool CloseProgramFolder() {
        std::string why;
        user = UnprivilegedUser(why);
        if (!user) {
            skipReason = why;
            return false;
        }
        HandOver(home, *user);
        HandOver(work, *user);
        fs::permissions(dir / "bin", fs::perms(0555));
        return true;
    }

    std::string Beside() const { return dir / "bin/Setting/tilora.txt"; }
    std::string UserFile() const { return home + "/.config/tilora/tilora.txt"; }

    TempDir dir;
    std::string program;
    std::string home;
    std::string work;
    std::optional<TestUser> user;
    std::string skipReason;
};

}  // namespace

TEST_F(SettingsPlaceCli, APortableCopyKeepsItsSettingsBesideItAsBefore) {
    ProcessResult r = Run(kRun);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadText(Beside()), kKept);
    EXPECT_FALSE(FileExists(home + "/.config"));

    r = Run({"--where"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, Beside() + "\n");
    EXPECT_EQ(ReadText(Beside()), kKept) << "--where changes nothing in an existing file";
}

TEST_F(SettingsPlaceCli, WhereOnlyLooksAndMakesNoFolderAndNoFile) {
    ProcessResult r = Run({"--where"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, Beside() + "\n");
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));

    // A plain file where the settings folder would go: the user's folder is
    // the one a start would use, and it is not made either.
    dir.Write("bin/Setting", "");
    r = Run({"--where"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, UserFile() + "\n");
    EXPECT_FALSE(FileExists(home + "/.config"));
    r = Run({"--settings-file", "mine.txt", "--where"});
    EXPECT_EQ(r.out, work + "/mine.txt\n");
    EXPECT_FALSE(FileExists(work + "/mine.txt"));

    // And a start does make the file it named.
    r = Run({"--settings"});
    EXPECT_EQ(ReadText(UserFile()), kFresh);
}

TEST_F(SettingsPlaceCli, APackagedCopyNeverWritesIntoItsOwnFolderEvenForRoot) {
    dir.Write("bin/packaged", "");
    ProcessResult r = Run(kRun);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadText(UserFile()), kKept);
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));
    r = Run({"--where"});
    EXPECT_EQ(r.out, UserFile() + "\n");

    // Without a home folder there is no place: the defaults, and still
    // nothing beside the program.
    r = Run(kRun, {"HOME"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "tilora-cli: no folder for the settings (HOME is not set); using the defaults\n");
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));
}

TEST_F(SettingsPlaceCli, AReadOnlyProgramFolderKeepsThemInTheUsersConfigFolder) {
    if (!CloseProgramFolder()) {
        GTEST_SKIP() << skipReason;
    }
    ProcessResult r = Run(kRun);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no file beside the program was passed over";
    EXPECT_EQ(ReadText(UserFile()), kKept);
    EXPECT_EQ(ModeOf(home + "/.config"), 0700);
    EXPECT_EQ(ModeOf(home + "/.config/tilora"), 0700);
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));

    // The next start reads them back: size, gap, report added, paths.
    fs::remove(dir / "work/out.bmp");
    r = Run({"--settings"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("a.ico"), std::string::npos) << "report added was kept\n" << r.out;
    EXPECT_NE(r.out.find("icon count =3   , width =60  "), std::string::npos) << r.out;
    EXPECT_TRUE(FileExists(dir / "work/out.bmp"));

    r = Run({"--where"});
    EXPECT_EQ(r.out, UserFile() + "\n");

    // XDG_CONFIG_HOME, when absolute, is where they go; a relative one is not
    // looked at.
    r = Run({"--where"}, {"XDG_CONFIG_HOME=" + home + "/xdg"});
    EXPECT_EQ(r.out, home + "/xdg/tilora/tilora.txt\n") << r.err;
    EXPECT_FALSE(FileExists(home + "/xdg")) << "--where only looks";
    r = Run({"--where"}, {"XDG_CONFIG_HOME=xdg"});
    EXPECT_EQ(r.out, UserFile() + "\n") << r.err;
    EXPECT_FALSE(FileExists(work + "/xdg"));

    // A file named in the closed folder cannot be made: the run is refused.
    const std::string closed = dir / "bin/mine.txt";
    r = Run({"--settings-file", closed, "icons", "x.bmp"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "tilora-cli: cannot open or create the settings file " + closed + " (--settings-file)\n");
    EXPECT_FALSE(FileExists(closed));
    EXPECT_FALSE(FileExists(work + "/x.bmp"));
}

TEST_F(SettingsPlaceCli, AReadOnlyFileBesideTheProgramIsNamedOnceAndKept) {
    const std::string old = "{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]48\r\n<LIST>\r\n";
    dir.Write("bin/Setting/tilora.txt", old);
    fs::permissions(Beside(), fs::perms(0444));
    fs::permissions(dir / "bin/Setting", fs::perms(0555));
    if (!CloseProgramFolder()) {
        GTEST_SKIP() << skipReason;
    }
    const ProcessResult r = Run(kRun);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "tilora-cli: " + Beside() + " cannot be written (Permission denied); using " + UserFile() +
                         " instead\n");
    EXPECT_EQ(ReadText(Beside()), old);
    EXPECT_EQ(ReadText(UserFile()), kKept);
}

TEST_F(SettingsPlaceCli, WhenNoPlaceWorksTheWarningNamesBoth) {
    if (!CloseProgramFolder()) {
        GTEST_SKIP() << skipReason;
    }
    fs::permissions(home, fs::perms(0555));
    ProcessResult r = Run(kRun);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "tilora-cli: cannot open or create " + Beside() + " or " + UserFile() + "; using the defaults\n");
    EXPECT_FALSE(FileExists(home + "/.config"));

    r = Run({"--where"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(UserFile()), std::string::npos) << r.err;

    // Without a home folder only the program's folder is named, as before.
    r = Run(kRun, {"HOME"});
    EXPECT_EQ(r.err, "tilora-cli: cannot open or create " + Beside() + "; using the defaults\n");
}

TEST_F(SettingsPlaceCli, AGivenSettingsFile) {
    // A fresh path is made, and used in place of the program's own file.
    ProcessResult r = Run({"--settings-file", "mine.txt", "-s", "16", "-g", "4", "--report-added", "icons",
                           "out.bmp"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadText(work + "/mine.txt"), kKept);
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));
    r = Run({"--settings-file=mine.txt", "--where"});
    EXPECT_EQ(r.out, work + "/mine.txt\n");

    // A file of the user's own keeps its text; the block is added after it.
    const std::string own = "my notes\r\n[KEY_ICONSIZE]64";
    dir.Write("work/own.txt", own);
    r = Run({"--settings-file", "own.txt", "-s", "16", "-g", "4", "--report-added", "icons", "out.bmp"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadText(work + "/own.txt"), own + kKept);

    // TILORA_SETTINGS names one too; --settings-file comes first.
    r = Run({"--settings", "--where"}, {"TILORA_SETTINGS=" + work + "/env.txt"});
    EXPECT_EQ(r.out, work + "/env.txt\n") << r.err;
    r = Run({"--settings-file", "mine.txt", "--where"}, {"TILORA_SETTINGS=" + work + "/env.txt"});
    EXPECT_EQ(r.out, work + "/mine.txt\n") << r.err;

    // One that cannot be made refuses the run; nothing else is tried.
    const std::string missing = work + "/no/such/s.txt";
    for (const auto& [args, environment, source] :
         std::vector<std::tuple<std::vector<std::string>, std::vector<std::string>, std::string>> {
             {{"--settings-file", missing, "icons", "x.bmp"}, {}, "--settings-file"},
             {{"--settings", "icons", "x.bmp"}, {"TILORA_SETTINGS=" + missing}, "TILORA_SETTINGS"}}) {
        SCOPED_TRACE(source);
        r = Run(args, environment);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tilora-cli: cannot open or create the settings file " + missing + " (" + source + ")\n");
        EXPECT_FALSE(FileExists(work + "/x.bmp"));
        EXPECT_FALSE(FileExists(dir / "bin/Setting"));
    }
    r = Run({"--settings-file"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("option '--settings-file' needs a value"), std::string::npos) << r.err;
}

// What is no file to keep settings in is refused, each with its cause, and
// left as it was; so is a file that cannot be written.
TEST_F(SettingsPlaceCli, AGivenPlaceThatHoldsNoWritableFileIsRefusedWithItsCause) {
    const std::string folder = dir.MakeDir("work/folder.txt");
    const std::string fifo = MakeFifo(work + "/fifo.txt");
    const std::string socket = MakeSocketFile(work + "/socket.txt");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {folder, "Is a directory"},
        {"/dev/null", "Is a device, not a file"},
        {fifo, "Is a FIFO, not a file"},
        {socket, "Not a regular file"},
    };
    for (const auto& [file, cause] : cases) {
        SCOPED_TRACE(file);
        const ProcessResult r = Run({"--settings-file", file, "icons", "x.bmp"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tilora-cli: cannot open or create the settings file " + file + " (--settings-file): " +
                             cause + "\n");
        EXPECT_FALSE(FileExists(work + "/x.bmp"));
    }
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(IsFifo(fifo));

    // The place beside the program says why it was passed over.
    fs::create_directories(dir / "bin/Setting");
    MakeFifo(Beside());
    const ProcessResult r = Run(kRun);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "tilora-cli: " + Beside() + " cannot be written (Is a FIFO, not a file); using " + UserFile() +
                         " instead\n");
    EXPECT_EQ(ReadText(UserFile()), kKept);
    EXPECT_TRUE(IsFifo(Beside()));
}

TEST_F(SettingsPlaceCli, AGivenFileThatCannotBeWrittenIsRefusedWithItsCause) {
    if (!CloseProgramFolder()) {
        GTEST_SKIP() << skipReason;
    }
    const std::string old = "{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]48\r\n<LIST>\r\n";
    const std::string file = dir.Write("work/read-only.txt", old);
    HandOver(file, *user);
    fs::permissions(file, fs::perms(0444));
    const ProcessResult r = Run({"--settings-file", file, "icons", "x.bmp"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "tilora-cli: cannot open or create the settings file " + file +
                         " (--settings-file): Permission denied\n");
    EXPECT_EQ(ReadText(file), old);
    EXPECT_FALSE(FileExists(work + "/x.bmp"));
}
