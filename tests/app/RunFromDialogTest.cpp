// "Create bitmap" from the dialog: refusals as message boxes, and a whole run
// on a folder of icons, down to the sheet on disk and the stored settings.
#include <filesystem>
#include <regex>

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "common/Platform.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"
#include "support/BmpReader.h"
#include "support/DeepChain.h"
#include "support/IcoBuilder.h"

using namespace ControlId;

namespace {

std::vector<std::string> Lines(CTiloraDlg* dlg, int listId) {
    std::vector<std::string> lines;
    for (const wxString& line : Control<wxListBox>(dlg, listId)->GetStrings()) {
        lines.push_back(FromWx(line));
    }
    return lines;
}

std::string Padded(const std::string& name) {
    return name + std::string(35 - name.size(), ' ');
}

class RunFromDialogTest : public MainDialogTest {
protected:
    void SetUp() override {
        icons = base.MakeDir("icons");
        OpenDialog();
        SetText(Folder, ToWx(icons));
        SetText(BitmapFile, ToWx(base / "sheet.bmp"));
    }
    void SetLayout(const char* size, const char* gap, const char* perRow) {
        SetText(IconSize, size);
        SetText(IconGap, gap);
        SetText(IconsPerRow, perRow);
    }

    std::string icons;
};

struct Refusal {
    const char* size;
    const char* gap;
    const char* perRow;
    bool withBitmap;
    bool withFolder;
    const char* message;
};

}  // namespace

TEST_F(RunFromDialogTest, EachRefusalIsToldInAMessageBoxAndLeavesTheReportsEmpty) {
    const Refusal refusals[] = {
        {"26", "8", "16", true, true, "Icon size must be a multiple of 4: 16, 24, 32, 48 etc"},
        {"abc", "6", "0", false, false, "Icon size must be a multiple of 4: 16, 24, 32, 48 etc"},
        {"32", "6", "16", true, true, "Icon gap must be a multiple of 4: 0, 4, 8, 12 etc"},
        {"32", "8", "0", true, true, "Icons/per row must be great than 1"},
        {"2048", "8", "1", true, true, "Icon size must not be greater than 1024"},
        {"32", "8", "16", false, false, "Please input path of bitmap file"},
        {"32", "8", "16", true, false, "Please open icon folder"},
        {"32", "8", "16", true, true, "No icon file"},  // the folder holds no icon
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        SetLayout(r.size, r.gap, r.perRow);
        SetText(BitmapFile, r.withBitmap ? ToWx(base / "sheet.bmp") : wxString());
        SetText(Folder, r.withFolder ? ToWx(icons) : wxString());
        dlg->AddLine(RunList::Failed, "left from before");
        dlg->AddLine(RunList::Added, "left from before");
        dlg->SetSummary("left from before");
        wxTEST_DIALOG(Press(dlg, CreateBitmap), ExpectMessage(r.message, dlg));
        EXPECT_TRUE(Lines(dlg, FailedList).empty());
        EXPECT_TRUE(Lines(dlg, AddedList).empty());
        EXPECT_EQ(dlg->GetSummary(), "");
        EXPECT_FALSE(FileExists(base / "sheet.bmp"));
    }
}

// A bitmap file that is one of the icons, here through a link, is refused
// in a message box once the folder is searched: the icon stays as it was
// and no settings are stored.
TEST_F(RunFromDialogTest, ABitmapFileThatIsAnIconIsRefusedInAMessageBox) {
    const Bytes icon = SolidIco(32, 8, {255, 0, 0});
    base.Write("icons/a.ico", icon);
    std::filesystem::create_symlink(icons + "/a.ico", base / "sheet.bmp");
    const std::string settings = FileExists(SettingsPath()) ? ReadText(SettingsPath()) : std::string();
    wxTEST_DIALOG(Press(dlg, CreateBitmap),
                  ExpectMessage(ToWx("The bitmap file would overwrite the icon file '" + icons + "/a.ico'"), dlg));
    EXPECT_EQ(ReadBytes(icons + "/a.ico"), icon);
    EXPECT_TRUE(Lines(dlg, AddedList).empty());
    EXPECT_EQ(dlg->GetSummary(), "");
    EXPECT_EQ(FileExists(SettingsPath()) ? ReadText(SettingsPath()) : std::string(), settings);
}

// The settings file is an output of the run too: a bitmap file that is the
// settings file is refused before either is written.
TEST_F(RunFromDialogTest, ABitmapFileThatIsTheSettingsFileIsRefusedInAMessageBox) {
    base.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
    ASSERT_TRUE(FileExists(SettingsPath()));
    const std::string settings = ReadText(SettingsPath());
    SetText(BitmapFile, ToWx(SettingsPath()));
    // Named as the dialog's place names it, with the platform's separators.
    const std::string sep(1, tilora::PathSeparator());
    const std::string named = base.Path() + sep + "Setting" + sep + "tilora.txt";
    wxTEST_DIALOG(Press(dlg, CreateBitmap),
                  ExpectMessage(ToWx("The bitmap file would overwrite the settings file '" + named + "'"), dlg));
    EXPECT_EQ(ReadText(SettingsPath()), settings);
    EXPECT_TRUE(Lines(dlg, AddedList).empty());
    EXPECT_EQ(dlg->GetSummary(), "");
}

