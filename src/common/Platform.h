#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tilora {

// What the program takes from the operating system besides files (those are
// CTextFile's) and folder listings (the catalogue's). Each platform has its
// own Platform_<platform>.cpp, chosen by the build; nothing else knows which
// one it runs on. Texts and paths are UTF-8 bytes (on POSIX: bytes in the
// user's locale) everywhere in the program.

// Milliseconds from a monotonic clock, wrapping at 2^32 like a tick count.
uint32_t TickCount();

// The folder of the running program, without a trailing separator; empty
// when the program's own path cannot be had.
std::string ExecutableFolder();

// The separator this platform joins paths with: '/' on POSIX, '\' on Windows.
char PathSeparator();

// True for a character that separates folders in a path: '/' everywhere and
// also '\' on Windows.
bool IsPathSeparator(char c);

// True when a path does not depend on the present folder ("/x"; "C:\x",
// "\\server\share" and "\x" on Windows).
bool IsAbsolutePath(const std::string& path);

// The part of a path before its last separator, or empty when it has none.
std::string FolderOfPath(const std::string& path);

// Lower-cases a text by the rules of the user's locale, also beyond A to Z;
// bytes that are no valid character stay as they are.
std::string LowerCase(const std::string& text);

// The present folder, or empty when it cannot be had.
std::string CurrentFolder();

// An environment variable's value, or nothing when it is unset.
std::optional<std::string> EnvironmentVariable(const char* name);

// True when something (a file, a folder, ...) is at the path.
bool PathExists(const std::string& path);

// Why no new file could be made in the folder, as an errno value (ENOENT:
// nothing there, ENOTDIR: no folder, EACCES or EROFS: it may not be
// written); 0 when one could, as far as can be told without making one.
int FolderWriteError(const std::string& folder);

// What tells one file from another however it is reached (links, other
// spellings): device and inode, or volume serial and file index. For a path
// where nothing is yet, its folder's identity and its name, so that "q.bmp"
// and "./q.bmp" are one file before it is made.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    std::string name;  // empty for a file that is there
    bool operator==(const FileIdentity&) const = default;
};
// The identity of what is at the path (links followed); nothing when nothing is.
std::optional<FileIdentity> IdentifyFile(const std::string& path);
// As IdentifyFile, or for a path where nothing is yet its folder's and name
// (for a link that leads nowhere, of the name it leads to, where writing
// through it makes that file); nothing when neither can be had.
std::optional<FileIdentity> IdentifyPath(const std::string& path);

// Makes one folder; privateToUser makes it readable by its owner alone where
// the platform has such modes. False when it was not made (it may exist).
bool MakeFolder(const std::string& path, bool privateToUser);

// The folders per-user settings go below by the platform's custom:
// configHome is $XDG_CONFIG_HOME on POSIX and %APPDATA% on Windows; home is
// $HOME on POSIX (settings then go to ~/.config) and unset on Windows.
struct UserFolders {
    std::optional<std::string> configHome;
    std::optional<std::string> home;
};
UserFolders UserFoldersOfProcess();

// True when the stream writes to a terminal (a console window on Windows).
bool StreamIsTerminal(std::FILE* stream);

// Takes from the user's locale what the program uses of it: the character
// type (file names lower-cased and shown by it) and, where the C library has
// that category, the language of the system's error texts. Nothing else is
// loaded: every category costs about a millisecond before the first file is
// read.
void SetUpLocale();

// Makes stdout and stderr pass the program's bytes on unchanged (no line-end
// translation) and, on a console that needs telling, shows them as UTF-8.
void PrepareStandardStreams();

// A write past the file size limit (ulimit -f) then fails with EFBIG, as it
// does past any other limit, instead of ending the process (SIGXFSZ); the
// write's caller says so and leaves the file as it was. Nothing to do on
// Windows, which has no such signal.
void KeepRunningAtFileSizeLimit();

// The program's arguments as UTF-8, whatever code page the platform started
// it with.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace tilora
