// The folder picker ("Open folder") and the output file chooser ("Open file").
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "FolderPicker.h"
#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ControlIds.h"

using namespace ControlId;

namespace {

// Checks the folder chooser as it opens and answers it: with a folder and
// OK, or with Cancel when folder is empty.
class AnswerFolder : public wxExpectModalBase<wxDirDialog, AnswerFolder> {
public:
    AnswerFolder(const wxString& expectedStart, const wxString& answer, const wxWindow* owner)
        : m_start(expectedStart), m_answer(answer), m_owner(owner) {}

protected:
    // The hook answers in the chooser's place and the chooser is not shown, so the path has to be
    // set here for the caller to read after OK.
    int OnInvoked(wxDirDialog* chooser) const override {
        EXPECT_EQ(chooser->GetMessage(), "Select a directory");
        EXPECT_EQ(ChooserTitle(chooser), "Select a directory");
        EXPECT_EQ(chooser->GetPath(), m_start);
        EXPECT_EQ(chooser->GetParent(), m_owner);
        if (m_answer.empty()) {
            return wxID_CANCEL;
        }
        chooser->SetPath(m_answer);
        return wxID_OK;
    }

private:
    wxString m_start, m_answer;
    const wxWindow* m_owner;
};

// The same for the output file chooser.
class AnswerFile : public wxExpectModalBase<wxFileDialog, AnswerFile> {
public:
    AnswerFile(const wxString& expectedFolder, const wxString& answer) : m_folder(expectedFolder), m_answer(answer) {}

protected:
    int OnInvoked(wxFileDialog* chooser) const override {
        EXPECT_TRUE(chooser->HasFlag(wxFD_SAVE));
        EXPECT_TRUE(chooser->HasFlag(wxFD_OVERWRITE_PROMPT));
        EXPECT_EQ(chooser->GetWildcard(), "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*");
        EXPECT_EQ(chooser->GetDirectory(), m_folder);
        if (m_answer.empty()) {
            return wxID_CANCEL;
        }
        chooser->SetPath(m_answer);
        // GetPath may not give the new path at once, so the loop allows up to 50 rounds; the bound
        // keeps a chooser that never reports one from hanging the test.
        Pump(0);
        for (int i = 0; i < 50 && chooser->GetPath().empty(); ++i) Pump(10);
        return wxID_OK;
    }

private:
    wxString m_folder, m_answer;
};

}  // namespace

TEST_F(MainDialogTest, FolderPickerStartsInTheShownFolderAndGivesTheChosenOne) {
    OpenDialog();
    const wxString shown = ToWx(base.MakeDir("shown"));
    const wxString chosen = ToWx(base.MakeDir("chosen"));
    SetText(Folder, shown);
    wxTEST_DIALOG(Press(dlg, OpenFolder), AnswerFolder(shown, chosen + "//", dlg));
    EXPECT_EQ(Text(Folder), chosen);  // without trailing separators
    EXPECT_EQ(wxGetCwd(), shown);     // the shown folder became the current one

    // The start expected now is the folder chosen just before, so the picker has to read the field
    // again on this press.
    wxTEST_DIALOG(Press(dlg, OpenFolder), AnswerFolder(chosen, ToWx(RootFolder()), dlg));
    EXPECT_EQ(Text(Folder), RootFolder());  // the root keeps its only separator
}

TEST_F(MainDialogTest, FolderPickerStartsInTheCurrentFolderWhenTheShownOneIsGoneAndCancelKeepsIt) {
    OpenDialog();
    // The current folder belongs to the whole process, so it is set to a known one first; both the
    // empty path and the missing folder must fall back to it.
    wxSetWorkingDirectory(ToWx(base.Path()));
    for (const wxString& shown : {wxString(), ToWx(base / "gone")}) {
        SetText(Folder, shown);
        wxTEST_DIALOG(Press(dlg, OpenFolder), AnswerFolder(ToWx(base.Path()), wxString(), dlg));
        EXPECT_EQ(Control<wxWindow>(dlg, Folder)->GetLabel(), shown);
    }
}

TEST(FolderPicker, TrimsTrailingSeparatorsButKeepsTheRoot) {
    EXPECT_EQ(CFolderPicker::TrimSeparators("/home/user/icons/"), "/home/user/icons");
    EXPECT_EQ(CFolderPicker::TrimSeparators("/home/user/icons///"), "/home/user/icons");
    // Every character here is a separator, so cutting them all would leave an empty path instead
    // of the root.
    EXPECT_EQ(CFolderPicker::TrimSeparators("/"), "/");
    if (RootFolder() == "/") {  // on Windows "//" starts a share's name
        EXPECT_EQ(CFolderPicker::TrimSeparators("///"), "/");
    }
    EXPECT_EQ(CFolderPicker::TrimSeparators(""), "");
}

TEST_F(MainDialogTest, FileChooserStartsInTheFolderOfThePathAndGivesTheChosenPath) {
    OpenDialog();
    const std::string folder = base.MakeDir("out");
    // The test creates only the folder, not old.bmp: the start comes from the folder part of the
    // path.
    SetText(BitmapFile, ToWx(folder + "/old.bmp"));
    const wxString chosen = ToWx(folder + "/new sheet");  // typed without an extension
    wxTEST_DIALOG(Press(dlg, OpenFile), AnswerFile(ToWx(folder), chosen));
    // The name comes back as typed: no .bmp is added, although the bitmap wildcard is listed
    // first.
    EXPECT_EQ(Text(BitmapFile), FromWx(chosen));
    EXPECT_EQ(wxGetCwd(), ToWx(folder));
}

TEST_F(MainDialogTest, FileChooserCancelledKeepsThePathAndEmptyPathStartsInTheCurrentFolder) {
    OpenDialog();
    wxSetWorkingDirectory(ToWx(base.Path()));
    // The bitmap field is still empty here, as the check after the cancel confirms, so the start
    // is the current folder.
    wxTEST_DIALOG(Press(dlg, OpenFile), AnswerFile(ToWx(base.Path()), wxString()));
    EXPECT_EQ(Text(BitmapFile), "");

    // The folder of this path does not exist, so the start falls back to the current folder, while
    // the cancel must leave the unusable path in the field.
    SetText(BitmapFile, "/no/such/folder/x.bmp");
    wxTEST_DIALOG(Press(dlg, OpenFile), AnswerFile(ToWx(base.Path()), wxString()));
    EXPECT_EQ(Text(BitmapFile), "/no/such/folder/x.bmp");

    // For "/x.bmp" the text before the last separator is empty, so the folder must keep that
    // separator; otherwise it would look like a path without a folder.
    SetText(BitmapFile, ToWx(RootFolder() + "x.bmp"));  // a file right in the root opens the root
    wxTEST_DIALOG(Press(dlg, OpenFile), AnswerFile(ToWx(RootFolder()), wxString()));
}
