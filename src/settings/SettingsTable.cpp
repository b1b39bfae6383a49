/*
 * Ties each setting to its member of RunValues, its file key, its option and its default in one
 * table, and converts values to and from text by it. The type of a row's member pointer picks the
 * conversion: std::visit calls the lambda for that type, so a new setting of a known type needs no
 * new conversion code. SettingText goes from a run to text, SetSettingFromText from text into a
 * run, and StoredSettingText from stored text to the spelling SettingText gives. Rows are found by
 * index, so their order must stay that of Setting.
 */
#include "settings/SettingsTable.h"

#include <cstdio>

#include "common/ParseInt.h"

namespace tilora {

namespace {

using R = RunValues;

// The dialog's own settings come first: every run writes their lines, so
// every settings file holds them. The rest are written only once used, so a
// file whose user never set them holds no line for them.
constexpr SettingRow kSettings[] = {
    {Setting::IconSize, &R::iconSize, "KEY_ICONSIZE", "--size", "icon_size", RunField::IconSize, "32", false,
     Kept::Always},
    {Setting::IconGap, &R::iconGap, "KEY_ICONGAP", "--gap", "gap", RunField::IconGap, "8", false, Kept::Always},
    {Setting::IconsPerRow, &R::iconsPerRow, "KEY_ICONPERROW", "--per-row", "per_row", RunField::IconsPerRow, "16",
     false, Kept::Always},
    {Setting::ReportAdded, &R::reportAdded, "KEY_CHECKSUC", "--report-added", "report_added", RunField::ReportAdded,
     "0", true, Kept::Always},
    {Setting::ReportFailed, &R::reportFailed, "KEY_CHECKERR", "--report-failed", "report_failed",
     RunField::ReportFailed, "1", true, Kept::Always},
    {Setting::SubFolders, &R::subFolders, "KEY_CHECKSUBFOLD", "--subfolders", "subfolders", RunField::SubFolders, "1",
     true, Kept::Always},
    {Setting::BitmapFile, &R::bitmapFile, "KEY_BITMAPFILE", "BITMAP_FILE", "sheet_file", RunField::BitmapFile, "",
     false, Kept::Always},
    {Setting::Folder, &R::folder, "KEY_LASTDIRECTORY", "ICON_FOLDER", "folder", RunField::Folder, "", false,
     Kept::Always},
    {Setting::AnyDepth, &R::anyDepth, "KEY_ANYDEPTH", "--any-depth", "any_depth", RunField::AnyDepth, "0", true,
     Kept::OnceNotDefault},
    {Setting::ScaleDown, &R::scaleDown, "KEY_SCALEDOWN", "--scale-down", "scale_down", RunField::ScaleDown, "0", true,
     Kept::OnceNotDefault},
    {Setting::SheetFormat, &R::format, "KEY_SHEETFORMAT", "--format", "format", RunField::SheetFormat, "bmp4", false,
     Kept::OnceNotDefault},
    {Setting::Background, &R::background, "KEY_BACKGROUND", "--background", "background", RunField::Background,
     "FFFFFF", false, Kept::OnceNotDefault},
    {Setting::IconSizes, &R::iconSizes, "KEY_ICONSIZES", "--sizes", "sizes", std::nullopt, "", false,
     Kept::OnceNotDefault},
    {Setting::HeaderFile, &R::headerFile, "KEY_HEADERFILE", "--header", nullptr, std::nullopt, "", false,
     Kept::OnceNotDefault},
    {Setting::RcFile, &R::rcFile, "KEY_RCFILE", "--rc", nullptr, std::nullopt, "", false, Kept::OnceNotDefault},
    {Setting::CssFile, &R::cssFile, "KEY_CSSFILE", "--css", nullptr, std::nullopt, "", false, Kept::OnceNotDefault},
    {Setting::AtlasFile, &R::atlasFile, "KEY_ATLASFILE", "--atlas", nullptr, std::nullopt, "", false,
     Kept::OnceNotDefault},
    {Setting::Sources, &R::sources, "KEY_SOURCES", "--sources", "sources", RunField::Sources, "ico", false,
     Kept::OnceNotDefault},
    {Setting::SvgColour, &R::svgColour, "KEY_SVGCOLOUR", "--svg-colour", "svg_colour", RunField::SvgColour, "000000",
     false, Kept::OnceNotDefault},
};
// A row added without raising kSettingCount, or the reverse, stops the build here. The same count
// sizes the array in CSettingTexts, which is indexed by Setting as well.
static_assert(std::size(kSettings) == kSettingCount);

// Runs at compile time. Each row must name the enumerator equal to its index: IconGap has the
// value 1, so its row must be kSettings[1]. Swapping two rows makes this false.
constexpr bool InSettingOrder() {
    for (size_t i = 0; i < kSettingCount; ++i) {
        if (kSettings[i].setting != static_cast<Setting>(i)) {
            return false;
        }
    }
    return true;
}
// Without this check a misplaced row would still compile, and RowOf would return another setting's
// key, member and default.
static_assert(InSettingOrder(), "RowOf finds a row by its place");

// The longest value, "-2147483648", takes 11 characters and the closing null, so 16 bytes are
// enough.
std::string Number(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

// The JSON report's order, which its readers may go by.
constexpr JsonField kJsonFields[] = {
    {Setting::Folder, JsonPart::Top},
    {Setting::BitmapFile, JsonPart::Top},
    {Setting::IconSize, JsonPart::Settings},
    {Setting::IconSizes, JsonPart::SeveralSizes},
    {Setting::IconGap, JsonPart::Settings},
    {Setting::IconsPerRow, JsonPart::Settings},
    {Setting::SubFolders, JsonPart::Settings},
    {Setting::ReportAdded, JsonPart::Settings},
    {Setting::ReportFailed, JsonPart::Settings},
    {Setting::AnyDepth, JsonPart::Settings},
    {Setting::ScaleDown, JsonPart::Settings},
    {Setting::SheetFormat, JsonPart::OneSize},
    {Setting::Background, JsonPart::OneSize},
    {Setting::Sources, JsonPart::NotDefault},
    {Setting::SvgColour, JsonPart::NotDefault},
};

// Commas go between numbers only, as the text is still empty at the first one: 16, 32, 48 give
// "16,32,48", and an empty list gives an empty text.
std::string ListText(const std::vector<int32_t>& numbers) {
    std::string text;
    for (const int32_t number : numbers) {
        text += (text.empty() ? "" : ",") + Number(number);
    }
    return text;
}

// Joins several lambdas into one object with an overloaded call operator, for std::visit. The
// using declaration brings the operators into one scope; without it a call would be ambiguous
// between the base classes.
template <class... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};
template <class... Ways>
Overloaded(Ways...) -> Overloaded<Ways...>;  // clang before 17 deduces no aggregate's arguments

}  // namespace

// The span views a constant array with static storage, so it and references to its rows stay valid
// as long as the program runs.
std::span<const SettingRow> SettingTable() { return kSettings; }

// A plain index with no range check: the argument must be one of the enumerators.
const SettingRow& RowOf(Setting setting) { return kSettings[static_cast<size_t>(setting)]; }

// Looks at the first character only: "--size" is an option, while "BITMAP_FILE" is an argument.
// The option text must therefore not be null.
bool IsOption(const SettingRow& row) { return row.option[0] == '-'; }

// There is one lambda for each type in RunMember. A type added there without a lambda here fails
// to compile, so no setting can be left without a text.
std::string SettingText(const SettingRow& row, const RunValues& values) {
    return std::visit(Overloaded {
                          [&](int32_t R::*number) { return Number(values.*number); },
                          [&](std::string R::*text) { return values.*text; },
                          [&](SheetFormat R::*format) { return std::string(SheetFormatName(values.*format)); },
                          [&](uint32_t R::*colour) { return ColourText(values.*colour); },
                          [&](std::vector<int32_t> R::*list) { return ListText(values.*list); },
                          [&](SourceSet R::*sources) { return (values.*sources).Text(); },
                      },
                      row.member);
}

// Parses the text and formats it again. The fallback is not used for numbers: an icon size without
// digits gives "0", not the row's "32", while a format that cannot be parsed gives "bmp4". The
// generic lambda at the end takes the types not named before it, plain texts and the size list,
// and returns them unchanged.
std::string StoredSettingText(const SettingRow& row, const std::string& stored) {
    return std::visit(Overloaded {
                          [&](int32_t R::*) { return Number(ParseInt(stored.c_str())); },
                          [&](SheetFormat R::*) {
                              // Left unset on purpose, since it is read only when the parse
                              // succeeds.
                              SheetFormat format;
                              return std::string(ParseSheetFormat(stored, format) ? SheetFormatName(format)
                                                                                   : row.fallback);
                          },
                          [&](uint32_t R::*) {
                              uint32_t colour = 0;
                              return ParseColour(stored, colour) ? ColourText(colour) : std::string(row.fallback);
                          },
                          [&](SourceSet R::*) {
                              SourceSet sources;
                              return SourceSet::Parse(stored, sources) ? sources.Text() : std::string(row.fallback);
                          },
                          [&](auto) { return stored; },
                      },
                      row.member);
}

void SetSettingFromText(const SettingRow& row, const std::string& text, RunValues& values) {
    // The lambda for the list does nothing but has to be there, because std::visit needs a call
    // for every type in RunMember. So a caller passing the IconSizes row sees no change in values.
    std::visit(Overloaded {
                   [&](int32_t R::*number) { values.*number = ParseInt(text.c_str()); },
                   [&](std::string R::*member) { values.*member = text; },
                   [&](SheetFormat R::*format) { ParseSheetFormat(text, values.*format); },
                   [&](uint32_t R::*colour) { ParseColour(text, values.*colour); },
                   [&](std::vector<int32_t> R::*) {},
                   [&](SourceSet R::*sources) { SourceSet::Parse(text, values.*sources); },
               },
               row.member);
}

// This array has an order of its own and must not be indexed by Setting: IconSizes is fourth here
// but thirteenth in the settings table.
std::span<const JsonField> JsonFields() { return kJsonFields; }

// Every row needs a fallback that is not null, as each is assigned to a std::string. Settings
// without a default value use "" for that reason.
CSettingTexts::CSettingTexts() {
    for (const SettingRow& row : kSettings) {
        (*this)[row.setting] = row.fallback;
    }
}

}  // namespace tilora
