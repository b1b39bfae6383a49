#pragma once

#include <string>
#include <vector>

namespace tilora {

// What one run of a program printed and how it ended.
struct WinProcessResult {
    int exitCode = -1;  // -1 when it could not be started
    std::string out;
    std::string err;
};

// Runs program (a UTF-8 path) with UTF-8 args in workDir (empty: the present
// folder) and waits for it. stdout and stderr go to files, so a long report
// cannot block the child. env adds "NAME=value" pairs to the environment.
WinProcessResult RunWinProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workDir = std::string(),
                               const std::vector<std::string>& env = {});

}  // namespace tilora
