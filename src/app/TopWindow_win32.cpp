// The Windows build's half of TopWindow.h: a dialog without an owner is
// already a window of its own there, raised by a click like any other.
#include "TopWindow.h"

#include <wx/dialog.h>
#include <wx/msw/wrapwin.h>  // windows.h as wx needs it

namespace app_platform {

bool CreateMainWindow(wxDialog& window, const wxString& title, const wxPoint& at, const wxSize& size, long style) {
    return window.Create(nullptr, wxID_ANY, title, at, size, style);
}

void BringToFront(wxTopLevelWindow& window) {
    // BringWindowToTop (wx's Raise) would activate it as well.
    ::SetWindowPos(static_cast<HWND>(window.GetHandle()), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace app_platform
