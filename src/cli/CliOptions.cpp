#include "CliOptions.h"

#include <cstring>
#include <iterator>

#include "CliOptionTable.h"
#include "CliTexts.h"
#include "sheet/source/FileSource.h"
#include "run/CssNames.h"
#include "sheet/ImageModes.h"

using tilora::RowOf;
using tilora::Setting;

namespace {

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Whether argv[i] is this option, taking its value: "-s V", "-sV", "--size V"
// and "--size=V" for a value, "--json=FILE" for a joined one. A value is
// taken as it is, also when it begins with '-', so a negative value reaches
// the run. Gives 1 when taken, 0 when the argument is another, -1 when the
// value is missing.
int Match(const CliOptionRow& row, int argc, const char* const* argv, int& i, std::string& value) {
    const std::string arg = argv[i];
    const std::string name = LongName(row);
    const bool hasShort = row.shortName != nullptr;
    if (row.form == OptionForm::Flag) {
        return arg == name || (hasShort && arg == row.shortName) ? 1 : 0;
    }
    if (StartsWith(arg, name + "=")) {
        value = arg.substr(name.size() + 1);
        return 1;
    }
    if (row.form == OptionForm::Joined) {
        return 0;
    }
    if (arg == name || (hasShort && arg == row.shortName)) {
        if (i + 1 >= argc) {
            return -1;
        }
        value = argv[++i];
        return 1;
    }
    if (hasShort && StartsWith(arg, row.shortName) && arg.size() > 2 && !StartsWith(arg, "--")) {
        value = arg.substr(2);
        return 1;
    }
    return 0;
}

// Takes argv[i] by the first row it matches; 0 when none does or its value
// is missing or empty where it may not be (problem then says so).
int TakeOption(int argc, const char* const* argv, int& i, CliOptions& options, std::string& problem) {
    const std::string arg = argv[i];
    for (const CliOptionRow& row : CliOptionTable()) {
        std::string value;
        const int taken = Match(row, argc, argv, i, value);
        if (taken < 0) {
            problem = CliText::NeedsValue(arg);
            return 0;
        }
        if (taken == 0) {
            continue;
        }
        if (row.form == OptionForm::Joined && value.empty()) {
            problem = CliText::NeedsFileName(LongName(row) + "=");
            return 0;
        }
        if (row.setting) {
            options.Given(*row.setting) = row.setTo != nullptr ? std::string(row.setTo) : value;
        } else {
            row.take(options, value);
        }
        return 1;
    }
    return 0;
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
// is a wrong command line rather than a value the run would refuse. The
// format goes on by its own name, however it was typed.
std::string CheckSheetOptions(CliOptions& options) {
    std::optional<std::string>& formatName = options.Given(Setting::SheetFormat);
    tilora::SheetFormat format;
    if (formatName) {
        if (!tilora::ParseSheetFormat(*formatName, format)) {
            return CliText::BadValue(RowOf(Setting::SheetFormat).option, *formatName);
        }
        *formatName = tilora::SheetFormatName(format);
    }
    const std::optional<std::string>& background = options.Given(Setting::Background);
    uint32_t colour = 0;
    if (background && !tilora::ParseColour(*background, colour)) {
        return CliText::BadValue(RowOf(Setting::Background).option, *background);
    }
    tilora::SourceSet sources;
    const std::optional<std::string>& sourceList = options.Given(Setting::Sources);
    if (sourceList && !tilora::SourceSet::Parse(*sourceList, sources)) {
        return CliText::BadValue(RowOf(Setting::Sources).option, *sourceList);
    }
    const std::optional<std::string>& svgColour = options.Given(Setting::SvgColour);
    if (svgColour && !tilora::ParseColour(*svgColour, colour)) {
        return CliText::BadValue(RowOf(Setting::SvgColour).option, *svgColour);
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
        std::string problem;
        if (TakeOption(argc, argv, i, options, problem) == 0) {
            return problem.empty() ? CliText::UnknownOption(arg) : problem;
        }
    }
    if (options.help || options.version) {
        return std::string();
    }
    // ICON_FOLDER and BITMAP_FILE are settings too, given by their places.
    const Setting arguments[] = {Setting::Folder, Setting::BitmapFile};
    for (size_t at = 0; at < std::size(arguments) && at < options.positional.size(); ++at) {
        options.Given(arguments[at]) = options.positional[at];
    }
    // Like --json=, a header needs a file to go to: an empty one would be no header, silently.
    if (options.Given(Setting::HeaderFile) && options.Given(Setting::HeaderFile)->empty()) {
        return CliText::NeedsFileName("--header");
    }
    if (options.Given(Setting::IconSize) && options.Given(Setting::IconSizes)) {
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
