/*
 * Drives the real windows for the GUI tests and reports what goes wrong through GoogleTest. A test
 * gets its dialog from OpenDialog, reads and fills controls by id with Text and SetText, clicks
 * with Press, and leaves the dialog to TearDown. Pump runs the event loop in between, since
 * painting, focus and deferred deletion happen only there.
 */
#include "GuiTestSupport.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "FramedLabel.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ControlIds.h"
#include "common/Platform.h"

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder + tilora::PathSeparator() + name;
}

int GTestModalHook::Enter(wxDialog* dialog) {
    // wxID_NONE from a modal hook tells wx to go on and show the dialog; another value becomes the
    // result of ShowModal with no window shown.
    const int answer = wxTestingModalHook::Enter(dialog);
    return answer == wxID_NONE ? wxID_CANCEL : answer;
}

void GTestModalHook::ReportFailure(const wxString& message) {
    ADD_FAILURE_AT(m_file, m_line) << message.utf8_str().data();
}

int ExpectMessage::OnInvoked(CMessageBox* box) const {
    EXPECT_EQ(box->GetMessage(), m_text);
    EXPECT_EQ(box->GetCaption(), "Message");
    // Only the button flags are compared, so an icon style on the box does not matter.
    EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxHELP), wxOK);
    EXPECT_EQ(box->GetParent(), m_owner);
    return wxID_OK;
}

void Pump(int milliseconds) {
    wxStopWatch watch;
    do {
        // With true, a Yield inside another Yield returns quietly instead of asserting. The body
        // runs once even for 0 milliseconds.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

void Press(wxWindow* dialog, int buttonId) {
    wxWindow* button = dialog->FindWindow(buttonId);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, buttonId);
    click.SetEventObject(button);
    // Handled synchronously: when Press returns, the button's handler has finished, including any
    // modal dialog it ran.
    button->GetEventHandler()->ProcessEvent(click);
}

CwdGuard::CwdGuard() : m_saved(wxGetCwd()) {}

CwdGuard::~CwdGuard() {
    wxSetWorkingDirectory(m_saved);
}

void MainDialogTest::SetUp() {}

void MainDialogTest::OpenDialog() {
    dlg = new CTiloraDlg(base.Path());
    dlg->Show();
    Pump(20);
}

void MainDialogTest::TearDown() {
    if (dlg) {
        dlg->Destroy();
        // Destroy only queues a top-level window for deletion; the events pumped here let it
        // really go before the next test.
        Pump(10);
    }
}

std::string MainDialogTest::Text(int id) {
    if (id == ControlId::Folder) {
        return FromWx(Control<CFramedLabel>(dlg, id)->GetLabel());
    }
    return FromWx(Control<wxTextCtrl>(dlg, id)->GetValue());
}

void MainDialogTest::SetText(int id, const wxString& text) {
    if (id == ControlId::Folder) {
        Control<CFramedLabel>(dlg, id)->SetLabel(text);
    } else {
        // ChangeValue, unlike SetValue, sends no text event, so handlers do not take this for
        // typing.
        Control<wxTextCtrl>(dlg, id)->ChangeValue(text);
    }
}
