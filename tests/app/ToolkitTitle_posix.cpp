// The title as GTK shows it (the GTK build's half of ToolkitTitle).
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
