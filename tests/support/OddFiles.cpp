#include "support/OddFiles.h"

#include <filesystem>

// What every platform shares; the odd files themselves are made in
// OddFiles_<platform>.cpp.
namespace tilora {

std::map<std::string, Bytes> SnapshotFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, Bytes> files;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) {
            files[it->path().string()] = ReadBytes(it->path().string());
        }
    }
    return files;
}

}  // namespace tilora
