#pragma once

#include <string>

#include "common/TextFile.h"
#include "settings/SettingsFormat.h"

namespace tilora {

// Where a line read from the file starts and where the next one begins.
struct LinePositions {
    int start = 0;
    int end = 0;
};

// The settings text file, edited in place on disk: a section line "{name}",
// then key lines "[key]value" up to a "<LIST>" line. No copy of the file is
// kept between calls, so every call sees what the one before it wrote.
// The owner opens and closes File().
class CSectionFile {
public:
    // A line read holds at most kLineBuffer - 1 characters; a key line written,
    // with its CR LF, no more than that either.
    static constexpr int kLineBuffer = static_cast<int>(settings_text::kLineBuffer);

    CSectionFile() = default;
    CSectionFile(const CSectionFile&) = delete;
    CSectionFile& operator=(const CSectionFile&) = delete;
    virtual ~CSectionFile();

    CTextFile& File() { return m_file; }

    // Gives 1 and leaves the position at the line after sectionLine ("{name}"),
    // or 0 and puts the position back.
    int FindSection(const char* sectionLine);
    // Reads one line from the position; 0 when not a byte was left.
    // positions, when given, gets where the line starts and where it ends.
    int ReadLine(char (&line)[kLineBuffer], LinePositions* positions);
    void WriteLine(const char* text);
    // Puts text in place of the bytes start..end; gives 0 when nothing could be
    // written (a range outside the file, or a tail that could not be held).
    int ReplaceRange(int start, int end, const char* text);

    int ReadString(const char* section, const char* key, std::string& value);
    int ReadInt(const char* section, const char* key, int& value);
    // Replaces the key's line, or with create set adds it before "<LIST>";
    // value may be null for the tag alone. 0 when nothing was written.
    int WriteKey(const char* section, const char* key, const char* value, int create);

private:
    enum class ScanStop { EndOfFile, List, Key };

    ScanStop ScanKeyLines(const std::string& tag, char (&line)[kLineBuffer], LinePositions& positions);
    int ReadByte(char& byte);
    int Position() const;
    int EndLastLine(int size);

    CTextFile m_file;
};

}  // namespace tilora
