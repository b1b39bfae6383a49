// What tilora-cli keeps with --settings: the values a run takes from the
// file and writes back, and the later keys written only once used.
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"
#include "CliFixture.h"

using namespace tilora;
using namespace tilora::cli_test;

namespace fs = std::filesystem;

TEST_F(Cli, SettingsAreLoadedAndKeptBesideTheProgram) {
    // A copy of the program, so that its "Setting" folder lands here.
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    fs::copy_file(TILORA_CLI_PATH, program);
    const std::string work = dir.MakeDir("work");
    dir.Write("work/icons/a.ico", SolidIco(16, 8, {255, 0, 0}));
    dir.Write("work/icons/b.ico", SolidIco(16, 4, {0, 255, 0}));
    dir.Write("work/icons/c.ico", SolidIco(16, 4, {0, 0, 255}));
    const std::string settings = dir / "bin/Setting/tilora.txt";

    // Without --settings nothing is read or written.
    ProcessResult r = RunProgram(program, {"-s", "16", "icons", "plain.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));

    r = RunProgram(program, {"--settings", "-s", "16", "-g", "4", "--report-added", "icons", "out.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string kept = ReadText(settings);
    for (const char* line : {"[KEY_ICONSIZE]16\r\n", "[KEY_ICONGAP]4\r\n", "[KEY_ICONPERROW]16\r\n",
                             "[KEY_CHECKSUC]1\r\n", "[KEY_CHECKERR]1\r\n", "[KEY_CHECKSUBFOLD]1\r\n",
                             "[KEY_BITMAPFILE]out.bmp\r\n", "[KEY_LASTDIRECTORY]icons\r\n"}) {
        EXPECT_NE(kept.find(line), std::string::npos) << line << "\n" << kept;
    }

    // The kept values stand in for everything not given, the paths too.
    fs::remove(dir / "work/out.bmp");
    r = RunProgram(program, {"--settings"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(Padded("a.ico") + "(16, 8) \n"), std::string::npos) << "report added was kept";
    EXPECT_NE(r.out.find("icon count =3   , width =60  "), std::string::npos) << r.out;
    EXPECT_TRUE(FileExists(dir / "work/out.bmp"));

    // Options given override them, and the run keeps its own values.
    r = RunProgram(program, {"--settings", "-r", "2", "--no-report-added", "icons"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("icon count =2   , width =40  "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("a.ico"), std::string::npos);
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ICONPERROW]2\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_CHECKSUC]0\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_BITMAPFILE]out.bmp\r\n"), std::string::npos) << kept;

    // A refused run stores nothing.
    r = RunProgram(program, {"--settings", "-s", "22"}, work);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(ReadText(settings), kept);
}

TEST_F(Cli, ImageModeKeysAreKeptOnlyOnceUsed) {
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    fs::copy_file(TILORA_CLI_PATH, program);
    const std::string work = dir.MakeDir("work");
    IcoFile deep;
    deep.images = {TrueColourImage(16, 32, {255, 0, 0, 255})};
    dir.Write("work/icons/a.ico", BuildIco(deep));
    dir.Write("work/icons/b.ico", SolidIco(16, 4, {0, 255, 0}));
    const std::string settings = dir / "bin/Setting/tilora.txt";

    // Never turned on: no key, as in a file of a user who never used them.
    ProcessResult r = RunProgram(program, {"--settings", "-s", "16", "icons", "out.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string before = ReadText(settings);
    EXPECT_EQ(before.find("KEY_ANYDEPTH"), std::string::npos) << before;
    EXPECT_EQ(before.find("KEY_SCALEDOWN"), std::string::npos) << before;
    r = RunProgram(program, {"--settings", "--no-any-depth"}, work);
    EXPECT_EQ(ReadText(settings), before) << "0 is not written while the key is absent";

    // Turned on: kept, and read back by the next run.
    r = RunProgram(program, {"--settings", "--any-depth"}, work);
    EXPECT_NE(r.out.find("checked=2"), std::string::npos) << r.out;
    std::string kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ANYDEPTH]1\r\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("KEY_SCALEDOWN"), std::string::npos) << kept;
    r = RunProgram(program, {"--settings"}, work);
    EXPECT_NE(r.out.find("checked=2"), std::string::npos) << r.out;

    // Turned off again: the key now there says 0.
    r = RunProgram(program, {"--settings", "--no-any-depth"}, work);
    EXPECT_NE(r.out.find("checked=1"), std::string::npos) << r.out;
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ANYDEPTH]0\r\n"), std::string::npos) << kept;
}

TEST_F(Cli, SheetFormatKeysAreKeptOnlyOnceUsed) {
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    fs::copy_file(TILORA_CLI_PATH, program);
    const std::string work = dir.MakeDir("work");
    dir.Write("work/icons/a.ico", SolidIco(16, 4, {0, 255, 0}));
    const std::string settings = dir / "bin/Setting/tilora.txt";

    ProcessResult r = RunProgram(program, {"--settings", "-s", "16", "--format", "bmp4", "icons", "out.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string before = ReadText(settings);
    EXPECT_EQ(before.find("KEY_SHEETFORMAT"), std::string::npos) << before;
    EXPECT_EQ(before.find("KEY_BACKGROUND"), std::string::npos) << before;

    r = RunProgram(program, {"--settings", "--format", "bmp24", "--background", "102030"}, work);
    std::string kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_SHEETFORMAT]bmp24\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_BACKGROUND]102030\r\n"), std::string::npos) << kept;
    // Read back by the next run: its sheet is 24-bit on that colour.
    r = RunProgram(program, {"--settings"}, work);
    const Bytes sheet = ReadBytes(dir / "work/out.bmp");
    ASSERT_GT(sheet.size(), 57U);
    EXPECT_EQ(sheet[28], 24);
    EXPECT_EQ(sheet[54], 0x30) << "the bottom-left pixel is background: blue first";

    r = RunProgram(program, {"--settings", "--format", "bmp4", "--background", "FFFFFF"}, work);
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_SHEETFORMAT]bmp4\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_BACKGROUND]FFFFFF\r\n"), std::string::npos) << kept;
}
