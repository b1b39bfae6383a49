/*
 * Starts programs for the tests with fork and execve, and reports what they printed and how they
 * ended. Arguments and environment are prepared before the fork, so the child has little left to
 * do but redirect its output and change its image. Run captures both outputs in files and waits;
 * RunInTerminal puts stderr on a pseudo-terminal that the parent drains before waiting.
 * ChildProcess leaves the program running, and Poll and Kill share a stored status so that the
 * child is reaped once.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

extern char** environ;

namespace tilora {

namespace {

// Searching backwards from position 0 can match only at the very start of the text.
bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Without an equals sign, find gives npos and substr returns the whole text, so a bare name is its
// own name.
std::string NameOf(const std::string& change) { return change.substr(0, change.find('=')); }

// The test's environment with the variables of set replacing those of the
// same names (a name alone removes its variable; of two changes of a name the
// later wins); with fixedLocale, every locale variable gives way to
// LC_ALL=C.UTF-8 so that reports come out the same whatever the test's own.
std::vector<std::string> Environment(std::vector<std::string> set, bool fixedLocale) {
    if (fixedLocale) {
        // Added last, so it wins over an LC_ALL from the caller.
        set.emplace_back("LC_ALL=C.UTF-8");
    }
    std::vector<std::string> changes;
    // Walking from the end keeps the last change of each name, and inserting at the front restores
    // the order. From A=1, B=2, A=3 this leaves B=2, A=3.
    for (auto s = set.rbegin(); s != set.rend(); ++s) {
        bool later = false;
        for (const std::string& c : changes) {
            later = later || NameOf(c) == NameOf(*s);
        }
        if (!later) {
            changes.insert(changes.begin(), *s);
        }
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Only inherited entries are tested by prefix; LANG also catches LANGUAGE. Locale
        // variables named by the caller are added further down.
        bool dropped = fixedLocale && (StartsWith(entry, "LC_") || StartsWith(entry, "LANG"));
        for (const std::string& c : changes) {
            dropped = dropped || NameOf(c) == NameOf(entry);
        }
        if (!dropped) {
            env.push_back(entry);
        }
    }
    for (const std::string& c : changes) {
        // A bare name has already removed the inherited variable and adds nothing itself.
        if (c.find('=') != std::string::npos) {
            env.push_back(c);
        }
    }
    return env;
}

// The pointers lead into the strings, so texts must outlive the result and stay unchanged. The
// closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) {
        out.push_back(t.data());
    }
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProcessResult RunInTerminal(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) {
    TempDir capture;
    const std::string outPath = capture / "out";
    std::vector<std::string> argTexts {program};
    argTexts.insert(argTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = Environment(extraEnv, true);
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<char*> envp = Pointers(envTexts);
    ProcessResult result;
    int terminal = -1;
    int child = -1;
    // Without a terminal nothing is started, and the result keeps exit code -1 with empty outputs.
    if (::openpty(&terminal, &child, nullptr, nullptr, nullptr) != 0) {
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed setup ends with status 127, as does a failed execve. _exit skips the exit
        // handlers and the flushing of stdio buffers that the child copied from the test, which
        // would otherwise run twice.
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(child, 2) < 0) {
            ::_exit(127);
        }
        ::close(terminal);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(child);
    // Read until the last holder of the terminal's other end has gone (EIO).
    char buffer[4096];
    for (;;) {
        // Reading comes before waitpid because a terminal buffers little: a child with much to say
        // would block on its write while the parent waited for it to end.
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got > 0) {
            result.err.append(buffer, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(terminal);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadText(outPath);
    return result;
}

namespace {

// RunProgram, and RunWithFileSizeLimit when fileSizeLimit is given.
ProcessResult Run(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                  const std::vector<std::string>& env, const std::optional<TestUser>& user,
                  const std::optional<uint64_t>& fileSizeLimit) {
    TempDir capture;
    const std::string outPath = capture / "out";
    const std::string errPath = capture / "err";
    std::vector<std::string> argTexts {program};
    argTexts.insert(argTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = Environment(env, true);
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<char*> envp = Pointers(envTexts);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Both files are opened before the change of folder and of user. Mode 0600 admits the
        // test's own user alone, but descriptors already open stay usable after the switch. Since
        // chdir also comes before execve, a relative program path is looked up from workDir.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            (!workDir.empty() && ::chdir(workDir.c_str()) != 0) || (user && !BecomeUser(*user))) {
            ::_exit(127);
        }
        if (fileSizeLimit) {
            // Setting the hard limit too keeps an unprivileged program from raising it again. The
            // limit also covers the captured stdout and stderr, as they are files.
            const struct rlimit limit {static_cast<rlim_t>(*fileSizeLimit), static_cast<rlim_t>(*fileSizeLimit)};
            // An ignored signal stays ignored across execve, so the default action is set
            // explicitly in case the test runs with SIGXFSZ ignored.
            if (::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(127);
            }
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ProcessResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            // exitCode stays -1 here, which tells a killed program from one that returned a
            // status.
            result.signal = WTERMSIG(status);
        }
    }
    // Read after the wait, when the child has finished writing.
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir, const std::vector<std::string>& env,
                         const std::optional<TestUser>& user) {
    return Run(program, args, workDir, env, user, std::nullopt);
}

ProcessResult RunWithFileSizeLimit(const std::string& program, const std::vector<std::string>& args,
                                   uint64_t limitBytes) {
    return Run(program, args, std::string(), {}, std::nullopt, limitBytes);
}

ChildProcess::~ChildProcess() { Kill(); }

// True means that the fork worked, not that the program runs: a failed change of user or execve
// shows up later as status 127 from Poll. The locale is left as the test has it. An earlier child
// should have ended before this is called again, since its pid is overwritten and could no longer
// be polled or killed.
bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, const std::optional<TestUser>& user) {
    std::vector<std::string> argTexts {program};
    argTexts.insert(argTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = Environment(extraEnv, false);
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<char*> envp = Pointers(envTexts);
    m_status.reset();
    m_pid = ::fork();
    if (m_pid == 0) {
        if (!user || BecomeUser(*user)) {
            ::execve(program.c_str(), argv.data(), envp.data());
        }
        ::_exit(127);
    }
    return m_pid > 0;
}

std::optional<int> ChildProcess::Poll() {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs. A child can be reaped once, so the
    // status is kept and later calls answer from it.
    if (!m_status && m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        // A child ended by SIGKILL, signal 9, is reported as 128 + 9 = 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_status;
}

void ChildProcess::Kill() {
    // Polling first reaps a child that has already ended, so no signal goes to a pid the system
    // may have given to another process. The stored status also makes a second Kill, such as the
    // destructor's, do nothing.
    if (m_pid > 0 && !Poll()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_status = 128 + SIGKILL;
    }
}

}  // namespace tilora
