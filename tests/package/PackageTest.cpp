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
                                 "/usr/bin/tilora-cli -> /opt/tilora/tilora-cli", "/usr/share/man/man1/tilora-cli.1"}) {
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
    // Users cannot write there: their settings go to their own folders.
    EXPECT_EQ(paths.count("/opt/tilora/Setting/"), 0u);
}

TEST_F(PackageTest, InstallsAndRemovesCleanly) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "installing a package needs root";
    }
    if (Dpkg({"--status", "tilora"}).out.find("Status: install ok installed") != std::string::npos) {
        GTEST_SKIP() << "a tilora package is installed on this machine already; it is left alone";
    }
    ASSERT_TRUE(FileExists(package)) << buildLog;
    const ProcessResult installed = Dpkg({"--install", package});
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    const ProcessResult version = RunProgram("/usr/bin/tilora-cli", {"--version"});
    EXPECT_EQ(version.out, "tilora-cli 1.0\n");
    EXPECT_TRUE(FileExists("/opt/tilora/tilora.htb"));
    EXPECT_TRUE(FileExists("/usr/share/applications/tilora.desktop"));

    const ProcessResult removed = Dpkg({"--purge", "tilora"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err;
    for (const char* gone : {"/opt/tilora", "/usr/bin/tilora", "/usr/bin/tilora-cli",
                             "/usr/share/applications/tilora.desktop"}) {
        struct stat info {};
        EXPECT_NE(lstat(gone, &info), 0) << gone << " is still there";
    }
}
