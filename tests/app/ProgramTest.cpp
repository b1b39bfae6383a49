// The real program: copied into a fresh folder, started, ended with Escape.
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include <wx/filefn.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "GuiTestSupport.h"

extern char** environ;

namespace {

// Waits up to the time given for the child to end; its exit status, or -1.
int WaitForExit(pid_t child, int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

    EXPECT_TRUE(WaitFor(place / "Setting/tilora.txt", 10000));
    Pump(500);  // let the window appear
    wxUIActionSimulator input;
    input.MouseMove(200, 300);  // over the dialog, which stands at the top left
    Pump(100);
    input.Char(WXK_ESCAPE);
    const int status = WaitForExit(child, 10000);
    if (status == -1) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadText(place / "Setting/tilora.txt").size(), 32u);
}
