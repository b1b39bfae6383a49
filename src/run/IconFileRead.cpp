#include "run/IconFileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

#include "common/TextFile.h"
#include "sheet/layout/IcoFormat.h"

namespace tilora {

namespace {
// Only the low 32 bits of a size fit the format's fields; anything larger is
// no icon file we can take.
constexpr int64_t kLargestFile = 0xFFFFFFFFLL;
// A file up to this size is read whole at once: its header and directory
// would cost about as much to read on their own. A larger one shows its
// header and directory first, so that what fails them costs no more.
constexpr int64_t kReadWholeUpTo = 64 * 1024;

// Reads the header and the directory, as far as the file holds it, into head
// and checks them as the survey does on the whole file.
IconReason ReadHead(CTextFile& file, int64_t fullSize, CByteBuffer& head) {
    uint8_t header[ico::Header::kBytes];
    uint32_t got = 0;
    if (!file.Read(header, sizeof header, &got) || got != sizeof header) {
        return IconReason::Unreadable;  // shrank since its size was taken
    }
    if (!ico::IsIconHeader(header)) {
        return IconReason::NotAnIcon;
    }
    // At most 6 + 16 × 65535 bytes, whatever the file's size.
    const auto end = static_cast<uint32_t>(std::min<uint64_t>(ico::DirectoryEnd(header), static_cast<uint64_t>(fullSize)));
    if (!head.SetSize(end) || head.Data() == nullptr) {
        return IconReason::NoMemory;
    }
    std::memcpy(head.Data(), header, sizeof header);
    const uint32_t rest = end - static_cast<uint32_t>(sizeof header);
    if (!file.Read(head.Data() + sizeof header, rest, &got) || got != rest) {
        return IconReason::Unreadable;
    }
    return ico::CheckDirectory(std::span<const uint8_t>(head.Data(), head.Size()), static_cast<uint64_t>(fullSize));
}

}  // namespace

IconReason ReadIconFile(const std::string& path, CByteBuffer& bytes) { return ReadIconFile(path, bytes, {}); }

IconReason ReadIconFile(const std::string& path, CByteBuffer& bytes, const std::function<bool(size_t)>& room) {
    return ReadSourceFile(path, FileSource().Row(), bytes, room);
}

IconReason ReadSourceFile(const std::string& path, const FileSourceRow& source, CByteBuffer& bytes,
                          const std::function<bool(size_t)>& room) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::OpenExisting, false)) {
        return file.LastError() == EISDIR ? IconReason::Folder : IconReason::Unreadable;
    }
    const int64_t fullSize = file.GetFullSize();
    if (fullSize < 0) {
        return IconReason::Unreadable;
    }
    if (fullSize == 0) {
        if (source.whenEmpty == IconReason::Usable) {
            bytes.Free();
        }
        return source.whenEmpty;
    }
    CByteBuffer head;
    if (fullSize > kReadWholeUpTo && source.iconHeadFirst) {
        const IconReason checked = ReadHead(file, fullSize, head);
        if (checked != IconReason::Usable) {
            return checked;
        }
    }
    if (static_cast<uint64_t>(fullSize) > std::min<uint64_t>(source.largestFile, kLargestFile)) {
        return source.overLargest;
    }
    const uint32_t size = static_cast<uint32_t>(fullSize);
    if (room && !room(size)) {
        return IconReason::Unreadable;
    }
    if (!bytes.SetSize(size) || bytes.Data() == nullptr) {
        return IconReason::NoMemory;
    }
    // The head is read once: the rest follows it.
    const uint32_t start = static_cast<uint32_t>(head.Size());
    if (start > 0) {
        std::memcpy(bytes.Data(), head.Data(), start);
    }
    uint32_t got = 0;
    // A file that shrank since its size was taken leaves bytes unread: refuse
    // it rather than look at them.
    if (!file.Read(bytes.Data() + start, size - start, &got) || got != size - start) {
        return IconReason::Unreadable;
    }
    return IconReason::Usable;
}

}  // namespace tilora
