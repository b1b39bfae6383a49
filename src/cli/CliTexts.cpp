#include "CliTexts.h"

namespace CliText {

std::string Usage() {
    return "Usage: tilora-cli [options] ICON_FOLDER BITMAP_FILE\n"
           "Pastes the first image of the icon size at 4 or 8 bits of every .ico file in\n"
           "ICON_FOLDER, in name order, into one 16-colour BMP sheet written to BITMAP_FILE.\n"
           "\n"
           "Options:\n"
           "  -s, --size N          icon size in pixels, a multiple of 16 (default 32)\n"
           "  -g, --gap N           gap between icons in pixels, a multiple of 4 (default 8)\n"
           "  -r, --per-row N       icons per row (default 16)\n"
           "      --subfolders      include sub-folders (default)\n"
           "      --no-subfolders   only ICON_FOLDER itself\n"
           "      --report-added    list the files added\n"
           "      --no-report-added do not list them (default)\n"
           "      --report-failed   list the files not added (default)\n"
           "      --no-report-failed  do not list them\n"
           "      --settings        start from the values kept in Setting/tilora.txt beside\n"
           "                        the program and keep this run's values there, as the\n"
           "                        dialog does; ICON_FOLDER and BITMAP_FILE may then be\n"
           "                        left out (one argument is taken as ICON_FOLDER)\n"
           "  -h, --help            show this text\n"
           "      --version         show the version\n"
           "\n"
           "Exit status: 0 the sheet was written; 1 the run ended with an error in its\n"
           "summary; 2 the input was refused, no icon file was found, or the command line\n"
           "is wrong.\n";
}

std::string VersionLine() { return "tilora-cli " TILORA_VERSION "\n"; }

// ---- What is wrong with a command line ------------------------------------
std::string TooManyArguments(const std::string& firstExtra) { return "too many arguments: '" + firstExtra + "'"; }

const char kMissingBoth[] = "missing ICON_FOLDER and BITMAP_FILE";
const char kMissingBitmap[] = "missing BITMAP_FILE";

std::string NeedsValue(const std::string& option) { return "option '" + option + "' needs a value"; }

std::string UnknownOption(const std::string& option) { return "unknown option '" + option + "'"; }

std::string CommandLineError(const std::string& problem) {
    return "tilora-cli: " + problem + "\nTry 'tilora-cli --help'.\n";
}

// ---- Diagnostics of a run -------------------------------------------------
std::string SettingsUnavailable(const std::string& baseFolder) {
    return "tilora-cli: cannot open or create " + baseFolder + "/Setting/tilora.txt; using the defaults\n";
}

const char kCannotWriteReport[] = "tilora-cli: cannot write the report\n";

}  // namespace CliText
