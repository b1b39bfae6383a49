/*
 * Keeps the file in a vector, an append being a placement at its present size.
 */
#include "common/ByteSink.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace tilora {

int CMemorySink::Write(const void* data, size_t size) { return WriteAt(m_bytes.size(), data, size); }

int CMemorySink::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (m_error != 0) {
        return m_error;
    }
    // Subtracted, since offset + size could wrap round to a small end and pass.
    if (offset > SIZE_MAX - size) {
        return m_error = EFBIG;
    }
    try {
        if (m_bytes.size() < offset + size) {
            m_bytes.resize(static_cast<size_t>(offset + size));
        }
    } catch (const std::bad_alloc&) {
        return m_error = ENOMEM;
    }
    // An empty write may bring null data, which memcpy must not get; past the end it has still
    // zero-filled up to offset.
    if (size > 0) {
        std::memcpy(m_bytes.data() + offset, data, size);
    }
    return 0;
}

}  // namespace tilora