TEST_F(RunFromDialogTest, AWholeRunListsTheFilesWritesTheSheetAndStoresTheSettings) {
    base.Write("icons/A.ico", SolidIco(32, 8, {255, 0, 0}));
    base.Write("icons/b.ico", SolidIco(32, 4, {0, 0, 255}));
    base.Write("icons/bad.ico", SolidIco(16, 8, {0, 255, 0}));
    Control<CValueCheckBox>(dlg, ReportAdded)->SetCheck(1);
    GTestModalHook noDialogs(__FILE__, __LINE__);
    Press(dlg, CreateBitmap);

    EXPECT_EQ(Lines(dlg, AddedList), (std::vector<std::string> {Padded("a.ico") + "(32, 8) ", Padded("b.ico") + "(32, 4) "}));
    EXPECT_EQ(Lines(dlg, FailedList), (std::vector<std::string> {Padded("bad.ico") + "(16, 8) ", "  "}));
    const std::regex summary(
        "bitmap x:            icon count =2   , width =80   \\(pixels\\)\n"
        "bitmap y:            icon count =1   , height=40   \\(pixels\\)\n"
        "icon files           found=3, checked=2, added=2, failed=1\n"
        "Time                 [0-9]+ \\(ms\\)");
    EXPECT_TRUE(std::regex_match(dlg->GetSummary(), summary)) << dlg->GetSummary();

    BmpPicture sheet;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(base / "sheet.bmp"), sheet, error)) << error;
    EXPECT_EQ(sheet.width, 80);
    EXPECT_EQ(sheet.Height(), 40);
    EXPECT_EQ(sheet.bitCount, 4);
    EXPECT_EQ(sheet.Colour(20, 20), (Rgb {255, 0, 0}));   // a.ico in the first cell
    EXPECT_EQ(sheet.Colour(60, 20), (Rgb {0, 0, 255}));   // b.ico in the second

    EXPECT_EQ(ReadText(SettingsPath()),
              "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n[KEY_ICONGAP]8\r\n[KEY_ICONPERROW]16\r\n"
              "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]1\r\n[KEY_CHECKSUBFOLD]1\r\n[KEY_BITMAPFILE]" +
                  base / "sheet.bmp" + "\r\n[KEY_LASTDIRECTORY]" + icons + "\r\n<LIST>\r\n");
    EXPECT_EQ(dlg->Catalogue().GetSize(), 3);
}

// Sizes in steps of 4 and gap 0: the boxes take them, and the icons stand
// edge to edge, each filling its cell.
TEST_F(RunFromDialogTest, SizesInStepsOfFourAndGapZeroMakeAStrip) {
    base.Write("icons/a.ico", SolidIco(24, 4, {255, 0, 0}));
    base.Write("icons/b.ico", SolidIco(24, 8, {0, 0, 255}));
    SetLayout("24", "0", "16");
    GTestModalHook noDialogs(__FILE__, __LINE__);
    Press(dlg, CreateBitmap);

    BmpPicture sheet;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(base / "sheet.bmp"), sheet, error)) << error;
    EXPECT_EQ(sheet.width, 48);
    EXPECT_EQ(sheet.Height(), 24);
    for (int y : {0, 23}) {
        EXPECT_EQ(sheet.Colour(0, y), (Rgb {255, 0, 0}));
        EXPECT_EQ(sheet.Colour(23, y), (Rgb {255, 0, 0}));
        EXPECT_EQ(sheet.Colour(24, y), (Rgb {0, 0, 255}));
        EXPECT_EQ(sheet.Colour(47, y), (Rgb {0, 0, 255}));
    }
    EXPECT_NE(ReadText(SettingsPath()).find("[KEY_ICONSIZE]24\r\n[KEY_ICONGAP]0\r\n"), std::string::npos);
}

// Sub-folders the run could not search (here a path too long to open) add
// one line to the summary, whatever the run put there before it.
TEST_F(RunFromDialogTest, SkippedFoldersAddOneLineToTheSummary) {
    DeepChain chain(icons, std::string(200, 'd'));
    const int tooLong = chain.FirstTooLong();
    ASSERT_TRUE(chain.Make(tooLong, {{tooLong, {"beyond.ico", SolidIco(32, 8, {0, 255, 0})}}}));
    const std::string line = "folders skipped      1 \\(could not be searched\\)";
    {
        // Nothing but the unreachable icon: the run ends with "No icon file".
        wxTEST_DIALOG(Press(dlg, CreateBitmap), ExpectMessage("No icon file", dlg));
        EXPECT_TRUE(std::regex_match(dlg->GetSummary(), std::regex(line))) << dlg->GetSummary();
    }
    base.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
    GTestModalHook noDialogs(__FILE__, __LINE__);
    Press(dlg, CreateBitmap);
    EXPECT_TRUE(std::regex_match(dlg->GetSummary(), std::regex("bitmap x:[^\\n]*\\nbitmap y:[^\\n]*\\n"
                                                               "icon files           found=1, checked=1, added=1, "
                                                               "failed=0\\nTime                 [0-9]+ \\(ms\\)\\n" +
                                                               line)))
        << dlg->GetSummary();
    SetText(BitmapFile, ToWx(base / "no-folder/sheet.bmp"));
    Press(dlg, CreateBitmap);
    EXPECT_TRUE(std::regex_search(dlg->GetSummary(), std::regex("\\(ms\\)Error: can not create bitmap file\\n" + line + "$")))
        << dlg->GetSummary();
}

TEST_F(RunFromDialogTest, AnUnusualStoredCheckValueIsStoredAgainUnchanged) {
    Control<CValueCheckBox>(dlg, ReportAdded)->SetCheck(2);
    wxTEST_DIALOG(Press(dlg, CreateBitmap), ExpectMessage("No icon file", dlg));
    EXPECT_NE(ReadText(SettingsPath()).find("[KEY_CHECKSUC]2\r\n"), std::string::npos) << ReadText(SettingsPath());
}
