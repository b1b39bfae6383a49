#include "common/TextFile.h"

#include <cerrno>

// The parts of the file object every platform shares; the calls to the
// system are in TextFile_<platform>.cpp.
namespace tilora {

int CTextFile::Read(void* buffer, uint32_t count, uint32_t* bytesRead) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    if (m_handle == kNoHandle || (buffer == nullptr && count > 0)) {
        return 0;
    }
    // One logical read: the system may hand a large request over in parts.
    uint32_t done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        const int64_t got = ReadSome(out + done, count - done);
        if (got < 0) {
            return 0;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    if (bytesRead != nullptr) {
        *bytesRead = done;
    }
    return 1;
}

int CTextFile::Write(const void* buffer, int count) {
    if (count <= 0) {
        return 1;
    }
    if (m_handle == kNoHandle || buffer == nullptr) {
        m_error = EBADF;
        return 0;
    }
    const auto* in = static_cast<const unsigned char*>(buffer);
    while (count > 0) {
        const int piece = count > kWritePiece ? kWritePiece : count;
        if (!WritePiece(in, piece)) {
            return 0;
        }
        in += piece;
        count -= piece;
    }
    return 1;
}

uint32_t CTextFile::GetSize() const {
    const int64_t size = GetFullSize();
    return size < 0 ? 0 : static_cast<uint32_t>(size);
}

}  // namespace tilora
