/*
 * Holds one malloc or calloc block together with its size, releasing the old block before asking
 * for another.
 */
#include "common/ByteBuffer.h"

#include <cstdlib>

namespace tilora {

CByteBuffer::~CByteBuffer() { Free(); }

int CByteBuffer::SetSize(size_t size) {
    if (size == m_size) {
        return 1;
    }
    // Freed first, so old bytes are never carried over and a failed allocation leaves the buffer
    // empty.
    Free();
    if (size == 0) {
        return 1;
    }
    m_data = static_cast<unsigned char*>(std::malloc(size));
    if (m_data == nullptr) {
        return 0;
    }
    m_size = size;
    return 1;
}

int CByteBuffer::SetSizeCleared(size_t size) {
    Free();
    if (size == 0) {
        return 1;
    }
    m_data = static_cast<unsigned char*>(std::calloc(size, 1));
    if (m_data == nullptr) {
        return 0;
    }
    m_size = size;
    return 1;
}

void CByteBuffer::Free() {
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
}

}  // namespace tilora
