// The Windows half of ToolkitEntry.h: wx reads GetCommandLineW itself, and
// learns the module's instance, which its window classes are registered with.
#include "ToolkitEntry.h"

#include <wx/init.h>
#include <wx/msw/wrapwin.h>  // windows.h as wx needs it

namespace app_platform {

int RunToolkit(int, char**) {
    return wxEntry(::GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
}

bool StartToolkit(int, char**) {
    return wxEntryStart(::GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace app_platform
