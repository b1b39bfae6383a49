// The GTK build's half of TopWindow.h.
#include "TopWindow.h"

#include <dlfcn.h>

#include <wx/dialog.h>

namespace app_platform {

bool CreateMainWindow(wxDialog& window, const wxString& title, const wxPoint& at, const wxSize& size, long style) {
    // wxDialog::Create on GTK adds the dialog mark (wxTOPLEVEL_EX_DIALOG, which
    // becomes _NET_WM_WINDOW_TYPE_DIALOG) and Tab traversal to what a frame's
    // creation does. The window is made as a frame is, with the traversal, and
    // stays a wxDialog for everything else.
    return window.wxTopLevelWindow::Create(nullptr, wxID_ANY, title, at, size, style | wxTAB_TRAVERSAL);
}

void BringToFront(wxTopLevelWindow& window) {
    // GTK raises a window without focusing it only through its GdkWindow.
    // The two calls are looked up in the GTK library wx has loaded: GTK's
    // headers are not needed for them.
    using WindowOf = void* (*)(void* widget);
    using Raise = void (*)(void* window);
    static const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto raise = reinterpret_cast<Raise>(dlsym(RTLD_DEFAULT, "gdk_window_raise"));
    if (windowOf == nullptr || raise == nullptr || window.GetHandle() == nullptr) {
        return;
    }
    if (void* shown = windowOf(window.GetHandle())) {
        raise(shown);
    }
}

}  // namespace app_platform
