/*
 * Checks the settings file as a session uses it: CSettingsFile makes or opens it below a given
 * folder and reads the values, and CSettingsRunStore writes a run's values into it. The dialog's
 * start comes first, because only CreateOrOpen makes the file or adds a missing section; a store
 * with no file or section to write into does nothing. Values that are not in the file read as
 * their defaults.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRunStore.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

// "/Setting/tilora.txt" by the platform's separator.
std::string SettingTail() {
    // A string, not a character: adding "Setting" to a char would be pointer arithmetic.
    const std::string separator(1, PathSeparator());
    return separator + "Setting" + separator + "tilora.txt";
}

// 4 bytes for the empty lines, 13 for the section line, 7 for <KEY> and 8 for <LIST> make 32.
const std::string kFresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

using Options = std::array<int, 6>;

// The layout values and the three check boxes, as the dialog shows them.
Options ReadAll(const CSettingsFile& settings) {
    const CSettingTexts texts = settings.Read();
    Options o {};
    const Setting six[] = {Setting::IconSize,    Setting::IconGap,      Setting::IconsPerRow,
                           Setting::ReportAdded, Setting::ReportFailed, Setting::SubFolders};
    for (size_t i = 0; i < o.size(); ++i) {
        // std::stoi throws on text that does not start with a number, so Read() has to hand out a
        // number even where the file holds a word or nothing.
        o[i] = std::stoi(texts[six[i]]);
    }
    return o;
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return m_dir.Path() + SettingTail(); }
    // The settings object is gone when this returns, so a test can remove or change the file
    // before the next step. A failed ASSERT ends only this helper.
    void StartDialog() {
        CSettingsFile settings(m_dir.Path());
        ASSERT_EQ(settings.CreateOrOpen(), 1);
    }
    // Each call uses a new store object, so nothing is carried from one run to the next except
    // through the file.
    void Store(const RunValues& values) {
        CSettingsRunStore store(m_dir.Path());
        store.Store(values);
    }

    TempDir m_dir;
};

TEST_F(SettingsFileTest, FirstStartMakesThe32ByteFileAndReadsDefaults) {
    CSettingsFile settings(m_dir.Path());
    EXPECT_EQ(settings.SettingsPath(), Path());
    // The folder is new, so this call has to make the Setting folder as well as the file.
    ASSERT_EQ(settings.CreateOrOpen(), 1);
    EXPECT_EQ(ReadText(Path()), kFresh);
    EXPECT_EQ(kFresh.size(), 32u);
    EXPECT_EQ(ReadAll(settings), (Options {32, 8, 16, 0, 1, 1}));
    EXPECT_EQ(settings.Read()[Setting::BitmapFile], "");
    EXPECT_EQ(settings.Read()[Setting::Folder], "");

    // A second start finds the section and must not add the block again, while the first object is
    // still there.
    CSettingsFile again(m_dir.Path());
    ASSERT_EQ(again.CreateOrOpen(), 1);
    EXPECT_EQ(ReadText(Path()), kFresh) << "an existing section is left alone";
}

TEST_F(SettingsFileTest, RunsWriteTheEightLinesInOrderThenReplaceThemInPlace) {
    StartDialog();
    // The two zeros before the paths get no line in the file: eight lines come from ten values.
    Store({32, 8, 16, 0, 1, 1, 0, 0, "/out/sheet.bmp", "/icons"});
    EXPECT_EQ(ReadText(Path()),
              "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n"
              "[KEY_ICONSIZE]32\r\n[KEY_ICONGAP]8\r\n[KEY_ICONPERROW]16\r\n"
              "[KEY_CHECKSUC]0\r\n[KEY_CHECKERR]1\r\n[KEY_CHECKSUBFOLD]1\r\n"
              "[KEY_BITMAPFILE]/out/sheet.bmp\r\n[KEY_LASTDIRECTORY]/icons\r\n"
              "<LIST>\r\n");

    // The new values are partly longer (32 to 128) and partly shorter (the bitmap path), so the
    // lines after them move both ways but keep their order.
    Store({128, -2, 4, 1, 0, 0, 0, 0, "s.bmp", "/home/me/icon folder "});
    const std::string second =
        "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n"
        "[KEY_ICONSIZE]128\r\n[KEY_ICONGAP]-2\r\n[KEY_ICONPERROW]4\r\n"
        "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]0\r\n"
        "[KEY_BITMAPFILE]s.bmp\r\n[KEY_LASTDIRECTORY]/home/me/icon folder \r\n"
        "<LIST>\r\n";
    EXPECT_EQ(ReadText(Path()), second);

    CSettingsFile settings(m_dir.Path());
    ASSERT_EQ(settings.CreateOrOpen(), 1);
    EXPECT_EQ(ReadAll(settings), (Options {128, -2, 4, 1, 0, 0}));
    EXPECT_EQ(settings.Read()[Setting::BitmapFile], "s.bmp");
    EXPECT_EQ(settings.Read()[Setting::Folder], "/home/me/icon folder ") << "trailing blanks are kept";
}

TEST_F(SettingsFileTest, PresentButEmptyOrWordValuesReadAsZero) {
    m_dir.Write("Setting/tilora.txt",
                "{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONGAP]\r\n[KEY_ICONPERROW]abc\r\n[KEY_CHECKERR]2 boxes\r\n<LIST>\r\n");
    CSettingsFile settings(m_dir.Path());
    ASSERT_EQ(settings.OpenExisting(), 1);
    // The icon size, the added switch and the sub-folder switch have no line and give their
    // defaults 32, 0 and 1. The empty gap and "abc" are present and give 0, not 8 and 16, and "2
    // boxes" gives 2.
    EXPECT_EQ(ReadAll(settings), (Options {32, 0, 0, 0, 2, 1}));
}

TEST_F(SettingsFileTest, FileWithoutTheSectionGetsTheBlockAppended) {
    // The block starts with CR LF, which also ends an unfinished last line, so the section starts
    // on a line of its own in both cases. The 64 stands in front of the new section and is not
    // read: the size is the default 32.
    for (const std::string& old : {std::string("{OTHER}\r\n[KEY_ICONSIZE]64\r\n"), std::string("no line end")}) {
        SCOPED_TRACE(old);
        m_dir.Write("Setting/tilora.txt", old);
        StartDialog();
        EXPECT_EQ(ReadText(Path()), old + kFresh);
        CSettingsFile settings(m_dir.Path());
        ASSERT_EQ(settings.OpenExisting(), 1);
        EXPECT_EQ(ReadAll(settings)[0], 32);
    }
}

TEST_F(SettingsFileTest, FailuresStoreAndShowNothing) {
    const RunValues values {64, 4, 8, 1, 1, 0, 0, 0, "/out/a.bmp", "/icons"};
    // The output is captured over all the failures below and compared at the end, since none of
    // them may print anything.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    // A run without the file never makes it, nor its folder.
    Store(values);
    EXPECT_FALSE(FileExists(m_dir / "Setting"));

    // Removed after the dialog started.
    StartDialog();
    // The store opens what exists and does not make the file again.
    std::remove(Path().c_str());
    Store(values);
    EXPECT_FALSE(FileExists(Path()));

    // Lost its section after the dialog started.
    const std::string sectionless = "{OTHER}\r\n<KEY>\r\n<LIST>\r\n";
    m_dir.Write("Setting/tilora.txt", sectionless);
    Store(values);
    EXPECT_EQ(ReadText(Path()), sectionless);

    // A file that cannot be opened for writing. Permissions do not stop root,
    // so a folder stands in the file's place.
    std::remove(Path().c_str());
    m_dir.MakeDir("Setting/tilora.txt");
    // Both ways of opening fail on the folder, so the object stays without a file. Reading it
    // gives the defaults, and writing any setting of the table has to be harmless.
    CSettingsFile settings(m_dir.Path());
    EXPECT_EQ(settings.CreateOrOpen(), 0);
    EXPECT_EQ(settings.OpenExisting(), 0);
    EXPECT_EQ(ReadAll(settings), (Options {32, 8, 16, 0, 1, 1})) << "nothing open: the defaults";
    for (const SettingRow& row : SettingTable()) {
        settings.Write(row.setting, "1");
    }
    Store(values);

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// NUL bytes are ordinary bytes: the section after them is found, updated in
// place and never added again.
TEST_F(SettingsFileTest, NulBytesBeforeTheSectionAreReadPast) {
    static constexpr char kHead[] = "notes\0\0\0 binary\r\n";
    // The length has to be given, as a string made from the pointer alone would end at the first
    // NUL. sizeof counts the literal's closing NUL, hence the 1 taken off.
    const std::string head(kHead, sizeof kHead - 1);
    m_dir.Write("Setting/tilora.txt", head + kFresh);
    // The second round shows whether the section was found: a second block or a leftover "/first"
    // would break the comparison below.
    for (const char* folder : {"/first", "/second"}) {
        StartDialog();
        Store({16, 4, 2, 1, 0, 0, 0, 0, "s.bmp", folder});
    }
    EXPECT_EQ(ReadText(Path()), head +
                                    "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n"
                                    "[KEY_ICONSIZE]16\r\n[KEY_ICONGAP]4\r\n[KEY_ICONPERROW]2\r\n"
                                    "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]0\r\n"
                                    "[KEY_BITMAPFILE]s.bmp\r\n[KEY_LASTDIRECTORY]/second\r\n"
                                    "<LIST>\r\n");
    CSettingsFile settings(m_dir.Path());
    ASSERT_EQ(settings.OpenExisting(), 1);
    EXPECT_EQ(ReadAll(settings), (Options {16, 4, 2, 1, 0, 0}));
}

TEST_F(SettingsFileTest, NoExecutableFolderMeansNoSettingsAtTheRoot) {
    // With an empty folder the path begins at the root. If /Setting was there before the test, its
    // presence says nothing about this code, so the check is left out.
    const bool existedBefore = FileExists("/Setting");
    CSettingsFile settings("");
    EXPECT_EQ(settings.SettingsPath(), SettingTail());
    EXPECT_EQ(settings.CreateOrOpen(), 0);
    EXPECT_EQ(settings.OpenExisting(), 0);
    if (!existedBefore) {
        EXPECT_FALSE(FileExists("/Setting"));
    }
    // Without an argument the path is built from the executable's folder.
    EXPECT_EQ(CSettingsFile().SettingsPath(), ExecutableFolder() + SettingTail());
}

}  // namespace
