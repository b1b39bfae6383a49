#include "Diagnostics.h"

#include <cerrno>
#include <dirent.h>

int FolderError(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return errno != 0 ? errno : EIO;
    }
    errno = 0;
    // A folder that opens may still refuse its listing.
    const int error = ::readdir(dir) == nullptr ? errno : 0;
    ::closedir(dir);
    return error;
}
