// The GTK build's half of ToolkitEntry.h: main's arguments as they are.
#include "ToolkitEntry.h"

#include <wx/init.h>

namespace app_platform {

int RunToolkit(int argc, char** argv) {
    return wxEntry(argc, argv);
}

bool StartToolkit(int argc, char** argv) {
    return wxEntryStart(argc, argv);
}

}  // namespace app_platform
