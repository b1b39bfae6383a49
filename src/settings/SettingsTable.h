#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "run/RunValues.h"
#include "run/RunView.h"

namespace tilora {

// Every value a run keeps for the next start, in the order a run writes them:
// the order their lines take in a file that gains them.
enum class Setting {
    IconSize,
    IconGap,
    IconsPerRow,
    ReportAdded,
    ReportFailed,
    SubFolders,
    BitmapFile,
    Folder,
    AnyDepth,
    ScaleDown,
    SheetFormat,
    Background,
    IconSizes,
    HeaderFile,
    RcFile,
    CssFile,
    AtlasFile,
    Sources,
    SvgColour,
};
inline constexpr size_t kSettingCount = 19;

// Where a setting's value lies in a run's values; its type says how the file
// holds it (a number, a text, a format's name, RRGGBB, a comma-separated list).
using RunMember = std::variant<int32_t RunValues::*, std::string RunValues::*, SheetFormat RunValues::*,
                               uint32_t RunValues::*, std::vector<int32_t> RunValues::*, SourceSet RunValues::*>;

// When a run writes a setting's line.
enum class Kept {
    Always,
    // Only once its value is not the default, or the line is there already:
    // a file whose user never used it gains no line for it.
    OnceNotDefault,
};

// One setting under each of its names. The settings file, the dialog, the
// JSON report and tilora-cli's options all go by these rows.
struct SettingRow {
    Setting setting;
    RunMember member;   // the run's value
    const char* key;    // the settings file's key
    // tilora-cli's option ("--size"; a switch's "on" form, whose "off" form
    // is "--no-" and the rest), or the argument that gives the value.
    const char* option;
    const char* jsonKey;  // the JSON report's name for it; null when the report leaves it out
    // The dialog's control, as the run names it (the dialog maps it onto its
    // own, CTiloraDlg::ControlOf); none for what only tilora-cli has.
    std::optional<RunField> control;
    const char* fallback;  // the value when the file has none, as the file would hold it
    bool isSwitch;         // a check box: 0 clear, any other value ticked
    Kept kept;
};

// Every row, in the order of Setting.
std::span<const SettingRow> SettingTable();
const SettingRow& RowOf(Setting setting);
// Whether an option or argument names a setting's option rather than the
// argument that carries its value.
bool IsOption(const SettingRow& row);

// A setting's value in a run's values, as the file holds it.
std::string SettingText(const SettingRow& row, const RunValues& values);
// What a stored line's text reads as: a number as the dialog reads its edit
// boxes (no digits give 0), a format's or a colour's text that is none as
// the default, any other text as it is.
std::string StoredSettingText(const SettingRow& row, const std::string& stored);

// Sets a setting's value in a run's values from its text as the file holds
// it or an option gives it: a number as the dialog reads its edit boxes (no
// digits give 0), a format's, a colour's or the sources' text that is none
// leaves the default, any other text as it is. The size list is left to the
// run, which reads and checks it (RunValues::sizes).
void SetSettingFromText(const SettingRow& row, const std::string& text, RunValues& values);

// Where the JSON report gives a setting.
enum class JsonPart {
    Top,           // beside the settings, as a text (with its bytes when not UTF-8)
    Settings,      // among the settings of every report
    OneSize,       // among the settings of a run of one size
    SeveralSizes,  // among the settings of a run of several sizes
    NotDefault,    // among the settings, with the others of this part, once any of them is not the default
};
struct JsonField {
    Setting setting;  // its row's jsonKey names it
    JsonPart part;
};
// The settings the JSON report gives, in the report's order: each row with
// a JSON key, once.
std::span<const JsonField> JsonFields();

// A value for every setting, each as the file holds it; at first the defaults.
class CSettingTexts {
public:
    CSettingTexts();
    const std::string& operator[](Setting setting) const { return m_texts[static_cast<size_t>(setting)]; }
    std::string& operator[](Setting setting) { return m_texts[static_cast<size_t>(setting)]; }

private:
    std::array<std::string, kSettingCount> m_texts;
};

}  // namespace tilora
