#include "settings/SectionFile.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "common/ByteBuffer.h"
#include "common/ParseInt.h"

namespace tilora {

namespace {

// Positions are ints; a file too large for them is treated as unreadable.
constexpr int64_t kLargestFile = INT_MAX - 1;

using settings_text::kLineEnd;
using settings_text::kLineEndBytes;
using settings_text::kListMarker;
constexpr size_t kListMarkerLength = sizeof(kListMarker) - 1;

constexpr int64_t kNotFound = -1;

// Looks for sectionLine in text the way the file's format defines a section
// line; gives the offset just past the found line (its CR LF included), or
// kNotFound.
int64_t SearchSection(const char* text, const char* sectionLine) {
    const size_t wanted = std::strlen(sectionLine);
    const char* from = text;
    for (;;) {
        const char* brace = std::strchr(from, settings_text::kSectionOpen);
        if (brace == nullptr) {
            return kNotFound;
        }
        const char* lineEnd = std::strstr(brace, kLineEnd);
        const char* candidateEnd = lineEnd != nullptr ? lineEnd : brace + std::strlen(brace);
        // A bare "{" at a line end closes the search: the format's end mark.
        if (candidateEnd - brace == 1) {
            return kNotFound;
        }
        const char* trimmed = candidateEnd;
        while (trimmed > brace && trimmed[-1] == ' ') {
            --trimmed;
        }
        if (static_cast<size_t>(trimmed - brace) == wanted && std::memcmp(brace, sectionLine, wanted) == 0) {
            // Without a line end the candidate ran to the end of the searched
            // text, which is where the next line starts.
            return (lineEnd != nullptr ? lineEnd + kLineEndBytes : candidateEnd) - text;
        }
        if (lineEnd == nullptr) {
            return kNotFound;
        }
        from = lineEnd + kLineEndBytes;
    }
}

std::string Wrapped(char open, const char* name, char close) {
    std::string text(1, open);
    text += name == nullptr ? "" : name;
    text += close;
    return text;
}

}  // namespace

CSectionFile::~CSectionFile() { m_file.Close(); }

int CSectionFile::FindSection(const char* sectionLine) {
    if (!m_file.IsOpen() || sectionLine == nullptr) {
        return 0;
    }
    const int64_t size = m_file.GetFullSize();
    CByteBuffer text;
    if (size <= 0 || size > kLargestFile || !text.SetSize(static_cast<size_t>(size) + 1)) {
        return 0;
    }
    const int back = Position();
    uint32_t got = 0;
    if (!m_file.Seek(0, SeekFrom::Begin) || !m_file.Read(text.Data(), static_cast<uint32_t>(size), &got)) {
        m_file.Seek(back, SeekFrom::Begin);
        return 0;
    }
    // A NUL in the file ends the searched text, as it would any C text.
    text.Data()[got] = '\0';
    const int64_t next = SearchSection(reinterpret_cast<const char*>(text.Data()), sectionLine);
    if (next == kNotFound) {
        m_file.Seek(back, SeekFrom::Begin);
        return 0;
    }
    m_file.Seek(static_cast<int32_t>(next), SeekFrom::Begin);
    return 1;
}

int CSectionFile::ReadByte(char& byte) {
    uint32_t got = 0;
    return m_file.Read(&byte, 1, &got) && got == 1 ? 1 : 0;
}

int CSectionFile::Position() const {
    const int64_t at = m_file.Tell();
    if (at < 0) {
        return 0;
    }
    return at > INT_MAX ? INT_MAX : static_cast<int>(at);
}

int CSectionFile::ReadLine(char (&line)[kLineBuffer], LinePositions* positions) {
    if (positions != nullptr) {
        positions->start = Position();
    }
    int length = 0;
    int any = 0;
    // Characters past the buffer are read and dropped, so the line still ends
    // where the file's line ends and a replacement takes the whole of it.
    const auto keep = [&](char c) {
        if (length < kLineBuffer - 1) {
            line[length++] = c;
        }
    };
    char c = 0;
    while (ReadByte(c)) {
        any = 1;
        if (c != '\r') {
            keep(c);
            continue;
        }
        char next = 0;
        if (ReadByte(next)) {
            if (next == '\n') {
                break;
            }
            m_file.Seek(-1, SeekFrom::Current);  // that byte begins the next line
        }
        keep('\r');
        break;
    }
    line[length] = '\0';
    if (positions != nullptr) {
        positions->end = Position();
    }
    return any;
}

void CSectionFile::WriteLine(const char* text) {
    // A failed piece only ends that text; the line end is still attempted.
    if (text != nullptr) {
        m_file.Write(text, static_cast<int>(std::strlen(text)));
    }
    m_file.Write(kLineEnd, kLineEndBytes);
}

int CSectionFile::EndLastLine(int size) {
    // A LF alone is an ordinary character, so only a closing CR LF counts as a
    // line end here; otherwise the new line would join the last one and never
    // be found again.
    char last[2] = {0, 0};
    const int count = size >= 2 ? 2 : 1;
    uint32_t got = 0;
    if (!m_file.Seek(size - count, SeekFrom::Begin) || !m_file.Read(last, static_cast<uint32_t>(count), &got) ||
        got != static_cast<uint32_t>(count)) {
        return size;
    }
    if (count == 2 && last[0] == '\r' && last[1] == '\n') {
        return size;
    }
    m_file.Seek(size, SeekFrom::Begin);
    m_file.Write(kLineEnd, kLineEndBytes);
    return Position();
}

int CSectionFile::ReplaceRange(int start, int end, const char* text) {
    if (!m_file.IsOpen()) {
        return 0;
    }
    const int64_t size = m_file.GetFullSize();
    if (size < 0 || size > kLargestFile || start < 0 || start > end || end > size) {
        return 0;
    }
    // The tail is held whole before anything is written: if it cannot be,
    // the file stays as it is rather than lose it.
    const size_t tailSize = static_cast<size_t>(size - end);
    CByteBuffer tail;
    if (tailSize > 0) {
        uint32_t got = 0;
        if (!tail.SetSize(tailSize) || !m_file.Seek(end, SeekFrom::Begin) ||
            !m_file.Read(tail.Data(), static_cast<uint32_t>(tailSize), &got) || got != tailSize) {
            return 0;
        }
    }
    if (start == end && start != 0 && start == size) {
        start = EndLastLine(start);
    }
    if (!m_file.Seek(start, SeekFrom::Begin)) {
        return 0;
    }
    // Each text is written on its own: a failure ends that text only.
    if (text != nullptr) {
        m_file.Write(text, static_cast<int>(std::strlen(text)));
    }
    m_file.Write(tail.Data(), static_cast<int>(tailSize));
    m_file.Truncate();
    return 1;
}

CSectionFile::ScanStop CSectionFile::ScanKeyLines(const std::string& tag, char (&line)[kLineBuffer],
                                                  LinePositions& positions) {
    while (ReadLine(line, &positions)) {
        if (std::strncmp(line, kListMarker, kListMarkerLength) == 0) {
            return ScanStop::List;
        }
        if (std::strncmp(line, tag.c_str(), tag.size()) == 0) {
            return ScanStop::Key;
        }
    }
    return ScanStop::EndOfFile;
}

int CSectionFile::ReadString(const char* section, const char* key, std::string& value) {
    if (!FindSection(Wrapped(settings_text::kSectionOpen, section, settings_text::kSectionClose).c_str())) {
        return 0;
    }
    const std::string tag = Wrapped(settings_text::kKeyOpen, key, settings_text::kKeyClose);
    char line[kLineBuffer];
    LinePositions positions;
    if (ScanKeyLines(tag, line, positions) != ScanStop::Key) {
        return 0;
    }
    value.assign(line + tag.size());
    return 1;
}

int CSectionFile::ReadInt(const char* section, const char* key, int& value) {
    std::string text;
    if (!ReadString(section, key, text)) {
        return 0;
    }
    value = ParseInt(text.c_str());
    return 1;
}

int CSectionFile::WriteKey(const char* section, const char* key, const char* value, int create) {
    const std::string tag = Wrapped(settings_text::kKeyOpen, key, settings_text::kKeyClose);
    std::string newLine = tag + (value == nullptr ? "" : value) + kLineEnd;
    // A line that could not be read back whole, or whose CR would split it
    // into two lines, is not written: the key keeps what it had.
    if (newLine.size() > static_cast<size_t>(kLineBuffer - 1) ||
        (value != nullptr && std::strchr(value, '\r') != nullptr)) {
        return 0;
    }
    if (!FindSection(Wrapped(settings_text::kSectionOpen, section, settings_text::kSectionClose).c_str())) {
        return 0;
    }
    char line[kLineBuffer];
    LinePositions positions;
    const ScanStop stop = ScanKeyLines(tag, line, positions);
    if (stop == ScanStop::Key) {
        return ReplaceRange(positions.start, positions.end, newLine.c_str());
    }
    if (!create) {
        return 0;
    }
    return ReplaceRange(positions.start, positions.start, newLine.c_str());
}

}  // namespace tilora
