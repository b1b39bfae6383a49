#pragma once

// What the CLI suites share: a folder of icons, the sheet beside it, and the
// lists' headers and summary as the run prints them.
#include <gtest/gtest.h>
#include <regex>
#include <string>

#include "support/TempDir.h"

namespace tilora::cli_test {

inline const std::string kAddedHeader = "Successive icon                    (width,bits count)\n";
inline const std::string kFailedHeader = "Failed     icon                    (width,bits count)\n";

inline std::string Padded(const std::string& name) { return name + std::string(35 - name.size(), ' '); }

inline std::string WithoutTime(const std::string& text) {
    return std::regex_replace(text, std::regex("Time                 [0-9]+ \\(ms\\)"), "Time                 T (ms)");
}

class Cli : public ::testing::Test {
protected:
    Cli() { dir.MakeDir("icons"); }
    std::string Icons() const { return dir / "icons"; }
    std::string Sheet() const { return dir / "sheet.bmp"; }
    void AddIcon(const std::string& relative, const Bytes& bytes) { dir.Write("icons/" + relative, bytes); }

    TempDir dir;
};

}  // namespace tilora::cli_test
