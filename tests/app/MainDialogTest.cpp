// The main dialog on its own: layout, loading the settings at start, keys.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ColourButton.h"
#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"

using namespace ControlId;

namespace {

// A settings file with its section but no key lines, the same text as SettingsWith("") gives.
const char kFreshSettings[] = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

// Ends a modal loop that a test failed to end, so a fault cannot hang the run.
class Failsafe {
public:
    // Declare it after the dialog it watches: the timer keeps the bare pointer, and being
    // destroyed first stops the timer while the dialog still exists.
    explicit Failsafe(wxDialog* dialog) {
        m_timer.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal()) {
                // No test expects -7 from ShowModal, so a loop ended from here fails the
                // comparison there.
                dialog->EndModal(-7);
            }
        });
        m_timer.StartOnce(5000);
    }

private:
    wxTimer m_timer;
};

}  // namespace

TEST_F(MainDialogTest, FirstStartCreatesTheSettingsFileAndShowsTheDefaults) {
    OpenDialog();
    EXPECT_EQ(Text(IconSize), "32");
    EXPECT_EQ(Text(IconGap), "8");
    EXPECT_EQ(Text(IconsPerRow), "16");
    EXPECT_EQ(Text(BitmapFile), "");
    EXPECT_EQ(Text(Folder), "");
    EXPECT_FALSE(Control<CValueCheckBox>(dlg, ReportAdded)->GetValue());
    EXPECT_TRUE(Control<CValueCheckBox>(dlg, ReportFailed)->GetValue());
    EXPECT_TRUE(Control<CValueCheckBox>(dlg, SubFolders)->GetValue());
    // The defaults shown above come from the program, not the file: opening the dialog creates the
    // section but writes no keys into it.
    EXPECT_EQ(ReadText(SettingsPath()), kFreshSettings);
}

TEST_F(MainDialogTest, StoredSettingsAreShownAndAnUnusualCheckValueIsKept) {
    // Written before OpenDialog, because the dialog loads its settings while it opens.
    base.Write("Setting/tilora.txt",
               SettingsWith("[KEY_ICONSIZE]48\r\n[KEY_ICONGAP]\r\n[KEY_ICONPERROW]5\r\n[KEY_CHECKSUC]2\r\n"
                            "[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]-1\r\n[KEY_BITMAPFILE]/tmp/out sheet.bmp\r\n"
                            "[KEY_LASTDIRECTORY]/no/such/folder\r\n"));
    OpenDialog();
    EXPECT_EQ(Text(IconSize), "48");
    EXPECT_EQ(Text(IconGap), "0");  // a key with no value reads as 0, not as its default
    EXPECT_EQ(Text(IconsPerRow), "5");
    EXPECT_EQ(Text(BitmapFile), "/tmp/out sheet.bmp");
    EXPECT_EQ(Text(Folder), "/no/such/folder");

    // Any non-zero value shows ticked and reads back as stored until the user clicks.
    auto* added = Control<CValueCheckBox>(dlg, ReportAdded);
    EXPECT_TRUE(added->GetValue());
    // GetValue knows only ticked or not; GetCheck still gives the stored 2, so a value such as 2
    // or -1 is not flattened to 1.
    EXPECT_EQ(dlg->GetCheck(RunField::ReportAdded), 2);
    EXPECT_FALSE(Control<CValueCheckBox>(dlg, ReportFailed)->GetValue());
    EXPECT_EQ(dlg->GetCheck(RunField::ReportFailed), 0);
    EXPECT_EQ(dlg->GetCheck(RunField::SubFolders), -1);

    // SetValue changes the tick without sending an event, so the click is sent by hand. The stored
    // 2 gives way to 0 here, and the second click gives 1, not 2 again.
    added->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, ReportAdded);
    click.SetInt(0);
    added->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dlg->GetCheck(RunField::ReportAdded), 0);
    added->SetValue(true);
    click.SetInt(1);
    added->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dlg->GetCheck(RunField::ReportAdded), 1);
}

