#pragma once

#include <string>

// Every text tilora-cli prints of its own; CliTexts.cpp holds them all, in
// this order. What the run says (refusals, list headers, the summary) is in
// run/RunTexts.h, shared with the dialog. Scripts read these byte for byte.
namespace CliText {

// The --help text.
std::string Usage();
// The --version line, with its line feed.
std::string VersionLine();

// ---- What is wrong with a command line ------------------------------------
std::string TooManyArguments(const std::string& firstExtra);
extern const char kMissingBoth[];
extern const char kMissingBitmap[];
std::string NeedsValue(const std::string& option);
std::string UnknownOption(const std::string& option);
// The whole diagnostic on stderr for one of the above, with its hint.
std::string CommandLineError(const std::string& problem);

// ---- Diagnostics of a run -------------------------------------------------
// The settings file beside the program could be neither opened nor created.
std::string SettingsUnavailable(const std::string& baseFolder);
// stdout took the report only in part.
extern const char kCannotWriteReport[];

}  // namespace CliText
