#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "settings/SettingsFormat.h"

namespace tilora {

// Where a line read starts and where the next one begins.
struct LinePositions {
    size_t start = 0;
    size_t end = 0;
};

// The settings text, as bytes in memory: a section line "{name}", then key
// lines "[key]value" up to a "<LIST>" line. Edits change the bytes of the
// line they concern and nothing else, so every other byte of the user's file
// stays as it was. A NUL is an ordinary byte. The file is read and written
// whole elsewhere (CSectionFile).
class CSectionText {
public:
    // A line is read as at most kLongestLine characters; a key line written,
    // with its CR LF, is no longer than that either.
    static constexpr size_t kLongestLine = settings_text::kLongestLine;
    static constexpr size_t kNotFound = std::string::npos;

    CSectionText() = default;
    explicit CSectionText(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }

    // Where the line after sectionLine ("{name}") starts, or kNotFound.
    size_t FindSection(const std::string& sectionLine) const;
    // Reads the line that starts at `at` and moves `at` to the next one;
    // false when not a byte was left. positions, when given, gets where the
    // line started and where it ended.
    bool ReadLine(size_t& at, std::string& line, LinePositions* positions) const;
    // Puts text in place of the bytes start..end; false (and nothing
    // changed) for a range outside the text. Text put at the very end of a
    // text whose last line has no CR LF starts a line of its own.
    bool ReplaceRange(size_t start, size_t end, const std::string& text);
    // Adds the section with its markers and no key after everything else.
    void AppendSection(const std::string& sectionLine);

    int ReadString(const char* section, const char* key, std::string& value) const;
    int ReadInt(const char* section, const char* key, int& value) const;
    // Replaces the key's line, or with create set adds it before "<LIST>";
    // value may be null for the tag alone. 0 when nothing was written.
    int WriteKey(const char* section, const char* key, const char* value, int create);

private:
    enum class ScanStop { EndOfText, List, Key };

    ScanStop ScanKeyLines(size_t& at, const std::string& tag, std::string& line, LinePositions& positions) const;

    std::string m_bytes;
};

}  // namespace tilora
