/*
 * Puts a FileFault into words, going by the kind of file first; the error number counts only for a
 * regular file.
 */
#include "settings/SettingsTexts.h"

#include <cerrno>
#include <cstring>

namespace tilora {

namespace SettingsText {

std::string Cause(const FileFault& fault) {
    switch (fault.kind) {
    case FileKind::Missing:
        return std::string();
    case FileKind::Folder:
        return std::strerror(EISDIR);
    case FileKind::Device:
        return "Is a device, not a file";
    case FileKind::Pipe:
        return "Is a FIFO, not a file";
    case FileKind::Other:
        return "Not a regular file";
    case FileKind::Regular:
        break;
    }
    // An error of 0 means there is no cause to tell, so the text is empty instead of what strerror
    // says for 0.
    return fault.error != 0 ? std::strerror(fault.error) : std::string();
}

}  // namespace SettingsText

}  // namespace tilora
