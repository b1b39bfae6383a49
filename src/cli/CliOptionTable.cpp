/*
 * Holds the command line's options as rows of data and answers questions about a row: its long
 * name, its help and its default. TakeOption walks the rows in order and the first match wins; it
 * then stores the text under the row's setting, or calls the row's take when there is no setting.
 * Rows with a setting borrow their name and default from the settings table, so neither is
 * repeated here. The help of the format and background options is put together from the sheet
 * format table when asked for.
 */
#include "CliOptionTable.h"

#include <vector>

#include "run/IndexHeader.h"
#include "sheet/SheetFormat.h"

using tilora::RowOf;
using tilora::Setting;

namespace {

// The formats as their table has them: each name and what it is, then which
// keep each icon's own colours.
std::string FormatList() {
    std::string list;
    std::vector<std::string> keepColour;
    for (size_t i = 0; i < tilora::SheetFormat::Count(); ++i) {
        const tilora::SheetFormatRow& row = tilora::SheetFormat::At(i).Row();
        // The first name gets a leading space, since the text is joined straight onto the row's
        // help; later ones follow a semicolon.
        list += std::string(i == 0 ? " " : "; ") + row.name + ", " + row.about;
        if (row.KeepsColour()) {
            keepColour.push_back(row.name);
        }
    }
    std::string keepers;
    for (size_t i = 0; i < keepColour.size(); ++i) {
        // The test for the first name comes before the test for the last, so a lone name gets no
        // joiner; three names A, B, C come out as A, B and C.
        keepers += (i == 0 ? "" : i + 1 == keepColour.size() ? " and " : ", ") + keepColour[i];
    }
    return list + ". " + keepers +
           " keep each icon's own colours and take its image of the icon size with the most bits, so they imply "
           "--any-depth (the switch is accepted). The name may be typed in any letter case";
}

// The formats whose sheet lies on the background colour.
std::string BackgroundFormats() {
    std::string names;
    for (size_t i = 0; i < tilora::SheetFormat::Count(); ++i) {
        const tilora::SheetFormatRow& row = tilora::SheetFormat::At(i).Row();
        // names is still empty at the first format that uses a background, whatever its place in
        // the table, so the joiner depends on names and not on i. With formats A and B the help
        // reads: the A or B sheet's background colour, hex.
        names += row.UsesBackground() ? std::string(names.empty() ? " " : " or ") + row.name : "";
    }
    return names + " sheet's background colour, hex";
}

// A row needs a setting or a take function, since TakeOption calls take unchecked when there is no
// setting. The two rows of a switch write to the same setting, so the later one on the command
// line wins: --subfolders --no-subfolders leaves 0. The two --json rows cannot both match, as the
// flag needs the bare word and the joined form needs the '='.
constexpr CliOptionRow kOptions[] = {
    {.shortName = "-s", .setting = Setting::IconSize, .value = "N", .form = OptionForm::Value,
     .help = "icon size in pixels, from 8 in steps of 4"},
    {.shortName = "-g", .setting = Setting::IconGap, .value = "N", .form = OptionForm::Value,
     .help = "gap between icons in pixels, in steps of 4; 0 puts the icons edge to edge, a strip for an image list"},
    {.shortName = "-r", .setting = Setting::IconsPerRow, .value = "N", .form = OptionForm::Value,
     .help = "icons per row"},
    {.setting = Setting::IconSizes, .value = "LIST", .form = OptionForm::Value,
     .help = "one sheet per size, e.g. 16,20,24,32: each file keeps the same cell in every sheet; {size} in "
             "BITMAP_FILE is replaced by the size, else -SIZE goes before the extension (not with -s)"},
    {.setting = Setting::HeaderFile, .value = "FILE", .form = OptionForm::Value,
     .help = "write a C/C++ header with one constant per cell"},
    {.longName = "--header-prefix", .value = "PREFIX", .form = OptionForm::Value, .help = "the constants' prefix",
     .fallback = tilora::kDefaultHeaderPrefix,
     .take = [](CliOptions& o, const std::string& value) { o.headerPrefix = value; }},
    {.setting = Setting::CssFile, .value = "FILE", .form = OptionForm::Value,
     .help = "write a stylesheet: a class per icon over the sheet (with --sizes the twice sheet as its 2x image)"},
    {.longName = "--css-prefix", .value = "PREFIX", .form = OptionForm::Value, .help = "the classes' prefix",
     .fallback = "icon-", .take = [](CliOptions& o, const std::string& value) { o.cssPrefix = value; }},
    {.longName = "--css-base", .value = "N", .form = OptionForm::Value,
     .help = "with --sizes: the stylesheet's 1x size (default the first)",
     .take = [](CliOptions& o, const std::string& value) { o.cssBase = value; }},
    {.setting = Setting::AtlasFile, .value = "FILE", .form = OptionForm::Value,
     .help = "write a JSON atlas (hash layout) of each sheet, named as the sheets are"},
    {.setting = Setting::RcFile, .value = "FILE", .form = OptionForm::Value,
     .help = "write a Windows resource script: the strip and a toolbar of its buttons (needs --header, -g 0, a BMP "
             "format)"},
    {.setting = Setting::SubFolders, .setTo = "1", .help = "include sub-folders"},
    {.setting = Setting::SubFolders, .setTo = "0", .help = "only ICON_FOLDER itself"},
    {.setting = Setting::ReportAdded, .setTo = "1", .help = "list the files added"},
    {.setting = Setting::ReportAdded, .setTo = "0", .help = "do not list them"},
    {.setting = Setting::ReportFailed, .setTo = "1", .help = "list the files not added"},
    {.setting = Setting::ReportFailed, .setTo = "0", .help = "do not list them"},
    {.setting = Setting::AnyDepth, .setTo = "1",
     .help = "when a file has no 4- or 8-bit image of the icon size, take its square image of that size with the "
             "most bits per pixel: 1-, 24- and 32-bit images and PNG images too"},
    {.setting = Setting::AnyDepth, .setTo = "0", .help = "only 4- and 8-bit images"},
    {.setting = Setting::ScaleDown, .setTo = "1",
     .help = "when no image of the icon size is taken, scale the smallest larger square image down to it"},
    {.setting = Setting::ScaleDown, .setTo = "0", .help = "only images of the icon size"},
    {.setting = Setting::SheetFormat, .value = "FORMAT", .form = OptionForm::Value, .help = "the sheet's file:",
     .moreHelp = FormatList},
    {.setting = Setting::Background, .value = "RRGGBB", .form = OptionForm::Value, .help = "the",
     .moreHelp = BackgroundFormats},
    {.setting = Setting::Sources, .value = "LIST", .form = OptionForm::Value,
     .help = "the kinds of file taken, e.g. ico,svg: ico, .ico icon files; png, .png files of one picture; svg, "
             ".svg files, drawn at each icon size"},
    {.setting = Setting::SvgColour, .value = "RRGGBB", .form = OptionForm::Value,
     .help = "the colour of currentColor in SVG files, hex"},
    {.longName = "--settings",
     .help = "start from the values kept in the settings file and keep this run's values there, as the dialog "
             "does; ICON_FOLDER and BITMAP_FILE may then be left out (one argument is taken as ICON_FOLDER)",
     .take = [](CliOptions& o, const std::string&) { o.useSettings = true; }},
    {.longName = "--settings-file", .value = "PATH", .form = OptionForm::Value,
     .help = "use PATH as the settings file (implies --settings)",
     .take =
         [](CliOptions& o, const std::string& value) {
             o.settingsFile = value;
             o.useSettings = true;
         }},
    {.longName = "--where", .help = "print the settings file that --settings uses, and stop",
     .take = [](CliOptions& o, const std::string&) { o.where = true; }},
    {.longName = "--json", .help = "print a JSON report of the run instead of the lists and the summary",
     .take = [](CliOptions& o, const std::string&) { o.jsonToStdout = true; }},
    {.longName = "--json", .value = "FILE", .form = OptionForm::Joined, .help = "write the JSON report to FILE as well",
     .take = [](CliOptions& o, const std::string& value) { o.jsonFile = value; }},
    {.longName = "--explain",
     .help = "say why each file failed, and show the path of files added under the same name",
     .take = [](CliOptions& o, const std::string&) { o.explain = true; }},
    {.shortName = "-q", .longName = "--quiet",
     .help = "print no lists, only the summary (nothing with --json=FILE but errors)",
     .take = [](CliOptions& o, const std::string&) { o.quiet = true; }},
    {.shortName = "-h", .longName = "--help", .help = "show this text",
     .take = [](CliOptions& o, const std::string&) { o.help = true; }},
    {.longName = "--version", .help = "show the version",
     .take = [](CliOptions& o, const std::string&) { o.version = true; }},
};

}  // namespace

