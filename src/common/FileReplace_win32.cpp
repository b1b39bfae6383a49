#include "common/FileReplace.h"

#include "common/TextFile.h"

// First cut: written in place, as before; the Win32 replacement comes with
// the writer's own change.
namespace tilora {

int ReplaceFileWith(const std::string& path, const void* data, size_t size) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true) ||
        !file.Write(data, static_cast<int>(size))) {
        return file.LastError();
    }
    return 0;
}

}  // namespace tilora
