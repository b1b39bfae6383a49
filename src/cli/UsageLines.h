#pragma once

#include <string>

// The usage's lines for every option (CliOptionTable), each help wrapped
// beside its names: "  -s, --size N          icon size in pixels, ...".
std::string OptionLines();

// Text broken into lines of at most kUsageWidth characters at blanks; every
// line but the first starts with indent blanks, and the first starts after
// firstTaken characters the caller has put before it. Each line ends with a
// line feed. kGlue stands for a blank no line may break at.
std::string WrappedText(const std::string& text, size_t indent, size_t firstTaken);

inline constexpr size_t kUsageWidth = 79;
inline constexpr char kGlue = '\x1f';