TEST_F(MainDialogTest, SettingsThatCannotBeMadeLeaveTheControlsEmpty) {
    // A plain file takes the name of the folder, so Setting/tilora.txt can be neither opened nor
    // created.
    base.Write("Setting", std::string("a file where the folder should be"));
    OpenDialog();
    // Empty, not 32, 8 and 16: the defaults appear only when there is a settings file to load
    // from.
    for (int id : {IconSize, IconGap, IconsPerRow, BitmapFile, Folder}) {
        EXPECT_EQ(Text(id), "") << "control " << id;
    }
    for (int id : {ReportAdded, ReportFailed, SubFolders}) {
        EXPECT_FALSE(Control<CValueCheckBox>(dlg, id)->GetValue()) << "box " << id;
    }
    EXPECT_EQ(Control<wxStaticText>(dlg, FailedHeader)->GetLabel(),
              "Failed     icon" + std::string(20, ' ') + "(width,bits count)");
}

TEST_F(MainDialogTest, AFileNamedInTheEnvironmentIsTheOnlyPlace) {
    const std::string given = base / "mine.txt";
    base.Write("mine.txt", SettingsWith("[KEY_ICONSIZE]48\r\n"));
    base.MakeDir("icons");
    // OpenDialog passes only the base folder, so the dialog is made here with the fourth field
    // naming the file. Keeping it in dlg lets the helpers and TearDown work as usual.
    dlg = new CTiloraDlg(SettingsEnvironment {base.Path(), {}, {}, given});
    dlg->Show();
    Pump(20);
    EXPECT_EQ(Text(IconSize), "48");
    SetText(BitmapFile, "out.bmp");
    SetText(Folder, ToWx(base / "icons"));
    // The icons folder is empty, so the run ends with this message, yet by then the settings have
    // been saved. The file named in the environment receives all eight keys: 48 as it was read,
    // the gap 8, the row 16 and the checks 0, 1, 1 from the defaults, and the two paths as set
    // above.
    wxTEST_DIALOG(Press(dlg, CreateBitmap), ExpectMessage("No icon file", dlg));
    EXPECT_EQ(ReadText(given), SettingsWith("[KEY_ICONSIZE]48\r\n[KEY_ICONGAP]8\r\n[KEY_ICONPERROW]16\r\n"
                                            "[KEY_CHECKSUC]0\r\n[KEY_CHECKERR]1\r\n[KEY_CHECKSUBFOLD]1\r\n"
                                            "[KEY_BITMAPFILE]out.bmp\r\n[KEY_LASTDIRECTORY]" +
                                            base / "icons" + "\r\n"));
    EXPECT_FALSE(FileExists(base / "Setting"));
    // dlg is about to be overwritten, and TearDown destroys only the dialog it holds at the end.
    dlg->Destroy();

    // One that cannot be made: no settings, a line on stderr, nothing else tried.
    const std::string missing = base / "no/such/mine.txt";
    // The message is printed by the constructor, so the capture has to begin before it.
    testing::internal::CaptureStderr();
    dlg = new CTiloraDlg(SettingsEnvironment {base.Path(), {}, {}, missing});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tilora: cannot open or create the settings file " + missing + " (TILORA_SETTINGS)\n");
    EXPECT_EQ(Text(IconSize), "");
    // Neither the usual Setting folder nor the parent folders of the named file are made as a
    // substitute.
    EXPECT_FALSE(FileExists(base / "Setting"));
    EXPECT_FALSE(FileExists(base / "no"));
}

