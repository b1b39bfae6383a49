// The GTK build's half of what differs by toolkit in the GUI suite.
#include <dlfcn.h>

#include "GuiTestSupport.h"

std::string ToolkitTitle(wxWindow* window) {
    // Looked up, not linked: GTK's headers are not needed for one call.
    using GetTitle = const char* (*)(void*);
    static const auto getTitle = reinterpret_cast<GetTitle>(dlsym(RTLD_DEFAULT, "gtk_window_get_title"));
    if (!getTitle || !window->GetHandle()) {
        return "(no toolkit window)";
    }
    const char* title = getTitle(window->GetHandle());
    return title ? title : "";
}

std::string ChooserTitle(wxDialog* chooser) {
    return ToolkitTitle(chooser);
}

bool ChoosersAreToolkitWindows() {
    return true;
}

std::string RootFolder() {
    return "/";
}
