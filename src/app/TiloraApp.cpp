// The application: shows the main dialog and ends when it closes.
//   tilora [FOLDER]
#include <clocale>
#include <cstdio>

#include <wx/app.h>
#include <wx/image.h>

#include "AppPlatform.h"
#include "AppTexts.h"
#include "TextConv.h"
#include "TiloraDlg.h"

class CTiloraApp : public wxApp {
public:
    // wx's own option parsing is skipped: the one argument is a folder.
    bool OnInit() override;
    // Ends at once, with the status given, when the arguments were not for a dialog.
    int OnRun() override { return m_status >= 0 ? m_status : wxApp::OnRun(); }

private:
    int m_status = -1;
};

bool CTiloraApp::OnInit() {
    // File names are lower-cased and sorted by the user's locale, as
    // tilora-cli does; wx leaves the C library in the "C" locale.
    std::setlocale(LC_CTYPE, "");
    // GTK has taken its own options out of the arguments by now.
    const wxString first = argc > 1 ? argv[1] : wxString();
    if (argc > 2 || (first.StartsWith("-") && first != "-")) {
        // Only text is printed, no dialog shown: let it reach cmd.exe too.
        app_platform::AttachParentConsole();
    }
    if (first == "-h" || first == "--help") {
        std::fputs(AppText::kUsage, stdout);
        m_status = 0;
        return true;
    }
    if (argc > 2 || (first.StartsWith("-") && first != "-")) {
        std::fputs(AppText::kUsage, stderr);
        m_status = 2;
        return true;
    }
    wxInitAllImageHandlers();
    // The dialog runs modeless in the application's loop rather than in a
    // modal loop of its own: under a modal dialog wx would make the help
    // viewer modal too, and the viewer is meant to stay open beside the dialog.
    auto* dialog = new CTiloraDlg(tilora::SettingsEnvironment::OfProcess());
    // A folder given at start (the desktop's "Open with") replaces the
    // stored one; one that is not there leaves the start as it would be.
    if (argc > 1 && !dialog->SetIconFolder(first)) {
        std::fputs(AppText::NoSuchFolder(FromWx(first)).c_str(), stderr);
    }
    // Escape and the close box end the program; nothing is saved on closing.
    dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
    SetTopWindow(dialog);
    dialog->Show();
    return true;
}

wxIMPLEMENT_APP(CTiloraApp);
