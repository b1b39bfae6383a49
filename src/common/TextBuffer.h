#pragma once

#include <string>

namespace tilora {

// A NUL-terminated text in an owned block. The block only moves when the text
// outgrows it or shrinks far below it, so repeated assignments of similar
// lengths reuse one block.
class CTextBuffer {
public:
    CTextBuffer();
    explicit CTextBuffer(const char* text);
    CTextBuffer(const CTextBuffer& other);
    CTextBuffer& operator=(const CTextBuffer& other);
    ~CTextBuffer();

    // Holds the first count characters of text; a negative count or one past
    // the text's end takes the whole text, a null text the empty text.
    int Assign(const char* text, int count = -1);
    int Assign(const std::string& text) { return Assign(text.c_str(), -1); }

    const char* Text() const { return m_text; }
    int Length() const { return m_length; }
    int Capacity() const { return m_capacity; }
    bool IsEmpty() const { return m_length == 0; }
    std::string Str() const { return std::string(m_text, static_cast<size_t>(m_length)); }

private:
    char* m_text;
    int m_length;
    int m_capacity;
};

}  // namespace tilora
