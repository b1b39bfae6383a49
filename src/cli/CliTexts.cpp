#include "CliTexts.h"

#include <cerrno>
#include <cstring>

#include "common/ShownName.h"

using tilora::ShownName;

namespace CliText {

std::string Usage() {
    return "Usage: tilora-cli [options] ICON_FOLDER BITMAP_FILE\n"
           "Pastes the first image of the icon size at 4 or 8 bits of every .ico file in\n"
           "ICON_FOLDER, in name order, into one 16-colour BMP sheet written to BITMAP_FILE.\n"
           "\n"
           "Options:\n"
           "  -s, --size N          icon size in pixels, a multiple of 4 from 8 (default 32)\n"
           "  -g, --gap N           gap between icons in pixels, a multiple of 4 (default 8);\n"
           "                        0 puts the icons edge to edge, a strip for an image list\n"
           "  -r, --per-row N       icons per row (default 16)\n"
           "      --sizes LIST      one sheet per size, e.g. 16,20,24,32: each file keeps\n"
           "                        the same cell in every sheet; {size} in BITMAP_FILE is\n"
           "                        replaced by the size, else -SIZE goes before the\n"
           "                        extension (not with -s)\n"
           "      --header FILE     write a C/C++ header with one constant per cell\n"
           "      --header-prefix PREFIX  the constants' prefix (default TILORA_ICON_)\n"
           "      --css FILE        write a stylesheet: a class per icon over the sheet (with\n"
           "                        --sizes the twice sheet as its 2x image)\n"
           "      --css-prefix PREFIX  the classes' prefix (default icon-)\n"
           "      --css-base N      with --sizes: the stylesheet's 1x size (default the first)\n"
           "      --atlas FILE      write a JSON atlas (hash layout) of each sheet, named as\n"
           "                        the sheets are\n"
           "      --rc FILE         write a Windows resource script: the strip and a toolbar\n"
           "                        of its buttons (needs --header, -g 0, a BMP format)\n"
           "      --subfolders      include sub-folders (default)\n"
           "      --no-subfolders   only ICON_FOLDER itself\n"
           "      --report-added    list the files added\n"
           "      --no-report-added do not list them (default)\n"
           "      --report-failed   list the files not added (default)\n"
           "      --no-report-failed  do not list them\n"
           "      --any-depth       when a file has no 4- or 8-bit image of the icon size,\n"
           "                        take its square image of that size with the most bits\n"
           "                        per pixel: 1-, 24- and 32-bit images and PNG images too\n"
           "      --no-any-depth    only 4- and 8-bit images (default)\n"
           "      --scale-down      when no image of the icon size is taken, scale the\n"
           "                        smallest larger square image down to it\n"
           "      --no-scale-down   only images of the icon size (default)\n"
           "      --format FORMAT   the sheet's file: bmp4, the 16-colour BMP (default);\n"
           "                        bmp24, 24-bit BMP on a background colour; bmp32,\n"
           "                        32-bit BMP with alpha; png, PNG with alpha. The last\n"
           "                        three keep each icon's own colours and take its image\n"
           "                        of the icon size with the most bits, so they imply\n"
           "                        --any-depth (the switch is accepted)\n"
           "      --background RRGGBB  the bmp24 sheet's background colour, hex (default\n"
           "                        FFFFFF, white)\n"
           "      --settings        start from the values kept in the settings file and keep\n"
           "                        this run's values there, as the dialog does;\n"
           "                        ICON_FOLDER and BITMAP_FILE may then be left out (one\n"
           "                        argument is taken as ICON_FOLDER)\n"
           "      --settings-file PATH  use PATH as the settings file (implies --settings)\n"
           "      --where           print the settings file that --settings uses, and stop\n"
           "      --json            print a JSON report of the run instead of the lists\n"
           "                        and the summary\n"
           "      --json=FILE       write the JSON report to FILE as well\n"
           "      --explain         say why each file failed, and show the path of files\n"
           "                        added under the same name\n"
           "  -q, --quiet           print no lists, only the summary (nothing with\n"
           "                        --json=FILE but errors)\n"
           "  -h, --help            show this text\n"
           "      --version         show the version\n"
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

std::string VersionLine() { return "tilora-cli " TILORA_VERSION "\n"; }

// ---- What is wrong with a command line ------------------------------------
std::string TooManyArguments(const std::string& firstExtra, bool afterJson) {
    return "too many arguments: '" + ShownName(firstExtra) + "'" + (afterJson ? "; did you mean --json=FILE?" : "");
}

const char kMissingBoth[] = "missing ICON_FOLDER and BITMAP_FILE";
const char kMissingBitmap[] = "missing BITMAP_FILE";

std::string NeedsValue(const std::string& option) { return "option '" + ShownName(option) + "' needs a value"; }

std::string UnknownOption(const std::string& option) { return "unknown option '" + ShownName(option) + "'"; }

std::string WithDetail(const std::string& message, const std::string& detail) {
    return detail.empty() ? message : message + " (" + detail + ")";
}

std::string BadValue(const std::string& option, const std::string& value) {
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
        const std::string cause = i < causes.size() ? causes[i] : std::string();
        tried += (tried.empty() ? "" : " or ") + WithCause(ShownName(files[i]), cause);
    }
    return "tilora-cli: cannot open or create " + tried + "; using the defaults\n";
}

std::string GivenSettingsUnavailable(const std::string& file, bool fromOption, const std::string& cause) {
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
    return cause.empty() ? CannotWrite(path, error) : "tilora-cli: cannot write '" + ShownName(path) + "': " + cause + "\n";
}

std::string SheetFolderUnusable(const std::string& folder, int error) {
    return "tilora-cli: the bitmap file's folder '" + ShownName(folder) + "' " +
           (error == ENOENT ? std::string("does not exist") : "cannot be written: " + std::string(std::strerror(error))) +
           "\n";
}

const char kNoSettingsPlace[] = "tilora-cli: no folder for the settings (HOME is not set); using the defaults\n";

std::string CannotReadFolder(const std::string& path, int error) {
    return "tilora-cli: cannot read folder '" + ShownName(path) + "': " + std::strerror(error) + "\n";
}

std::string CannotSearch(const std::string& path, int error) {
    return "tilora-cli: cannot search '" + ShownName(path) + "': " + Cause(error) + "\n";
}

std::string Cause(int error) { return std::strerror(error); }

// ---- The JSON report ------------------------------------------------------
const char kNoSheetCode[] = "no-sheet";

std::string NoSheetMessage(const std::string& sheetError) { return "no sheet was built: " + sheetError; }

std::string SheetErrorWithCause(const std::string& error, int cause, const std::string& words) {
    return error + ": " + (words.empty() ? std::string(std::strerror(cause)) : words);
}

}  // namespace CliText
