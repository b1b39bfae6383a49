#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/Unprivileged.h"

namespace tilora {

// What one run of a program printed and how it ended.
struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    int signal = 0;     // the signal that ended it, when one did (POSIX)
    std::string out;
    std::string err;
};

// Runs program with args in folder workDir (empty: the present one), in the
// C.UTF-8 locale, and waits for it. Output is caught in files, not pipes, so
// a large report cannot block the child. env changes the environment
// ("NAME=value" sets a variable, "NAME" alone removes it; a later change of a
// name wins); user, when given, is the user the child runs as.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir = std::string(), const std::vector<std::string>& env = {},
                         const std::optional<TestUser>& user = std::nullopt);

// RunProgram under a limit on the size of each file the child writes
// (RLIMIT_FSIZE, in bytes), the signal the limit raises at its default, as
// after a shell's `ulimit -f`: what the program itself does about it counts.
// POSIX only.
ProcessResult RunWithFileSizeLimit(const std::string& program, const std::vector<std::string>& args,
                                   uint64_t limitBytes);

// The same with extraEnv ("NAME=value" each) added, and stderr on a fresh
// pseudo-terminal instead of a file: what the program shows a user there.
// out holds stdout (a file), err all the terminal got.
ProcessResult RunInTerminal(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv = {});

#ifdef TILORA_CLI_PATH
// The same for the tilora-cli built with the tests.
inline ProcessResult RunCli(const std::vector<std::string>& args, const std::string& workDir = std::string()) {
    return RunProgram(TILORA_CLI_PATH, args, workDir);
}
#endif

// A program started to run beside the test (a window, say), which the test
// drives and then waits for. Killed on destruction if it is still running.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Starts program with args and the test's own environment changed by
    // extraEnv (as RunProgram's env), as user when one is given.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv = {}, const std::optional<TestUser>& user = std::nullopt);
    // The exit status once the child has ended (128 + signal when killed by
    // one), or nothing while it runs. Never blocks.
    std::optional<int> Poll();
    void Kill();

private:
    pid_t m_pid = -1;
    void* m_handle = nullptr;  // the process's handle on Windows
    std::optional<int> m_status;
};

}  // namespace tilora
