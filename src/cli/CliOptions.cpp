#include "CliOptions.h"

#include <cstring>

#include "CliTexts.h"
#include "run/CssNames.h"
#include "sheet/ImageModes.h"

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
    {nullptr, "--format", &CliOptions::format},
    {nullptr, "--background", &CliOptions::background},
    {nullptr, "--sizes", &CliOptions::sizes},
    {nullptr, "--header", &CliOptions::headerFile},
    {nullptr, "--header-prefix", &CliOptions::headerPrefix},
    {nullptr, "--rc", &CliOptions::rcFile},
    {nullptr, "--css", &CliOptions::cssFile},
    {nullptr, "--css-prefix", &CliOptions::cssPrefix},
    {nullptr, "--css-base", &CliOptions::cssBase},
    {nullptr, "--atlas", &CliOptions::atlasFile},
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
    {"--any-depth", &CliOptions::anyDepth, true},
    {"--no-any-depth", &CliOptions::anyDepth, false},
    {"--scale-down", &CliOptions::scaleDown, true},
    {"--no-scale-down", &CliOptions::scaleDown, false},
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
        const bool hasShort = option.shortName != nullptr;
        if ((hasShort && arg == option.shortName) || arg == option.longName) {
            if (i + 1 >= argc) {
                return -1;
            }
            value = argv[++i];
        } else if (StartsWith(arg, std::string(option.longName) + "=")) {
            value = arg.substr(std::strlen(option.longName) + 1);
        } else if (hasShort && StartsWith(arg, option.shortName) && arg.size() > 2 && !StartsWith(arg, "--")) {
            value = arg.substr(2);
        } else {
            continue;
        }
        options.*option.field = value;
        return 1;
    }
    return 0;
}

// "--settings-file PATH" or "--settings-file=PATH"; the same answers as
// TakeValueOption.
int TakeSettingsFile(int argc, const char* const* argv, int& i, CliOptions& options) {
    static const std::string name = "--settings-file";
    const std::string arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            return -1;
        }
        options.settingsFile = argv[++i];
    } else if (StartsWith(arg, name + "=")) {
        options.settingsFile = arg.substr(name.size() + 1);
    } else {
        return 0;
    }
    options.useSettings = true;
    return 1;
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
    } else if (arg == "--where") {
        options.where = true;
    } else if (arg == "--json") {
        options.jsonToStdout = true;
    } else if (arg == "--explain") {
        options.explain = true;
    } else if (arg == "-q" || arg == "--quiet") {
        options.quiet = true;
    } else {
        return false;
    }
    return true;
}

// What may start a C identifier and stay one: letters, digits and '_', not a digit first.
bool IsIdentifierPrefix(const std::string& prefix) {
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = prefix[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

// A size as --css-base takes it: digits alone, not 0.
bool IsSize(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    return std::stoi(text) > 0;
}

// The sheet's format and background are words of their own, so a wrong one
// is a wrong command line rather than a value the run would refuse.
std::string CheckSheetOptions(const CliOptions& options) {
    tilora::SheetFormat format;
    if (options.format && !tilora::ParseSheetFormat(*options.format, format)) {
        return CliText::BadValue("--format", *options.format);
    }
    uint32_t colour = 0;
    if (options.background && !tilora::ParseColour(*options.background, colour)) {
        return CliText::BadValue("--background", *options.background);
    }
    return std::string();
}

// jsonTookNext: the argument after a plain --json was taken as an argument,
// which is how --json=FILE written with a space comes out.
std::string CheckPositional(const CliOptions& options, bool jsonTookNext) {
    const size_t count = options.positional.size();
    if (options.where) {
        return count == 0 ? std::string() : CliText::kWhereTakesNoArguments;
    }
    if (count > 2) {
        return CliText::TooManyArguments(options.positional[2], jsonTookNext);
    }
    if (count < 2 && !options.useSettings) {
        return count == 0 ? CliText::kMissingBoth : CliText::kMissingBitmap;
    }
    return std::string();
}

}  // namespace

std::string ParseCliOptions(int argc, const char* const* argv, CliOptions& options) {
    bool onlyPositional = false;
    bool jsonTookNext = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (onlyPositional || arg == "-" || !StartsWith(arg, "-")) {
            jsonTookNext = jsonTookNext || (i > 1 && std::strcmp(argv[i - 1], "--json") == 0);
            options.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        if (StartsWith(arg, "--json=")) {
            if (arg.size() == 7) {
                return CliText::NeedsFileName("--json=");
            }
            options.jsonFile = arg.substr(7);
            continue;
        }
        int taken = TakeValueOption(argc, argv, i, options);
        if (taken == 0) {
            taken = TakeSettingsFile(argc, argv, i, options);
        }
        if (taken < 0) {
            return CliText::NeedsValue(arg);
        }
        if (taken == 0 && !TakeFlag(arg, options)) {
            return CliText::UnknownOption(arg);
        }
    }
    if (options.help || options.version) {
        return std::string();
    }
    if (options.iconSize && options.sizes) {
        return CliText::kSizeAndSizes;
    }
    if (options.headerPrefix && !IsIdentifierPrefix(*options.headerPrefix)) {
        return CliText::BadHeaderPrefix(*options.headerPrefix);
    }
    if (options.cssPrefix && !tilora::IsCssPrefix(*options.cssPrefix)) {
        return CliText::BadCssPrefix(*options.cssPrefix);
    }
    if (options.cssBase && !IsSize(*options.cssBase)) {
        return CliText::BadValue("--css-base", *options.cssBase);
    }
    const std::string wrong = CheckSheetOptions(options);
    return wrong.empty() ? CheckPositional(options, jsonTookNext) : wrong;
}