TEST_F(MainDialogTest, LayoutFollowsTheResource) {
    OpenDialog();
    EXPECT_EQ(dlg->GetTitle(), "Tilora");
    EXPECT_EQ(dlg->GetPosition(), wxPoint(0, 0));
    // The image modes' row below the lists made it 14 units higher, the sources' row 16 more.
    EXPECT_EQ(dlg->GetClientSize(), dlg->ConvertDialogToPixels(wxSize(458, 309)));
    EXPECT_FALSE(dlg->HasFlag(wxMINIMIZE_BOX) || dlg->HasFlag(wxMAXIMIZE_BOX) || dlg->HasFlag(wxRESIZE_BORDER));
    for (int side : {32, 16}) {
        // FALLBACK_NONE refuses a near size, so the bundle must hold a 32 and a 16 pixel icon of
        // its own.
        const wxIcon icon = dlg->GetIcons().GetIcon(wxSize(side, side), wxIconBundle::FALLBACK_NONE);
        EXPECT_TRUE(icon.IsOk() && icon.GetWidth() == side) << "icon " << side;
    }
    EXPECT_EQ(Control<wxListBox>(dlg, FailedList)->GetRect(),
              wxRect(dlg->ConvertDialogToPixels(wxPoint(7, 217)), dlg->ConvertDialogToPixels(wxSize(444, 55))));
    EXPECT_EQ(Control<wxTextCtrl>(dlg, BitmapFile)->GetRect(),
              wxRect(dlg->ConvertDialogToPixels(wxPoint(53, 27)), dlg->ConvertDialogToPixels(wxSize(334, 12))));

    // Tab order is creation order.
    std::vector<int> order;
    for (wxWindow* child : dlg->GetChildren()) {
        // Children outside this id range, such as AnyDepth and the other image mode controls, are
        // left out of the comparison.
        if (child->GetId() >= CreateBitmap && child->GetId() <= Help) {
            order.push_back(child->GetId());
        }
    }
    EXPECT_EQ(order, (std::vector<int> {FailedList, CreateBitmap, OpenFolder, Summary, FailedHeader, Folder, IconSize,
                                        IconsPerRow, IconGap, BitmapFile, OpenFile, AddedList, AddedHeader,
                                        ReportAdded, ReportFailed, SubFolders, About, Help}));

    // Headers and rows line up by padding with spaces, which works only in a fixed-width font.
    for (int id : {FailedList, FailedHeader, AddedList, AddedHeader, Summary}) {
        EXPECT_TRUE(dlg->FindWindow(id)->GetFont().IsFixedWidth()) << "control " << id;
    }
    EXPECT_FALSE(dlg->FindWindow(IconSize)->GetFont().IsFixedWidth());
    EXPECT_FALSE(dlg->FindWindow(FailedList)->HasFlag(wxLB_SORT));
    auto* summary = Control<wxTextCtrl>(dlg, Summary);
    EXPECT_TRUE(summary->IsMultiLine());
    EXPECT_TRUE(summary->IsEditable());
    EXPECT_EQ(Control<wxStaticText>(dlg, AddedHeader)->GetLabel(),
              "Successive icon" + std::string(20, ' ') + "(width,bits count)");
    // Every caption as users know it, in tab order.
    std::vector<wxString> captions;
    for (wxWindow* child : dlg->GetChildren()) {
        const bool captioned = dynamic_cast<wxButton*>(child) || dynamic_cast<wxStaticText*>(child) ||
                               dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxStaticBox*>(child);
        // The two list headers are compared on their own: AddedHeader just above, FailedHeader in
        // the test where the settings cannot be made.
        if (captioned && child->GetId() != FailedHeader && child->GetId() != AddedHeader) {
            captions.push_back(child->GetLabel());
        }
    }
    EXPECT_EQ(captions, (std::vector<wxString> {"Create bitmap", "Open folder", "Bitmap info", "Icon size",
                                                "Icons / per row", "Icon gap", "Icon directory", "Bitmap file",
                                                "Open file", "add info", "add info", "Incl. sub-folder", "About",
                                                "Help", "Any colour depth", "Scale down larger images",
                                                "Sheet format", "Background", "PNG files", "SVG files",
                                                "SVG colour"}));
    // GTK draws captions bigger than their slots: none may be cut, nor an
    // entry of the format choice.
    for (wxWindow* child : dlg->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
            dynamic_cast<wxChoice*>(child) || child->GetId() == BackgroundPicker) {
            EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel();
        }
    }
}

