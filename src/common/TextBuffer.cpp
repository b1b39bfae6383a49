/*
 * Keeps a text in an owned block that is never null. The copying constructors first delegate to
 * the default one, so Assign, which alone replaces the block, has a valid capacity to compare
 * with.
 */
#include "common/TextBuffer.h"

#include <cstring>

namespace tilora {

namespace {
constexpr int kInitialCapacity = 100;
constexpr int kSlack = 100;
constexpr int kShrinkMargin = 200;
}

CTextBuffer::CTextBuffer() : m_text(new char[kInitialCapacity]), m_length(0), m_capacity(kInitialCapacity) {
    m_text[0] = '\0';
}

CTextBuffer::CTextBuffer(const char* text) : CTextBuffer() { Assign(text); }

CTextBuffer::CTextBuffer(const CTextBuffer& other) : CTextBuffer() { Assign(other.m_text, other.m_length); }

CTextBuffer& CTextBuffer::operator=(const CTextBuffer& other) {
    if (this != &other) {
        Assign(other.m_text, other.m_length);
    }
    return *this;
}

CTextBuffer::~CTextBuffer() { delete[] m_text; }

int CTextBuffer::Assign(const char* text, int count) {
    if (text == nullptr) {
        text = "";
        count = 0;
    }
    // The text must end in a NUL even when a count is given, as the count is checked against its
    // full length.
    const size_t whole = std::strlen(text);
    if (count < 0 || static_cast<size_t>(count) > whole) {
        count = static_cast<int>(whole);
    }
    // With a capacity of 100, 99 characters fit beside the NUL and 100 move to a block of 200; a
    // capacity of 400 is kept at 200 characters and replaced at 199.
    if (count >= m_capacity || count < m_capacity - kShrinkMargin) {
        // The source may lie inside our own block: copy before freeing it.
        char* block = new char[static_cast<size_t>(count) + kSlack];
        std::memcpy(block, text, static_cast<size_t>(count));
        block[count] = '\0';
        delete[] m_text;
        m_text = block;
        m_capacity = count + kSlack;
    } else {
        std::memmove(m_text, text, static_cast<size_t>(count));
        m_text[count] = '\0';
    }
    m_length = count;
    return 1;
}

}  // namespace tilora
