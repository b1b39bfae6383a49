// RunProgram and ChildProcess for the Windows build of the tests (run under
// Wine). There is no terminal to catch and no other user to become.
#include "support/ChildProcess.h"

#include <algorithm>
#include <cwchar>
#include <windows.h>

#include "common/Win32Text.h"
#include "support/TempDir.h"

namespace tilora {

namespace {

// A change without "=" is taken whole, since find returns npos: "Home=x" and "home" both give
// "HOME".
std::wstring NameOf(const std::wstring& change) {
    std::wstring name = change.substr(0, change.find(L'='));
    std::transform(name.begin(), name.end(), name.begin(), ::towupper);  // names ignore case here
    return name;
}

// One argument quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& arg) {
    // A backslash alone needs no quotes, so C:\a passes unchanged. An empty argument does need
    // them, or it would vanish from the command line.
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
        // Backslashes are literal except before a quote, so they are held back until the next
        // character is known. One backslash and then a quote come out as three backslashes and the
        // quote, which read back as the original two characters.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Trailing backslashes stand before the closing quote, so they are doubled to keep it from
    // being read as part of the argument.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

HANDLE InheritableFile(const std::string& path) {
    // TRUE marks the handle inheritable; without it the child could not write through it.
    SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// This process's environment changed as RunProgram's env says (a later
// change of a name wins), in the C.UTF-8 locale as on Linux.
std::wstring EnvironmentBlock(std::vector<std::string> set) {
    // Added last, so it also replaces an LC_ALL given by the caller.
    set.emplace_back("LC_ALL=C.UTF-8");
    std::vector<std::wstring> changes;
    for (const std::string& s : set) {
        const std::wstring change = win32::Widen(s);
        // Dropping the earlier change first leaves one per name: "A=1" then "a=2" keeps only
        // "a=2".
        std::erase_if(changes, [&](const std::wstring& c) { return NameOf(c) == NameOf(change); });
        changes.push_back(change);
    }
    std::vector<std::wstring> entries;
    wchar_t* own = ::GetEnvironmentStringsW();
    // The block is a run of NUL-ended strings closed by an empty one, so each step skips a string
    // and its NUL.
    for (const wchar_t* p = own; *p != L'\0'; p += std::wcslen(p) + 1) {
        const std::wstring entry = p;
        if (std::none_of(changes.begin(), changes.end(), [&](const std::wstring& c) { return NameOf(c) == NameOf(entry); })) {
            entries.push_back(entry);
        }
    }
    ::FreeEnvironmentStringsW(own);
    for (const std::wstring& c : changes) {
        // A change without "=" only removes: its name has already kept the inherited entry out,
        // and nothing is added here.
        if (c.find(L'=') != std::wstring::npos) {
            entries.push_back(c);
        }
    }
    std::wstring block;
    for (const std::wstring& e : entries) {
        block.append(e).push_back(L'\0');
    }
    // The extra NUL ends the block: A=1 and B=2 become A=1, NUL, B=2, NUL, NUL.
    block.push_back(L'\0');
    return block;
}

// Starts program with args; stdout and stderr go to out and err when given.
bool StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                  const std::vector<std::string>& env, HANDLE out, HANDLE err, PROCESS_INFORMATION& process) {
    // No application name is passed below, so Windows takes the program from the first token here;
    // quoting keeps a path with spaces in one piece.
    std::wstring commandLine = Quoted(win32::Widen(program));
    for (const std::string& arg : args) {
        commandLine += L" " + Quoted(win32::Widen(arg));
    }
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    // out alone decides, so err must be given along with it. With neither, no handles are
    // inherited.
    if (out != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = err;
    }
    std::wstring environment = EnvironmentBlock(env);
    const std::wstring folder = win32::Widen(workDir);
    // CreateProcessW may write into the command line, hence the mutable buffer. The flag says the
    // environment block is wide text, and a null folder means this process's current one. On
    // success the caller must close both handles in process.
    return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, out != nullptr,
                            CREATE_UNICODE_ENVIRONMENT, environment.data(),
                            workDir.empty() ? nullptr : folder.c_str(), &startup, &process) != FALSE;
}

}  // namespace

ProcessResult RunInTerminal(const std::string& program, const std::vector<std::string>&,
                            const std::vector<std::string>&) {
    ProcessResult result;
    result.err = "no terminal to run " + program + " in on Windows";
    return result;
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir, const std::vector<std::string>& env,
                         const std::optional<TestUser>& user) {
    ProcessResult result;
    if (user) {
        result.err = "running as another user is not done on Windows";
        return result;
    }
    // Files take any amount of output without this process having to drain a pipe while it waits.
    // The folder must live until both are read back.
    TempDir capture;
    const std::string outPath = capture / "out";
    const std::string errPath = capture / "err";
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    PROCESS_INFORMATION process {};
    const bool started = StartProcess(program, args, workDir, env, out, err, process);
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
    // Codes above INT_MAX turn negative: 0xC0000005 reads as -1073741819.
    result.exitCode = static_cast<int>(code);
    // Read only after the child has ended, so that its output is complete.
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, const std::optional<TestUser>& user) {
    // Ends an earlier child before its handle is overwritten. The status is reset afterwards
    // because Kill may store one.
    Kill();
    m_status.reset();
    PROCESS_INFORMATION process {};
    if (user || !StartProcess(program, args, std::string(), extraEnv, nullptr, nullptr, process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    // Owned from here on; a non-null handle means the child's end has not been recorded yet.
    m_handle = process.hProcess;
    m_pid = static_cast<pid_t>(process.dwProcessId);
    return true;
}

std::optional<int> ChildProcess::Poll() {
    // A zero timeout asks without waiting. The first call after the child ends stores its code and
    // closes the handle; later calls return the stored code. The result is empty while the child
    // runs or if none was started.
    if (!m_status && m_handle != nullptr && ::WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(m_handle, &code);
        m_status = static_cast<int>(code);
        ::CloseHandle(m_handle);
        m_handle = nullptr;
    }
    return m_status;
}

void ChildProcess::Kill() {
    // Poll goes first so that a child that has already ended keeps its own exit code. An exit code
    // of 0 still counts as a status here, because the test is whether the optional holds a value.
    if (m_handle != nullptr && !Poll()) {
        ::TerminateProcess(m_handle, 137);
        ::WaitForSingleObject(m_handle, INFINITE);
        ::CloseHandle(m_handle);
        m_handle = nullptr;
        m_status = 137;  // as a kill reads on Linux
    }
}

}  // namespace tilora
