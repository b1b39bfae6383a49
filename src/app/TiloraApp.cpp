// The application: shows the main dialog and ends when it closes.
#include <clocale>

#include <wx/app.h>
#include <wx/image.h>

#include "TiloraDlg.h"

class CTiloraApp : public wxApp {
public:
    // The program takes no command-line arguments, so wx's own parsing is skipped.
    bool OnInit() override;
};

bool CTiloraApp::OnInit() {
    // File names are lower-cased and sorted by the user's locale, as
    // tilora-cli does; wx leaves the C library in the "C" locale.
    std::setlocale(LC_CTYPE, "");
    wxInitAllImageHandlers();
    // The dialog runs modeless in the application's loop rather than in a
    // modal loop of its own: under a modal dialog wx would make the help
    // viewer modal too, and the viewer is meant to stay open beside the dialog.
    auto* dialog = new CTiloraDlg(tilora::SettingsEnvironment::OfProcess());
    // Escape and the close box end the program; nothing is saved on closing.
    dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
    SetTopWindow(dialog);
    dialog->Show();
    return true;
}

wxIMPLEMENT_APP(CTiloraApp);
