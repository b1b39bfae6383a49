#pragma once

// Helpers for the Windows files of the platform layer only: the program's
// UTF-8 texts meet the UTF-16 of the Win32 calls here.

#include <string>

namespace tilora::win32 {

// UTF-8 to UTF-16 and back. Invalid UTF-8 bytes become U+FFFD; so do
// unpaired surrogates the other way.
std::wstring Widen(const std::string& text);
std::string Narrow(const wchar_t* text, size_t length);
std::string Narrow(const std::wstring& text);

// A path for the wide Win32 file calls. Paths that could reach the old
// 260-character limit are made absolute and given the "\\?\" prefix (which
// lifts the limit to about 32,767), so long paths work wherever the file
// system allows them.
std::wstring FilePath(const std::string& path);

// The C library's error number closest to a Win32 error code, so that the
// program says "No such file or directory" and the like on every platform.
int ErrnoOf(unsigned long win32Error);

}  // namespace tilora::win32
