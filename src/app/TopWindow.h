#pragma once

class wxDialog;
class wxPoint;
class wxSize;
class wxString;
class wxTopLevelWindow;

// How the program's windows stand towards the window manager, which differs
// by toolkit: TopWindow_posix.cpp (GTK) and TopWindow_win32.cpp.
namespace app_platform {

// Creates window as the program's main window: a normal top-level window,
// which a click brings to the front and sends the others behind. wxGTK
// marks every wxDialog a dialog to the window manager, and a dialog that
// belongs to no window is kept above all of the program's other windows
// (openbox does so): the sheet preview and the help viewer opened under it
// and could not be raised.
bool CreateMainWindow(wxDialog& window, const wxString& title, const wxPoint& at, const wxSize& size, long style);

// Brings a shown window to the front of the others without giving it the
// keyboard, which stays where it is (wx's Raise also activates the window).
void BringToFront(wxTopLevelWindow& window);

}  // namespace app_platform
