#pragma once

#include <string>
#include <vector>

// What one run of a program printed and how it ended.
struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs program with args in folder workDir (empty: the present one), in the
// C.UTF-8 locale, and waits for it. Output is caught in files, not pipes, so
// a large report cannot block the child.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir = std::string());

// The same for the tilora-cli built with the tests.
inline ProcessResult RunCli(const std::vector<std::string>& args, const std::string& workDir = std::string()) {
    return RunProgram(TILORA_CLI_PATH, args, workDir);
}
