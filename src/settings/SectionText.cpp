#include "settings/SectionText.h"

#include <cstring>
#include <string_view>

#include "common/ParseInt.h"

namespace tilora {

namespace {

using settings_text::kLineEnd;
using settings_text::kLineEndBytes;
using settings_text::kListMarker;

std::string Wrapped(char open, const char* name, char close) {
    std::string text(1, open);
    text += name == nullptr ? "" : name;
    text += close;
    return text;
}

std::string SectionLine(const char* section) {
    return Wrapped(settings_text::kSectionOpen, section, settings_text::kSectionClose);
}

bool StartsWith(const std::string& line, std::string_view start) {
    return line.size() >= start.size() && std::memcmp(line.data(), start.data(), start.size()) == 0;
}

}  // namespace

size_t CSectionText::FindSection(const std::string& sectionLine) const {
    const std::string_view text(m_bytes);
    for (size_t from = 0;;) {
        const size_t brace = text.find(settings_text::kSectionOpen, from);
        if (brace == std::string_view::npos) {
            return kNotFound;
        }
        const size_t lineEnd = text.find(kLineEnd, brace);
        const size_t candidateEnd = lineEnd != std::string_view::npos ? lineEnd : text.size();
        // A bare "{" at a line end closes the search: the format's end mark.
        if (candidateEnd - brace == 1) {
            return kNotFound;
        }
        size_t trimmed = candidateEnd;
        while (trimmed > brace && text[trimmed - 1] == ' ') {
            --trimmed;
        }
        if (text.substr(brace, trimmed - brace) == sectionLine) {
            // Without a line end the candidate ran to the end of the text,
            // which is where the next line starts.
            return lineEnd != std::string_view::npos ? lineEnd + kLineEndBytes : candidateEnd;
        }
        if (lineEnd == std::string_view::npos) {
            return kNotFound;
        }
        from = lineEnd + kLineEndBytes;
    }
}

bool CSectionText::ReadLine(size_t& at, std::string& line, LinePositions* positions) const {
    if (positions != nullptr) {
        positions->start = at;
    }
    const size_t begin = at < m_bytes.size() ? at : m_bytes.size();
    // A CR ends the line; with a LF after it, the LF is part of the end. A LF
    // alone is an ordinary character.
    const size_t cr = m_bytes.find('\r', begin);
    const size_t stop = cr == std::string::npos ? m_bytes.size() : cr;
    // Characters past the longest line are dropped, so the line still ends
    // where the text's line ends and a replacement takes the whole of it.
    line.assign(m_bytes, begin, stop - begin < kLongestLine ? stop - begin : kLongestLine);
    at = stop;
    if (cr != std::string::npos) {
        ++at;
        if (at < m_bytes.size() && m_bytes[at] == '\n') {
            ++at;
        } else if (line.size() < kLongestLine) {
            line += '\r';  // a lone CR stays part of what is read
        }
    }
    if (positions != nullptr) {
        positions->end = at;
    }
    return at > begin;
}

bool CSectionText::ReplaceRange(size_t start, size_t end, const std::string& text) {
    if (start > end || end > m_bytes.size()) {
        return false;
    }
    // A LF alone is an ordinary character, so only a closing CR LF counts as
    // a line end here; otherwise the new line would join the last one and
    // never be found again.
    if (start == end && start != 0 && start == m_bytes.size() &&
        !(m_bytes.size() >= kLineEndBytes && m_bytes.compare(m_bytes.size() - kLineEndBytes, kLineEndBytes, kLineEnd) == 0)) {
        m_bytes += kLineEnd;
        start = end = m_bytes.size();
    }
    m_bytes.replace(start, end - start, text);
    return true;
}

void CSectionText::AppendSection(const std::string& sectionLine) {
    // Two empty lines first also end a last line that had no line end.
    using namespace settings_text;
    m_bytes.append(kLineEnd).append(kLineEnd).append(sectionLine).append(kLineEnd);
    m_bytes.append(kKeyMarker).append(kLineEnd).append(kListMarker).append(kLineEnd);
}

CSectionText::ScanStop CSectionText::ScanKeyLines(size_t& at, const std::string& tag, std::string& line,
                                                  LinePositions& positions) const {
    while (ReadLine(at, line, &positions)) {
        if (StartsWith(line, kListMarker)) {
            return ScanStop::List;
        }
        if (StartsWith(line, tag)) {
            return ScanStop::Key;
        }
    }
    return ScanStop::EndOfText;
}

int CSectionText::ReadString(const char* section, const char* key, std::string& value) const {
    size_t at = FindSection(SectionLine(section));
    if (at == kNotFound) {
        return 0;
    }
    const std::string tag = Wrapped(settings_text::kKeyOpen, key, settings_text::kKeyClose);
    std::string line;
    LinePositions positions;
    if (ScanKeyLines(at, tag, line, positions) != ScanStop::Key) {
        return 0;
    }
    value.assign(line, tag.size());
    return 1;
}

int CSectionText::ReadInt(const char* section, const char* key, int& value) const {
    std::string text;
    if (!ReadString(section, key, text)) {
        return 0;
    }
    value = ParseInt(text.c_str());
    return 1;
}

int CSectionText::WriteKey(const char* section, const char* key, const char* value, int create) {
    const std::string tag = Wrapped(settings_text::kKeyOpen, key, settings_text::kKeyClose);
    const std::string newLine = tag + (value == nullptr ? "" : value) + kLineEnd;
    // A line that could not be read back whole, or whose CR would split it
    // into two lines, is not written: the key keeps what it had.
    if (newLine.size() > kLongestLine || (value != nullptr && std::strchr(value, '\r') != nullptr)) {
        return 0;
    }
    size_t at = FindSection(SectionLine(section));
    if (at == kNotFound) {
        return 0;
    }
    std::string line;
    LinePositions positions;
    const ScanStop stop = ScanKeyLines(at, tag, line, positions);
    if (stop == ScanStop::Key) {
        return ReplaceRange(positions.start, positions.end, newLine) ? 1 : 0;
    }
    if (!create) {
        return 0;
    }
    return ReplaceRange(positions.start, positions.start, newLine) ? 1 : 0;
}

}  // namespace tilora
