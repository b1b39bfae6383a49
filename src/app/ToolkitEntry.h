#pragma once

// How the program hands its command line to wxWidgets. GTK takes its own
// options out of main's arguments; on Windows those are in the ANSI code
// page, so the toolkit reads the process's UTF-16 command line itself, as a
// WinMain would, and a folder named in any script reaches the dialog whole.
// ToolkitEntry_posix.cpp and ToolkitEntry_win32.cpp are the two halves.
namespace app_platform {

// Runs the application object to its end (wxEntry); its exit status.
int RunToolkit(int argc, char** argv);

// Starts the toolkit without running its loop (wxEntryStart), for a program
// that drives the windows itself; false without a display.
bool StartToolkit(int argc, char** argv);

}  // namespace app_platform
