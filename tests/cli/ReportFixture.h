/*
 * The fixture gives each test a temporary icon folder of its own, and the free functions turn
 * report text into JSON and look up an entry, recording a test failure when either step fails.
 */
#pragma once

// What the report suites share: a folder of icons, the sheet beside it, the
// JSON read back and one file's entry found in it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

namespace tilora::report_test {

inline const Rgb kRed {255, 0, 0};
inline const Rgb kGreen {0, 255, 0};
inline const Rgb kBlue {0, 0, 255};
inline const Rgb kYellow {255, 255, 0};
inline const Rgb kCyan {0, 255, 255};
inline const Rgb kMagenta {255, 0, 255};
inline const Rgb kWhite {255, 255, 255};

inline std::string Padded(const std::string& name) {
    // Pads to 35 characters, so "a.ico" gets 30 blanks; the size check keeps the unsigned
    // subtraction from wrapping for longer names.
    return name + std::string(name.size() < 35 ? 35 - name.size() : 0, ' ');
}

class Report : public ::testing::Test {
protected:
    Report() { dir.MakeDir("icons"); }
    std::string Icons() const { return dir / "icons"; }
    std::string Sheet() const { return dir / "sheet.bmp"; }
    void AddIcon(const std::string& relative, const Bytes& bytes) { dir.Write("icons/" + relative, bytes); }

    TempDir dir;
};

inline nlohmann::json Parsed(const std::string& text) {
    // With exceptions off, bad JSON comes back as a discarded value for the check below.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << text;
    return parsed;
}

// The result refers into the report, which must outlive it.
inline const nlohmann::json& FileNamed(const nlohmann::json& report, const std::string& name) {
    for (const nlohmann::json& file : report["files"]) {
        if (file["name"] == name) {
            return file;
        }
    }
    // Static, so the reference returned for an absent name stays valid.
    static const nlohmann::json none;
    ADD_FAILURE() << "no file " << name;
    return none;
}

}  // namespace tilora::report_test
