#pragma once

#include <string>
#include <vector>

// Every text tilora-cli prints of its own; CliTexts.cpp holds them all, in
// this order. What the run says (refusals, list headers, the summary) is in
// run/RunTexts.h, shared with the dialog. Scripts read these byte for byte.
// The paths and arguments they quote are shown as tilora::ShownName gives
// them, so a control character in one cannot reach the terminal.
namespace CliText {

// The --help text.
std::string Usage();
// The --version line, with its line feed.
std::string VersionLine();

// ---- What is wrong with a command line ------------------------------------
// afterJson adds the hint for "--json FILE" written where --json=FILE was meant.
std::string TooManyArguments(const std::string& firstExtra, bool afterJson = false);
extern const char kMissingBoth[];
extern const char kMissingBitmap[];
std::string NeedsValue(const std::string& option);
std::string UnknownOption(const std::string& option);
// A reason's message with the decoder's own word on it, when there is one.
std::string WithDetail(const std::string& message, const std::string& detail);
// What a reader left out of a file's drawing: on stderr once per file, and
// behind its list lines with --explain (words: "masks and filters").
std::string NotDrawnWarning(const std::string& path, const std::string& words);
std::string NotDrawnExplained(const std::string& words);
// The JSON report's message of one feature left out ("masks").
std::string NotDrawnMessage(const std::string& words);
std::string BadValue(const std::string& option, const std::string& value);
extern const char kWhereTakesNoArguments[];
std::string NeedsFileName(const std::string& option);
extern const char kSizeAndSizes[];
std::string BadHeaderPrefix(const std::string& prefix);
std::string BadCssPrefix(const std::string& prefix);
// The whole diagnostic on stderr for one of the above, with its hint.
std::string CommandLineError(const std::string& problem);

// ---- A run of several sizes ------------------------------------------------
// The line over each size's lists and summary: "Size 16:" and a line feed.
std::string SizeHeading(int iconSize);

// ---- Diagnostics of a run -------------------------------------------------
// No settings file could be opened or created; files: those tried, in order.
// causes: beside each file, why it could not be used (SettingsText::Cause),
// empty where nothing was at the path.
std::string SettingsUnavailable(const std::vector<std::string>& files, const std::vector<std::string>& causes);
// The file the user named (by --settings-file when fromOption, else by
// TILORA_SETTINGS) could be neither opened nor created.
// cause, when not empty, says why the file that is there cannot be used.
std::string GivenSettingsUnavailable(const std::string& file, bool fromOption, const std::string& cause);
// The file beside the program is there but cannot be written; used stands in.
std::string SettingsStandIn(const std::string& beside, const std::string& used, const std::string& cause);
// stdout took the report only in part.
extern const char kCannotWriteReport[];
// How the run's refusals name --json=FILE's file and the header: "The JSON
// report would overwrite the bitmap file 'out.bmp'".
extern const char kTheJsonReport[];
// A file could not be written: "tilora-cli: cannot write 'out.bmp': No space
// left on device", with the system's text for the error number.
std::string CannotWrite(const std::string& path, int error);
// The same with a library's own words on why (a sheet's encoder), or the system's when there are none.
std::string CannotWrite(const std::string& path, int error, const std::string& cause);
// After a run: a sheet holds another kind of image than its name says:
// "tilora-cli: warning: 'x.bmp' holds a PNG image, but its name ends in .bmp".
std::string MisnamedSheet(const std::string& path, const std::string& holds, const std::string& extension);
// A map beside the sheets was not made of them: "tilora-cli: 'strip.rc' was
// not written: a toolbar takes ...".
std::string MapNotMade(const std::string& path, const std::string& problem);
// Before a run: the sheet's folder is missing or takes no new file.
std::string SheetFolderUnusable(const std::string& folder, int error);
// Before a run: --background was given for a sheet of a format that has no
// background ("png"); users: the formats that have one. The run goes on, and
// --settings keeps the colour.
std::string BackgroundUnused(const std::string& format, const std::vector<std::string>& users);
// No place for the settings at all (a packaged install without a HOME).
extern const char kNoSettingsPlace[];
// Follows "No icon file" when the folder itself could not be read.
std::string CannotReadFolder(const std::string& path, int error);
// A sub-folder the scan could not search: "tilora-cli: cannot search 'a/b':
// Permission denied".
std::string CannotSearch(const std::string& path, int error);
// The system's text for an error number, as the lines above give it.
std::string Cause(int error);

// ---- The JSON report ------------------------------------------------------
// The code and message of a file that was usable but never reached a sheet
// (none was built); the run's own reasons have theirs in the run's table.
extern const char kNoSheetCode[];
std::string NoSheetMessage(const std::string& sheetError);
// sheet.error when the file could not be written: the summary's error and its cause.
std::string SheetErrorWithCause(const std::string& error, int cause, const std::string& words = std::string());

}  // namespace CliText