TEST_F(MainDialogTest, TheSummaryBoxShowsAllFourLinesOfARun) {
    OpenDialog();
    auto* summary = Control<wxTextCtrl>(dlg, Summary);
    // The figures fit a full sheet at the default sizes: 16 icons of 32 + 8 pixels are 640 wide, 8
    // rows are 320 high, 16 x 8 gives 128 added, and 128 + 871 makes the 999 checked.
    dlg->SetSummary("bitmap x:            icon count =16  , width =640  (pixels)\n"
                    "bitmap y:            icon count =8   , height=320  (pixels)\n"
                    "icon files           found=999, checked=999, added=128, failed=871\n"
                    "Time                 1234 (ms)");
    // Coordinates are relative to the visible part, so the text is first scrolled back to its top.
    summary->ShowPosition(0);
    Pump(100);
    // The last line's foot lies within what the box shows (no scroll bar
    // covers it), and no line wraps onto a fifth.
    const wxPoint last = summary->PositionToCoords(summary->XYToPosition(0, 3));
    EXPECT_GE(last.y, 0);
    EXPECT_LE(last.y + summary->GetCharHeight(), summary->GetClientSize().y);
    EXPECT_EQ(summary->GetNumberOfLines(), 4);
}

TEST_F(MainDialogTest, EnterDoesNothingAndEscapeEndsTheDialog) {
    OpenDialog();
    // OpenDialog has already shown it modeless; it is hidden so that ShowModal can show it afresh.
    dlg->Hide();
    auto* summary = Control<wxTextCtrl>(dlg, Summary);
    bool openAfterEnter = false;
    wxString summaryAfterEnter;
    Failsafe failsafe(dlg);
    // Queued now but run inside the loop of ShowModal, which blocks until the dialog ends; the
    // keys could not be sent after that call.
    dlg->CallAfter([&] {
        wxUIActionSimulator keys;
        Control<wxTextCtrl>(dlg, IconSize)->SetFocus();
        Pump(100);
        keys.Char(WXK_RETURN);
        Pump(100);
        // The box is multi-line and editable, so Enter at the end of the text would normally add a
        // line break; the value must still be "typed" afterwards.
        summary->ChangeValue("typed");
        summary->SetFocus();
        summary->SetInsertionPointEnd();
        Pump(100);
        keys.Char(WXK_RETURN);
        Pump(100);
        // Read before Escape is sent, so it tells whether Enter alone had ended the loop.
        openAfterEnter = dlg->IsModal();
        summaryAfterEnter = summary->GetValue();
        keys.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(summaryAfterEnter, "typed");
}

TEST_F(MainDialogTest, TheCloseBoxEndsTheDialogAndSavesNothing) {
    OpenDialog();
    dlg->Hide();
    SetText(IconSize, "64");
    // Read after the edit, so the comparison below covers whatever closing writes; a saved 64
    // would show up in it.
    const std::string before = ReadText(SettingsPath());
    Failsafe failsafe(dlg);
    dlg->CallAfter([&] { dlg->Close(); });
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(ReadText(SettingsPath()), before);
}

TEST(MessageBoxCaption, IsReallyOnTheWindow) {
    // wxGTK's stock box leaves the title empty for exactly this caption.
    CMessageBox box(nullptr, "Icon gap must be times of 4");
    std::string title;
    Failsafe failsafe(&box);
    box.CallAfter([&] {
        Pump(50);
        // Asked of the toolkit while the box is on screen, because wx's own GetTitle could report
        // a caption that the window does not show.
        title = ToolkitTitle(&box);
        box.EndModal(wxID_OK);
    });
    EXPECT_EQ(box.ShowModal(), wxID_OK);
    EXPECT_EQ(title, "Message");
}

TEST(TextConv, NamesThatAreNoUtf8PassThroughTheControlsUnchanged) {
    // The second name ends in a lone E9, which in UTF-8 opens a three-byte sequence, and FF and FE
    // never occur in UTF-8. File names on POSIX systems are plain bytes, so such names must still
    // come back byte for byte.
    for (const std::string& name : {std::string("/icons/caf\xc3\xa9"), std::string("/icons/caf\xe9"),
                                    std::string("/\xff\xfe/x.bmp"), std::string()}) {
        EXPECT_EQ(FromWx(ToWx(name)), name);
    }
    // The round trip alone would also pass if each byte became its own character; this checks that
    // valid UTF-8 is decoded into real text.
    EXPECT_EQ(ToWx("caf\xc3\xa9"), wxString::FromUTF8("caf\xc3\xa9"));
}
