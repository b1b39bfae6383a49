/*
 * Runs a program as a child process and returns its exit code and captured output. RunWinProgram
 * builds one quoted command line and an extended environment block, then starts the child with two
 * inheritable files as its stdout and stderr. It reads those files back only after the child has
 * ended, while the local TempDir still exists.
 */
#include "WinProcess.h"

#include <windows.h>

#include "common/Win32Text.h"
#include "support/TempDir.h"

namespace tilora {

namespace {

// One argument quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& arg) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote, so they are counted until the next
        // character is known: a\b keeps its one, while a\"b gets 1 * 2 + 1 = 3 before the quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Doubled because the closing quote follows; a single trailing backslash would escape it.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

HANDLE InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// This process's environment block with the extra pairs appended.
std::wstring EnvironmentBlock(const std::vector<std::string>& env) {
    std::wstring block;
    wchar_t* own = ::GetEnvironmentStringsW();
    // The block is a run of null-terminated strings, ended by an empty one.
    for (const wchar_t* p = own; *p != L'\0'; p += std::wcslen(p) + 1) {
        block.append(p).push_back(L'\0');
    }
    ::FreeEnvironmentStringsW(own);
    for (const std::string& pair : env) {
        block.append(win32::Widen(pair)).push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

}  // namespace

WinProcessResult RunWinProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workDir, const std::vector<std::string>& env) {
    WinProcessResult result;
    TempDir outputs;
    const std::string outPath = outputs / "out";
    const std::string errPath = outputs / "err";
    HANDLE out = InheritableFile(win32::Widen(outPath));
    HANDLE err = InheritableFile(win32::Widen(errPath));
    std::wstring commandLine = Quoted(win32::Widen(program));
    for (const std::string& arg : args) {
        commandLine += L" " + Quoted(win32::Widen(arg));
    }
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    std::wstring environment = EnvironmentBlock(env);
    const std::wstring folder = win32::Widen(workDir);
    // With no application name given, the program is taken from the command line's first token.
    // CreateProcessW may write to that buffer, so it is not const.
    const BOOL started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                          CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                          workDir.empty() ? nullptr : folder.c_str(), &startup, &process);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started) {
        result.err = "cannot start " + program;
        return result;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Codes above INT_MAX turn negative: 0xC0000005 becomes -1073741819.
    result.exitCode = static_cast<int>(code);
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

}  // namespace tilora
