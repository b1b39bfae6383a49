// The real program: copied into a fresh folder, started, ended with Escape.
#include <wx/filefn.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "GuiTestSupport.h"
#include "support/ChildProcess.h"

namespace {

// Waits up to the time given for the child to end; its exit status, or -1.
int WaitForExit(ChildProcess& child, int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        if (const std::optional<int> status = child.Poll()) {
            return *status;
        }
        Pump(20);
    }
    return -1;
}

bool WaitFor(const std::string& path, int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        if (FileExists(path)) {
            return true;
        }
        Pump(20);
    }
    return false;
}

}  // namespace

TEST(Program, FirstStartMakesTheSettingsBesideItAndEscapeEndsIt) {
    TempDir place;
    const std::string program = place / "tilora";
    ASSERT_TRUE(wxCopyFile(TILORA_APP_PATH, program));
    ASSERT_EQ(wxChmod(program, 0755), 0);
    ChildProcess child;
    ASSERT_TRUE(child.Start(program, {}));

    EXPECT_TRUE(WaitFor(place / "Setting/tilora.txt", 10000));
    Pump(500);  // let the window appear
    wxUIActionSimulator input;
    input.MouseMove(200, 300);  // over the dialog, which stands at the top left
    Pump(100);
    input.Char(WXK_ESCAPE);
    EXPECT_EQ(WaitForExit(child, 10000), 0);  // a child still running is killed with the object
    EXPECT_EQ(ReadText(place / "Setting/tilora.txt").size(), 32u);
}
