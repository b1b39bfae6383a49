/*
 * Treats one leading slash as the root, even in "//a".
 */
#include "AppPlatform.h"

namespace app_platform {

size_t RootLength(const std::string& path) {
    return !path.empty() && path[0] == '/' ? 1 : 0;
}

void AttachParentConsole() {}

}  // namespace app_platform
