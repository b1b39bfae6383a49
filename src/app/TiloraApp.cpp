// The application: shows the main dialog and ends when it closes.
//   tilora [FOLDER]
//   tilora --help | --version   (answered without a display)
#include <clocale>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/image.h>

#include "AppPlatform.h"
#include "AppTexts.h"
#include "CommandLine.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ToolkitEntry.h"
#include "common/Platform.h"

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
    // (main answers --help and --version before the toolkit starts; here
    // they come after options of the toolkit's own.)
    const wxString first = argc > 1 ? argv[1] : wxString();
    const std::string firstText = FromWx(first);
    const char* const given[] = {firstText.c_str()};
    const std::string answer = argc == 2 ? CommandLine::TextAnswer(1, given) : std::string();
    if (!answer.empty()) {
        CommandLine::Print(stdout, answer);
        m_status = 0;
        return true;
    }
    if (argc > 2 || (first.StartsWith("-") && first != "-")) {
        CommandLine::Print(stderr, AppText::kUsage);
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
        CommandLine::Print(stderr, AppText::NoSuchFolder(FromWx(first)));
    }
    // Escape and the close box end the program; nothing is saved on closing.
    dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
    SetTopWindow(dialog);
    dialog->Show();
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(CTiloraApp);

int main(int argc, char** argv) {
    // At the file size limit a write fails and is reported like any other.
    tilora::KeepRunningAtFileSizeLimit();
    // The toolkit needs a display before it reads any argument; these two
    // answers need none.
    const std::string answer = CommandLine::TextAnswer(argc - 1, argv + 1);
    if (!answer.empty()) {
        CommandLine::Print(stdout, answer);
        return 0;
    }
    return app_platform::RunToolkit(argc, argv);
}
