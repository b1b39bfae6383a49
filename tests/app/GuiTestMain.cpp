// Starts wx on the (virtual) display, then runs the tests inside it.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "ToolkitEntry.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }  // leave argv to GoogleTest
};

void GTestAssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!app_platform::StartToolkit(argc, argv)) {
        std::fprintf(stderr, "No display: run the GUI tests under xvfb-run -a\n");
        return 2;
    }
    if (!wxTheApp->CallOnInit()) {
        return 3;
    }
    wxInitAllImageHandlers();
    wxSetAssertHandler(GTestAssertHandler);
    // A logged error must not become a modal box that nobody closes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
