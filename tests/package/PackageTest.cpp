// The Debian package: built by CPack from this build, its contents checked,
// and, when the tests run as root, installed and removed again.
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// dpkg refuses to work while another dpkg or apt holds its lock; on a shared
// machine that is a matter of waiting.
ProcessResult Dpkg(const std::vector<std::string>& args) {
    ProcessResult result;
    for (int attempt = 0; attempt < 120; ++attempt) {
        result = RunProgram("/usr/bin/dpkg", args);
        if (result.err.find("lock") == std::string::npos) {
            break;
        }
        sleep(1);
    }
    return result;
}

class PackageTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempDir>();
        const ProcessResult built = RunProgram(TILORA_CPACK_COMMAND,
            {"-G", "DEB", "-B", folder->Path(), "--config", TILORA_BUILD_DIR "/CPackConfig.cmake"}, TILORA_BUILD_DIR);
        buildLog = built.out + built.err;
        package = *folder / "tilora_1.0_amd64.deb";
    }
    static void TearDownTestSuite() { folder.reset(); }

    static std::unique_ptr<TempDir> folder;
    static std::string package;
    static std::string buildLog;
};

std::unique_ptr<TempDir> PackageTest::folder;
std::string PackageTest::package;
std::string PackageTest::buildLog;

}  // namespace

