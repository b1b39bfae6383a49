#pragma once

#include <cstddef>


namespace tilora {

// An owned block of raw bytes. Allocation failure is a state (null, size 0),
// not an exception, so callers can refuse a file they cannot hold.
class CByteBuffer {
public:
    CByteBuffer() = default;
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    ~CByteBuffer();

    // A new, uncleared block only when size differs from the present one;
    // gives 1 when the buffer now has that size.
    int SetSize(size_t size);
    // The same, every byte 0: a large block then comes from the system
    // already cleared, its pages zeroed as they are first written.
    int SetSizeCleared(size_t size);
    void Free();

    unsigned char* Data() { return m_data; }
    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace tilora
