// tilora-cli.exe as a process, on what only Windows has: UTF-16 file names,
// the 260-character path limit, '\' paths, settings beside the .exe.
#include <gtest/gtest.h>

#include "catalogue/FolderListing.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "support/BmpReader.h"
#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

namespace tilora {
namespace {

// Files and folders are made through the program's own file layer, which
// takes UTF-8 and long paths, so the fixture does not depend on the C
// library's code page.
void WriteFile(const std::string& path, const Bytes& bytes) {
    CTextFile file;
    ASSERT_EQ(file.Open(path.c_str(), Disposition::CreateAlways, true), 1) << path;
    ASSERT_EQ(file.Write(bytes.data(), static_cast<int>(bytes.size())), 1);
}

Bytes ReadFile(const std::string& path) {
    CTextFile file;
    Bytes bytes;
    if (!file.Open(path.c_str(), Disposition::OpenExisting, false)) {
        return bytes;
    }
    bytes.resize(file.GetSize());
    uint32_t got = 0;
    file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &got);
    bytes.resize(got);
    return bytes;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// The file names of the added list, in order.
std::vector<std::string> AddedNames(const std::string& report) {
    std::vector<std::string> names;
    size_t at = report.find('\n') + 1;  // past the header
    while (at < report.size() && report[at] != '\n') {
        const size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end - at);
        names.push_back(line.substr(0, line.find(' ')));
        at = end + 1;
    }
    return names;
}

TEST(WindowsCli, NonAsciiNamesAreFoundListedAndPasted) {
    TempDir dir;
    // The folder and the sheet's names are not ASCII either, so the
    // arguments must reach the program as UTF-8 too.
    const std::string folder = Join(dir.Path(), "\xD0\x98\xD0\xBA\xD0\xBE\xD0\xBD\xD0\xBA\xD0\xB8");  // Иконки
    ASSERT_TRUE(MakeFolder(folder, false));
    const struct {
        const char* name;
        Rgb colour;
    } icons[] = {
        {"caf\xC3\xA9.ico", {255, 0, 0}},                       // café
        {"\xD0\xA9\xD0\x98\xD0\xA2.ICO", {0, 0, 255}},          // ЩИТ, upper case
        {"\xE5\x9B\xBE\xE6\xA0\x87.ico", {0, 255, 0}},          // 图标
        {"plain.ico", {255, 255, 0}},
    };
    for (const auto& icon : icons) {
        WriteFile(Join(folder, icon.name), SolidIco(32, 4, icon.colour));
    }
    const std::string sheet = Join(dir.Path(), "r\xC3\xA9sum\xC3\xA9.bmp");  // résumé.bmp
    const ProcessResult run = RunCli({"--report-added", "-r", "4", folder, sheet});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // In byte order of the lower-cased UTF-8 names, as on Linux.
    EXPECT_EQ(AddedNames(run.out), (std::vector<std::string> {"caf\xC3\xA9.ico", "plain.ico",
                                                              "\xD1\x89\xD0\xB8\xD1\x82.ico",  // щит
                                                              "\xE5\x9B\xBE\xE6\xA0\x87.ico"}));
    EXPECT_NE(run.out.find("found=4, checked=4, added=4, failed=0"), std::string::npos) << run.out;

    BmpPicture bmp;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadFile(sheet), bmp, error)) << error;
    ASSERT_EQ(bmp.width, 4 * 40);
    // Each cell holds its file's colour: café red, plain yellow, щит blue, 图标 green.
    const Rgb expected[] = {{255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 0}};
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_EQ(bmp.Colour(cell * 40 + 20, 20), expected[cell]) << "cell " << cell;
    }
}