TEST_F(PackageTest, HoldsTheProgramsTheHelpBookTheDesktopEntryAndTheIcons) {
    ASSERT_TRUE(FileExists(package)) << buildLog;
    const ProcessResult listing = RunProgram("/usr/bin/dpkg-deb", {"--contents", package});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    std::set<std::string> paths;
    for (const std::string& line : Lines(listing.out)) {
        // "-rwxr-xr-x root/root 5350376 2026-12-16 04:34 ./opt/tilora/tilora", links with " -> target"
        const size_t at = line.find(" ./");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
        paths.insert(line.substr(at + 2));
    }
    for (const char* expected : {"/opt/tilora/tilora", "/opt/tilora/tilora-cli", "/opt/tilora/tilora.htb",
                                 "/opt/tilora/share/icons/hicolor/32x32/apps/tilora.png",
                                 "/opt/tilora/share/icons/hicolor/16x16/apps/tilora.png",
                                 "/usr/share/applications/tilora.desktop", "/usr/bin/tilora -> /opt/tilora/tilora",
                                 "/usr/bin/tilora-cli -> /opt/tilora/tilora-cli", "/usr/share/man/man1/tilora-cli.1",
                                 "/usr/share/man/man1/tilora.1", "/opt/tilora/packaged",
                                 "/usr/share/doc/tilora/copyright"}) {
        EXPECT_EQ(paths.count(expected), 1u) << expected << "\n" << listing.out;
    }

    const ProcessResult fields = RunProgram("/usr/bin/dpkg-deb", {"--field", package, "Package", "Version", "Depends"});
    EXPECT_NE(fields.out.find("Package: tilora\nVersion: 1.0\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("libwxgtk3.2"), std::string::npos) << fields.out;

    const std::string unpacked = folder->MakeDir("unpacked");
    ASSERT_EQ(RunProgram("/usr/bin/dpkg-deb", {"--extract", package, unpacked}).exitCode, 0);
    const std::string entry = ReadText(unpacked + "/usr/share/applications/tilora.desktop");
    EXPECT_NE(entry.find("\nExec=\"/opt/tilora/tilora\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=/opt/tilora/share/icons/hicolor/32x32/apps/tilora.png\n"), std::string::npos);
    // It opens what is dropped on it (%f), but claims no kind of file or
    // folder: a desktop would otherwise offer it for every folder.
    EXPECT_EQ(entry.find("MimeType"), std::string::npos) << entry;

    // Debian's machine-readable form: a header paragraph, then Files
    // paragraphs each with a copyright and a licence whose text is given,
    // in its paragraph or in a standalone one.
    const std::string copyright = ReadText(unpacked + "/usr/share/doc/tilora/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    std::vector<std::vector<std::string>> paragraphs(1);
    for (const std::string& line : Lines(copyright)) {
        if (line.empty()) {
            paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(line);
        }
    }
    std::set<std::string> licensed, texts;
    int filesParagraphs = 0;
    for (const auto& paragraph : paragraphs) {
        ASSERT_FALSE(paragraph.empty()) << "two empty lines in a row";
        std::string field;
        bool hasCopyright = false, isFiles = false;
        std::string licence;
        size_t licenceLines = 0;
        for (const std::string& line : paragraph) {
            if (line[0] == ' ') {
                ASSERT_FALSE(field.empty()) << line;
                licenceLines += field == "License";
                continue;
            }
            const size_t colon = line.find(": ");
            ASSERT_NE(colon, std::string::npos) << line;
            field = line.substr(0, colon);
            isFiles = isFiles || field == "Files";
            hasCopyright = hasCopyright || field == "Copyright";
            if (field == "License") {
                licence = line.substr(colon + 2);
            }
        }
        if (isFiles) {
            ++filesParagraphs;
            EXPECT_TRUE(hasCopyright) << paragraph.front();
            licensed.insert(licence);
        }
        if (!licence.empty() && licenceLines > 0) {
            texts.insert(licence);
        }
    }
    EXPECT_GE(filesParagraphs, 2) << "Tilora's own and the compiled-in library's";
    EXPECT_EQ(licensed, texts) << copyright;
    EXPECT_NE(copyright.find("Niels Lohmann"), std::string::npos);
    // Users cannot write there: their settings go to their own folders.
    EXPECT_EQ(paths.count("/opt/tilora/Setting/"), 0u);
}

TEST_F(PackageTest, InstallsRunsAsRootAndRemoveAndPurgeLeaveNothingBehind) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "installing a package needs root";
    }
    if (Dpkg({"--status", "tilora"}).out.find("Status: install ok installed") != std::string::npos) {
        GTEST_SKIP() << "a tilora package is installed on this machine already; it is left alone";
    }
    ASSERT_TRUE(FileExists(package)) << buildLog;
    // What the package owns, as paths on the machine once it is installed.
    const ProcessResult listing = RunProgram("/usr/bin/dpkg-deb", {"--contents", package});
    std::vector<std::string> owned;
    for (const std::string& line : Lines(listing.out)) {
        std::string path = line.substr(line.find(" ./") + 2);
        path = path.substr(0, path.find(" -> "));
        if (path.size() > 1 && path.back() == '/') {
            path.pop_back();
        }
        // Folders the system has anyway stay; the package's own go.
        if (path.rfind("/opt/tilora", 0) == 0 || path.rfind("/usr/share/doc/tilora", 0) == 0 || line[0] != 'd') {
            owned.push_back(path);
        }
    }
    ASSERT_FALSE(owned.empty()) << listing.out;
    const auto expectNothingLeft = [&](const char* after) {
        for (const std::string& path : owned) {
            struct stat info {};
            EXPECT_NE(lstat(path.c_str(), &info), 0) << path << " is still there after " << after;
        }
    };

    for (const char* removal : {"--remove", "--purge"}) {
        SCOPED_TRACE(removal);
        const ProcessResult installed = Dpkg({"--install", package});
        ASSERT_EQ(installed.exitCode, 0) << installed.err;
        const ProcessResult version = RunProgram("/usr/bin/tilora-cli", {"--version"});
        EXPECT_EQ(version.out, "tilora-cli 1.0\n");
        const ProcessResult dialogVersion = RunProgram("/usr/bin/tilora", {"--version"});
        EXPECT_EQ(dialogVersion.exitCode, 0);
        EXPECT_EQ(dialogVersion.out, "tilora 1.0\n");
        EXPECT_TRUE(FileExists("/opt/tilora/tilora.htb"));
        EXPECT_TRUE(FileExists("/usr/share/applications/tilora.desktop"));

        // Root, who may write /opt/tilora, keeps the settings in root's own
        // folder all the same.
        TempDir home;
        const std::string icons = home.MakeDir("icons");
        ASSERT_EQ(RunProgram("/usr/bin/cp", {"-R", TILORA_SOURCE_DIR "/data/samples/.", icons}).exitCode, 0);
        const ProcessResult run = RunProgram("/usr/bin/tilora-cli", {"--settings", icons, home / "sheet.bmp"},
                                             home.Path(), {"HOME=" + home.Path(), "XDG_CONFIG_HOME", "TILORA_SETTINGS"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(FileExists(home / ".config/tilora/tilora.txt"));
        const ProcessResult where = RunProgram("/usr/bin/tilora-cli", {"--where"}, home.Path(),
                                               {"HOME=" + home.Path(), "XDG_CONFIG_HOME", "TILORA_SETTINGS"});
        EXPECT_EQ(where.out, home / ".config/tilora/tilora.txt\n");
        EXPECT_FALSE(FileExists("/opt/tilora/Setting"));
        // So does the dialog, started as root on a virtual display and ended
        // once it has had the time to start.
        if (FileExists("/usr/bin/xvfb-run")) {
            TempDir dialogHome;
            RunProgram("/usr/bin/xvfb-run", {"-a", "/usr/bin/timeout", "5", "/usr/bin/tilora"}, dialogHome.Path(),
                       {"HOME=" + dialogHome.Path(), "XDG_CONFIG_HOME", "TILORA_SETTINGS", "NO_AT_BRIDGE=1"});
            EXPECT_TRUE(FileExists(dialogHome / ".config/tilora/tilora.txt"));
            EXPECT_FALSE(FileExists("/opt/tilora/Setting"));
        }

        const ProcessResult removed = Dpkg({removal, "tilora"});
        EXPECT_EQ(removed.exitCode, 0) << removed.err;
        // (dpkg may say it kept /opt itself, where other programs live.)
        EXPECT_EQ(removed.err.find("/opt/tilora"), std::string::npos) << removed.err;
        expectNothingLeft(removal);
    }
    Dpkg({"--purge", "tilora"});
}
