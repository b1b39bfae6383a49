// The application: runs the main dialog modally and ends when it closes.
#include <wx/app.h>
#include <wx/image.h>

#include "TiloraDlg.h"

class CTiloraApp : public wxApp {
public:
    // The program takes no command-line arguments, so wx's own parsing is skipped.
    bool OnInit() override;
    int OnRun() override;
};

bool CTiloraApp::OnInit() {
    wxInitAllImageHandlers();
    return true;
}

int CTiloraApp::OnRun() {
    // The dialog's modal loop is the program's only loop; nothing is saved on closing.
    CTiloraDlg dialog;
    SetTopWindow(&dialog);
    dialog.ShowModal();
    return 0;
}

wxIMPLEMENT_APP(CTiloraApp);