TEST(WindowsCli, PathsLongerThan260CharactersWork) {
    TempDir dir;
    std::string folder = dir.Path();
    while (folder.size() < 300) {
        folder = Join(folder, std::string(50, 'd') + std::to_string(folder.size()));
        ASSERT_TRUE(MakeFolder(folder, false)) << folder;
    }
    WriteFile(Join(folder, "deep.ico"), SolidIco(32, 8, {255, 0, 0}));
    const std::string sheet = Join(folder, "sheet.bmp");
    ASSERT_GT(sheet.size(), 300u);

    EXPECT_EQ(ListFolder(folder).size(), 1u);
    const ProcessResult run = RunCli({"--report-added", dir.Path(), sheet});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("deep.ico"), std::string::npos) << run.out;
    BmpPicture bmp;
    std::string error;
    EXPECT_TRUE(DecodeBmp(ReadFile(sheet), bmp, error)) << error;
}

TEST(WindowsCli, ForwardSlashesBackslashesAndErrorTexts) {
    TempDir dir;
    ASSERT_TRUE(MakeFolder(Join(dir.Path(), "icons"), false));
    ASSERT_TRUE(MakeFolder(Join(dir.Path(), "icons\\sub"), false));
    WriteFile(Join(dir.Path(), "icons\\sub\\a.ico"), SolidIco(32, 4, {255, 0, 0}));
    std::string slashed = dir.Path();
    for (char& c : slashed) {
        c = c == '\\' ? '/' : c;
    }
    const ProcessResult run = RunCli({"--json", slashed + "/icons/", slashed + "/out.bmp"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Joined by the platform's separator below the folder as given.
    EXPECT_NE(run.out.find("\"path\": \"" + slashed + "/icons/sub\\\\a.ico\""), std::string::npos) << run.out;

    const ProcessResult missing = RunCli({Join(dir.Path(), "none"), Join(dir.Path(), "x.bmp")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("': No such file or directory"), std::string::npos) << missing.err;

    const ProcessResult fileAsFolder = RunCli({Join(dir.Path(), "icons\\sub\\a.ico"), Join(dir.Path(), "x.bmp")});
    EXPECT_EQ(fileAsFolder.exitCode, 2);
    EXPECT_NE(fileAsFolder.err.find("': Not a directory"), std::string::npos) << fileAsFolder.err;

    const ProcessResult folderAsSheet = RunCli({Join(dir.Path(), "icons"), Join(dir.Path(), "icons")});
    EXPECT_EQ(folderAsSheet.exitCode, 1);
    EXPECT_NE(folderAsSheet.err.find("Is a directory"), std::string::npos) << folderAsSheet.err;
}

TEST(WindowsCli, SettingsLiveBesideTheExecutable) {
    TempDir dir;
    const std::string program = Join(dir.Path(), "tilora-cli.exe");
    WriteFile(program, ReadFile(TILORA_CLI_PATH));
    ASSERT_TRUE(MakeFolder(Join(dir.Path(), "icons"), false));
    WriteFile(Join(dir.Path(), "icons\\a.ico"), SolidIco(16, 4, {255, 0, 0}));

    const ProcessResult where = RunProgram(program, {"--where"}, std::string(), {"TILORA_SETTINGS="});
    ASSERT_EQ(where.exitCode, 0) << where.err;
    const std::string settings = Join(dir.Path(), "Setting\\tilora.txt");
    EXPECT_EQ(where.out, settings + "\n");

    const ProcessResult run =
        RunProgram(program, {"--settings", "-s", "16", Join(dir.Path(), "icons"), Join(dir.Path(), "s.bmp")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes stored = ReadFile(settings);
    const std::string text(stored.begin(), stored.end());
    EXPECT_NE(text.find("[KEY_ICONSIZE]16\r\n"), std::string::npos) << text;
    // Without --settings the file is neither read nor written.
    const ProcessResult plain = RunProgram(program, {Join(dir.Path(), "icons"), Join(dir.Path(), "t.bmp")});
    EXPECT_EQ(plain.exitCode, 1) << "the 32-pixel default finds no image: " << plain.out;
    EXPECT_EQ(ReadFile(settings), stored);
}

}  // namespace
}  // namespace tilora
