#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilora {

// Where a file's bytes go as they are made: the temporary file of a
// replacement (CFileReplacement), or memory (CMemorySink) in tests and for
// callers that want the bytes themselves. An encoder that knows where each
// piece belongs (a bottom-up BMP) places it; one that makes its bytes in
// order appends them.
class CByteSink {
public:
    virtual ~CByteSink() = default;
    // Appends size bytes after the last byte of the file so far. 0, or the
    // error number (errno) of the first failure, which sticks.
    virtual int Write(const void* data, size_t size) = 0;
    // Writes size bytes at offset from the file's start, also past its end
    // (what lies between is written later). 0 or errno, as Write.
    virtual int WriteAt(uint64_t offset, const void* data, size_t size) = 0;
};

// The bytes kept in memory.
class CMemorySink final : public CByteSink {
public:
    int Write(const void* data, size_t size) override;
    int WriteAt(uint64_t offset, const void* data, size_t size) override;
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    int m_error = 0;
};

}  // namespace tilora
