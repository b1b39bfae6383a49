#include "run/IconFileRead.h"

#include <cerrno>

#include "common/TextFile.h"

namespace tilora {

namespace {
// Only the low 32 bits of a size fit the format's fields; anything larger is
// no icon file we can take.
constexpr int64_t kLargestFile = 0xFFFFFFFFLL;
}  // namespace

IconReason ReadIconFile(const std::string& path, CByteBuffer& bytes) { return ReadIconFile(path, bytes, {}); }

IconReason ReadIconFile(const std::string& path, CByteBuffer& bytes, const std::function<bool(size_t)>& room) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::OpenExisting, false)) {
        return file.LastError() == EISDIR ? IconReason::Folder : IconReason::Unreadable;
    }
    const int64_t fullSize = file.GetFullSize();
    if (fullSize < 0) {
        return IconReason::Unreadable;
    }
    if (fullSize == 0) {
        return IconReason::NotAnIcon;
    }
    if (fullSize > kLargestFile) {
        return IconReason::TooLarge;
    }
    const uint32_t size = static_cast<uint32_t>(fullSize);
    if (room && !room(size)) {
        return IconReason::Unreadable;
    }
    if (!bytes.SetSize(size) || bytes.Data() == nullptr) {
        return IconReason::NoMemory;
    }
    uint32_t got = 0;
    // A file that shrank since its size was taken leaves bytes unread: refuse
    // it rather than look at them.
    if (!file.Read(bytes.Data(), size, &got) || got != size) {
        return IconReason::Unreadable;
    }
    return IconReason::Usable;
}

}  // namespace tilora