// The span points into an array of static storage, so it and the strings its rows point to stay
// valid for the whole run.
std::span<const CliOptionRow> CliOptionTable() { return kOptions; }

std::string LongName(const CliOptionRow& row) {
    if (row.longName != nullptr) {
        return row.longName;
    }
    // A row that reaches this point must have a setting: dereferencing an empty optional is
    // undefined.
    const std::string name = RowOf(*row.setting).option;
    const bool off = row.setTo != nullptr && std::string(row.setTo) == "0";
    // substr(2) drops the leading dashes, so --subfolders becomes --no-subfolders; a switch set to
    // 1 keeps the plain name.
    return off ? "--no-" + name.substr(2) : name;
}

std::string HelpOf(const CliOptionRow& row) {
    // moreHelp is called anew on each request and its text joined on with no space between, so the
    // function supplies its own.
    return row.moreHelp != nullptr ? row.help + row.moreHelp() : row.help;
}

std::string DefaultOf(const CliOptionRow& row) {
    // A setting's default comes from its own table row, and the option row's fallback is then not
    // looked at.
    const char* fallback = row.setting ? RowOf(*row.setting).fallback : row.fallback;
    if (row.setTo != nullptr) {
        // A switch: its default is the form that sets what the setting starts as.
        return std::string(row.setTo) == fallback ? "(default)" : "";
    }
    // A null or empty default gives no text: --css-base has none, while --css-prefix gives
    // (default icon-). Null is tested first because the next test reads through the pointer.
    return fallback != nullptr && *fallback != '\0' ? std::string("(default ") + fallback + ")" : "";
}
