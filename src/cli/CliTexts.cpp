/*
 * Builds the wording of the command-line tool: usage, version, complaints about the command line,
 * diagnostics of a run and texts for the JSON report. The functions return text and print nothing,
 * so where it goes is up to the caller. Paths and typed arguments pass through ShownName before
 * they are put into a message. Problems with a command line come without program name or line end,
 * because CommandLineError adds both; the texts that begin with the program's name and a colon are
 * complete lines already.
 */
#include "CliTexts.h"

#include <cerrno>
#include <cstring>

#include "UsageLines.h"
#include "common/ShownName.h"

using tilora::ShownName;

namespace CliText {

std::string Usage() {
    // The summary goes through WrappedText and the options come from OptionLines, while the rest
    // is broken into lines within the literals, so an edit there has to mind the width itself.
    return "Usage: tilora-cli [options] ICON_FOLDER BITMAP_FILE\n" +
           WrappedText("Makes one icon sheet of every .ico file in ICON_FOLDER (and .png and .svg files with "
                       "--sources), in name order, and writes it to BITMAP_FILE: a 16-colour BMP (the default), a "
                       "24-bit BMP on a background colour, a 32-bit BMP with alpha or a PNG with alpha (--format); a "
                       "strip for a toolbar or image list (-g 0), one sheet per size of a DPI set (--sizes), a C "
                       "header of the icons' indices (--header), and the maps that web pages, game engines and "
                       "Windows resources read (--css, --atlas, --rc).",
                       0, 0) +
           "\n"
           "Options:\n" +
           OptionLines() +
           "\n"
           "Settings file: Setting/tilora.txt beside the program when it can be written\n"
           "there, else $XDG_CONFIG_HOME/tilora/tilora.txt (~/.config/tilora/tilora.txt\n"
           "when XDG_CONFIG_HOME is unset or not absolute); TILORA_SETTINGS=PATH or\n"
           "--settings-file PATH name another file.\n"
           "\n"
           "Exit status: 0 every sheet was written; 1 the run ended with an error in its\n"
           "summary; 2 the input was refused, no icon file was found, or the command line\n"
           "is wrong.\n"
           "\n"
           "Progress is shown on standard error when it is a terminal and the run takes\n"
           "more than half a second. See tilora-cli(1) for the report's fields and the\n"
           "reason codes.\n";
}

// Adjacent literals are joined at compile time, so TILORA_VERSION must be defined as a quoted
// string; a bare number would not compile.
std::string VersionLine() { return "tilora-cli " TILORA_VERSION "\n"; }

// ---- What is wrong with a command line ------------------------------------
std::string TooManyArguments(const std::string& firstExtra, bool afterJson) {
    // With --json out.json icons sheet.bmp the arguments are out.json, icons and sheet.bmp, so the
    // one named as extra is sheet.bmp although out.json is the stray. The hint about --json=FILE
    // points at the real cause.
    return "too many arguments: '" + ShownName(firstExtra) + "'" + (afterJson ? "; did you mean --json=FILE?" : "");
}

const char kMissingBoth[] = "missing ICON_FOLDER and BITMAP_FILE";
const char kMissingBitmap[] = "missing BITMAP_FILE";

std::string NeedsValue(const std::string& option) { return "option '" + ShownName(option) + "' needs a value"; }

std::string UnknownOption(const std::string& option) { return "unknown option '" + ShownName(option) + "'"; }

std::string NotDrawnWarning(const std::string& path, const std::string& words) {
    return "tilora-cli: warning: '" + ShownName(path) + "': not drawn: " + words + "\n";
}

// No line end and a leading space: this is a tail for a line already begun, where NotDrawnWarning
// is a whole line and NotDrawnMessage the bare words.
std::string NotDrawnExplained(const std::string& words) { return " -- not drawn: " + words; }

std::string NotDrawnMessage(const std::string& words) { return "not drawn: " + words; }

std::string WithDetail(const std::string& message, const std::string& detail) {
    return detail.empty() ? message : message + " (" + detail + ")";
}

std::string BadValue(const std::string& option, const std::string& value) {
    // The value is as typed and goes through ShownName; the option is a name from the settings
    // table or a literal, as CheckSheetOptions and ParseCliOptions give it.
    return "invalid value '" + ShownName(value) + "' for " + option;
}

const char kWhereTakesNoArguments[] = "--where takes no ICON_FOLDER or BITMAP_FILE";
std::string NeedsFileName(const std::string& option) { return "option '" + ShownName(option) + "' needs a file name"; }

std::string SizeHeading(int iconSize) { return "Size " + std::to_string(iconSize) + ":\n"; }

const char kSizeAndSizes[] = "options '-s' and '--sizes' cannot be used together";

std::string BadHeaderPrefix(const std::string& prefix) {
    return "header prefix '" + ShownName(prefix) + "' is not the start of a C identifier";
}

std::string BadCssPrefix(const std::string& prefix) {
    return "CSS prefix '" + ShownName(prefix) + "' is not the start of a class name: letters, digits, '-' and '_', "
           "no digit first";
}

std::string CommandLineError(const std::string& problem) {
    return "tilora-cli: " + problem + "\nTry 'tilora-cli --help'.\n";
}

// ---- Diagnostics of a run -------------------------------------------------
namespace {

std::string WithCause(const std::string& file, const std::string& cause) {
    return cause.empty() ? file : file + " (" + cause + ")";
}

}  // namespace

std::string SettingsUnavailable(const std::vector<std::string>& files, const std::vector<std::string>& causes) {
    std::string tried;
    for (size_t i = 0; i < files.size(); ++i) {
        // causes may be shorter than files; a file without a cause is then shown by name alone.
        // Files a and b with the one cause x read: a (x) or b.
        const std::string cause = i < causes.size() ? causes[i] : std::string();
        tried += (tried.empty() ? "" : " or ") + WithCause(ShownName(files[i]), cause);
    }
    return "tilora-cli: cannot open or create " + tried + "; using the defaults\n";
}

std::string GivenSettingsUnavailable(const std::string& file, bool fromOption, const std::string& cause) {
    // The words in brackets tell the user which of the two places named the file, and so which one
    // to change.
    return "tilora-cli: cannot open or create the settings file " + ShownName(file) + " (" +
           (fromOption ? "--settings-file" : "TILORA_SETTINGS") + ")" + (cause.empty() ? "" : ": " + cause) + "\n";
}

std::string SettingsStandIn(const std::string& beside, const std::string& used, const std::string& cause) {
    return "tilora-cli: " + ShownName(beside) + " cannot be written" + (cause.empty() ? "" : " (" + cause + ")") +
           "; using " + ShownName(used) + " instead\n";
}

const char kCannotWriteReport[] = "tilora-cli: cannot write the report\n";
const char kTheJsonReport[] = "The JSON report";

std::string MapNotMade(const std::string& path, const std::string& problem) {
    return "tilora-cli: '" + ShownName(path) + "' was not written: " + problem + "\n";
}

std::string CannotWrite(const std::string& path, int error) {
    return "tilora-cli: cannot write '" + ShownName(path) + "': " + std::strerror(error) + "\n";
}

std::string CannotWrite(const std::string& path, int error, const std::string& cause) {
    // An empty cause falls back to the words for the error number; otherwise error is not used.
    return cause.empty() ? CannotWrite(path, error) : "tilora-cli: cannot write '" + ShownName(path) + "': " + cause + "\n";
}

std::string MisnamedSheet(const std::string& path, const std::string& holds, const std::string& extension) {
    return "tilora-cli: warning: '" + ShownName(path) + "' holds a " + holds + " image, but its name ends in " +
           ShownName(extension) + "\n";
}

std::string SheetFolderUnusable(const std::string& folder, int error) {
    // A missing folder gets its own words; other error numbers are reported as a failure to write,
    // with the C library's text.
    return "tilora-cli: the bitmap file's folder '" + ShownName(folder) + "' " +
           (error == ENOENT ? std::string("does not exist") : "cannot be written: " + std::string(std::strerror(error))) +
           "\n";
}

std::string BackgroundUnused(const std::string& format, const std::vector<std::string>& users) {
    std::string some;
    for (size_t i = 0; i < users.size(); ++i) {
        // Three users A, B and C read as A, B or C; a lone one gets no joiner, since the first is
        // tested before the last.
        some += (i == 0 ? "" : i + 1 == users.size() ? " or " : ", ") + users[i];
    }
    return "tilora-cli: --background has no effect on a " + format + " sheet; only a " + some +
           " sheet has a background\n";
}

const char kNoSettingsPlace[] = "tilora-cli: no folder for the settings (HOME is not set); using the defaults\n";

std::string CannotReadFolder(const std::string& path, int error) {
    return "tilora-cli: cannot read folder '" + ShownName(path) + "': " + std::strerror(error) + "\n";
}

std::string CannotSearch(const std::string& path, int error) {
    return "tilora-cli: cannot search '" + ShownName(path) + "': " + Cause(error) + "\n";
}

// The text is copied into a string at once, because a later strerror call may overwrite the buffer
// it returned.
std::string Cause(int error) { return std::strerror(error); }

// ---- The JSON report ------------------------------------------------------
const char kNoSheetCode[] = "no-sheet";

std::string NoSheetMessage(const std::string& sheetError) { return "no sheet was built: " + sheetError; }

std::string SheetErrorWithCause(const std::string& error, int cause, const std::string& words) {
    // Words given by the caller win over the error number, so cause matters only when words is
    // empty.
    return error + ": " + (words.empty() ? std::string(std::strerror(cause)) : words);
}

}  // namespace CliText
