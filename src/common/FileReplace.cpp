#include "common/FileReplace.h"

#include "common/TextFile.h"

// The parts of replacing a file every platform shares; the system calls are
// in FileReplace_<platform>.cpp.
namespace tilora {

int WriteInPlaceAsBefore(const std::string& path, const void* data, size_t size) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true) ||
        !file.Write(data, static_cast<int>(size))) {
        return file.LastError();
    }
    return 0;
}

}  // namespace tilora
