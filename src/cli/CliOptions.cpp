#include "CliOptions.h"

#include <cstring>

namespace {

struct ValueOption {
    const char* shortName;
    const char* longName;
    std::optional<std::string> CliOptions::*field;
};

const ValueOption kValueOptions[] = {
    {"-s", "--size", &CliOptions::iconSize},
    {"-g", "--gap", &CliOptions::iconGap},
    {"-r", "--per-row", &CliOptions::iconsPerRow},
};

struct SwitchOption {
    const char* name;
    std::optional<bool> CliOptions::*field;
    bool value;
};

const SwitchOption kSwitches[] = {
    {"--subfolders", &CliOptions::subFolders, true},
    {"--no-subfolders", &CliOptions::subFolders, false},
    {"--report-added", &CliOptions::reportAdded, true},
    {"--no-report-added", &CliOptions::reportAdded, false},
    {"--report-failed", &CliOptions::reportFailed, true},
    {"--no-report-failed", &CliOptions::reportFailed, false},
};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Matches "-s V", "-sV", "--size V" and "--size=V". The value is taken as it
// is, also when it begins with '-', so a negative value reaches the run.
// Gives 1 when taken, 0 when the argument is no value option, -1 when the
// value is missing.
int TakeValueOption(int argc, const char* const* argv, int& i, CliOptions& options) {
    const std::string arg = argv[i];
    for (const ValueOption& option : kValueOptions) {
        std::string value;
        if (arg == option.shortName || arg == option.longName) {
            if (i + 1 >= argc) {
                return -1;
            }
            value = argv[++i];
        } else if (StartsWith(arg, std::string(option.longName) + "=")) {
            value = arg.substr(std::strlen(option.longName) + 1);
        } else if (StartsWith(arg, option.shortName) && arg.size() > 2 && !StartsWith(arg, "--")) {
            value = arg.substr(2);
        } else {
            continue;
        }
        options.*option.field = value;
        return 1;
    }
    return 0;
}

bool TakeFlag(const std::string& arg, CliOptions& options) {
    for (const SwitchOption& s : kSwitches) {
        if (arg == s.name) {
            options.*s.field = s.value;
            return true;
        }
    }
    if (arg == "-h" || arg == "--help") {
        options.help = true;
    } else if (arg == "--version") {
        options.version = true;
    } else if (arg == "--settings") {
        options.useSettings = true;
    } else {
        return false;
    }
    return true;
}

std::string CheckPositional(const CliOptions& options) {
    const size_t count = options.positional.size();
    if (count > 2) {
        return "too many arguments: '" + options.positional[2] + "'";
    }
    if (count < 2 && !options.useSettings) {
        return count == 0 ? "missing ICON_FOLDER and BITMAP_FILE" : "missing BITMAP_FILE";
    }
    return std::string();
}

}  // namespace

std::string ParseCliOptions(int argc, const char* const* argv, CliOptions& options) {
    bool onlyPositional = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (onlyPositional || arg == "-" || !StartsWith(arg, "-")) {
            options.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        const int taken = TakeValueOption(argc, argv, i, options);
        if (taken < 0) {
            return "option '" + arg + "' needs a value";
        }
        if (taken == 0 && !TakeFlag(arg, options)) {
            return "unknown option '" + arg + "'";
        }
    }
    if (options.help || options.version) {
        return std::string();
    }
    return CheckPositional(options);
}

std::string CliUsage() {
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
