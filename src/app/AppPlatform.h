#pragma once

#include <string>

// What the dialog program takes from the operating system beyond the core's
// platform layer: path roots as the desktop's choosers give them, and the
// console of a program started from one. AppPlatform_posix.cpp is the GTK
// build's half, AppPlatform_win32.cpp the Windows one.
namespace app_platform {

// The length of the root a path starts with: "/" on POSIX; "C:\", "C:",
// "\\server\share\" and "\" on Windows. 0 for a relative path.
size_t RootLength(const std::string& path);

// The folder a file's path lies in, without its trailing separator except
// for a root, which keeps it ("/x.ico" gives "/", "C:\x.ico" gives "C:\");
// empty when the path has no folder part.
std::string FolderOfFile(const std::string& path);

// Drops a folder path's trailing separators, keeping a root whole.
std::string TrimSeparators(const std::string& folder);

// Makes what the program prints to stdout and stderr reach the console it
// was started from. A GUI program on Windows has none of its own, so its
// help text would be lost in cmd.exe; output redirected to a file or pipe is
// left there. Nothing to do on POSIX.
void AttachParentConsole();

}  // namespace app_platform
