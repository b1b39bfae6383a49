#pragma once

// Tools for driving the real dialogs: a modal hook that turns stray dialogs
// into test failures, expectations for the program's own dialogs, and an
// event pump.
#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook

#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/dialog.h>
#include <wx/window.h>

#include "MessageBox.h"
#include "support/TempDir.h"

// The GUI suite drives the core's types throughout; every file of it sees them unqualified.
using namespace tilora;

class CTiloraDlg;

// GoogleTest shows wxStrings as text, not as arrays of code points.
inline void PrintTo(const wxString& text, std::ostream* out) {
    *out << '"' << text.utf8_str().data() << '"';
}

// Reports through GoogleTest. A dialog nobody expected counts as a failure
// and is answered with Cancel: the stock hook would show it for real, and
// under a virtual display nobody would ever close it.
class GTestModalHook : public wxTestingModalHook {
public:
    explicit GTestModalHook(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func), m_file(file ? file : "?"), m_line(line) {}

protected:
    int Enter(wxDialog* dialog) override;
    void ReportFailure(const wxString& message) override;

private:
    const char* m_file;
    int m_line;
};

// Expects the program's message box with this text, owned by owner.
class ExpectMessage : public wxExpectModalBase<CMessageBox, ExpectMessage> {
public:
    ExpectMessage(const wxString& text, const wxWindow* owner) : m_text(text), m_owner(owner) {}

protected:
    int OnInvoked(CMessageBox* box) const override;
    wxString GetDefaultDescription() const override { return "message box \"" + m_text + "\""; }

private:
    wxString m_text;
    const wxWindow* m_owner;
};

// What differs by toolkit: GuiPlatform_posix.cpp (GTK) and GuiPlatform_win32.cpp.
//
// The title the toolkit really shows on a top-level window.
std::string ToolkitTitle(wxWindow* window);
// The title a folder or file chooser shows. GTK's chooser is a window of its
// own from the start; Windows' is the system's, made only when it is shown,
// from the message wx hands it.
std::string ChooserTitle(wxDialog* chooser);
// Whether the choosers are the toolkit's windows, which a test can find and
// answer with keys (GTK), or the system's own modal boxes (Windows).
bool ChoosersAreToolkitWindows();
// The root of the file system the tests' folders are on: "/" or "C:\".
std::string RootFolder();

// A name in a folder, joined as the program's scan joins them (the
// platform's separator).
std::string InFolder(const std::string& folder, const std::string& name);

// Lets the display deliver its events for a while.
void Pump(int milliseconds = 50);

// Presses a button by its id, as a click would.
void Press(wxWindow* dialog, int buttonId);

// The control with that id, of the expected class; fails the test otherwise.
template <class T>
T* Control(wxWindow* parent, int id) {
    T* control = dynamic_cast<T*>(parent->FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// A settings file whose section holds these key lines, each ending in CR LF.
inline std::string SettingsWith(const std::string& keyLines) {
    return "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n" + keyLines + "<LIST>\r\n";
}

// Puts the process's current folder back when the test ends.
class CwdGuard {
public:
    CwdGuard();
    ~CwdGuard();

private:
    wxString m_saved;
};

// The main dialog on a fresh base folder (settings and help book), shown.
class MainDialogTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the dialog; tests that prepare the base folder first call it themselves.
    void OpenDialog();

    std::string SettingsPath() const { return base / "Setting/tilora.txt"; }
    std::string Text(int id);
    void SetText(int id, const wxString& text);

    TempDir base;
    CTiloraDlg* dlg = nullptr;
    CwdGuard cwd;
};
