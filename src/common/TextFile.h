#pragma once

#include <cstdint>

#include "common/TextBuffer.h"

namespace tilora {

// How Open treats an existing or missing file.
enum class Disposition {
    OpenExisting,  // fails when the file is missing
    CreateNew,     // fails when the file exists
    CreateAlways,  // creates, or empties an existing file
};

enum class SeekFrom { Begin, Current, End };

// A file opened by path, read and written with plain calls. Positions and
// sizes are 32-bit, as the file formats we handle are small; GetFullSize lets
// a caller refuse anything larger before trusting them. Each platform has its
// own TextFile_<platform>.cpp; the handle is a POSIX descriptor or a Win32
// HANDLE, -1 for none on both.
class CTextFile {
public:
    CTextFile() = default;
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;
    ~CTextFile();

    int Open(const char* path, Disposition disposition, bool writable);
    void Close();
    bool IsOpen() const { return m_handle != kNoHandle; }
    const CTextBuffer& Path() const { return m_path; }
    // The C library's error number (errno) of the last Open or Write that
    // failed (0 when none has), so a caller can say why.
    int LastError() const { return m_error; }

    // Moves the position; gives 1, or 0 when the move is impossible.
    int Seek(int32_t distance, SeekFrom from);
    // The present position, or -1 when no file is open.
    int64_t Tell() const;
    // Reads up to count bytes; gives 1 when the read succeeded, even with 0
    // bytes (the end of the file). bytesRead may be null.
    int Read(void* buffer, uint32_t count, uint32_t* bytesRead);
    // Writes in pieces of 1024 bytes; gives 1 only when everything was written.
    int Write(const void* buffer, int count);
    // The low 32 bits of the size, 0 when no file is open.
    uint32_t GetSize() const;
    // The whole size, or -1 when no file is open or the size is unknown.
    int64_t GetFullSize() const;
    // Cuts the file at the present position.
    int Truncate();

    // The largest piece a single write call is given.
    static constexpr int kWritePiece = 1024;

private:
    // The platform's single calls under Read and Write. ReadSome gives the
    // bytes read, 0 at the end of the data, -1 on an error; WritePiece is
    // false, with m_error set, unless the whole piece was written.
    int64_t ReadSome(unsigned char* out, uint32_t count);
    bool WritePiece(const unsigned char* in, int piece);

    static constexpr intptr_t kNoHandle = -1;
    intptr_t m_handle = kNoHandle;
    int m_error = 0;
    CTextBuffer m_path;
};

}  // namespace tilora
