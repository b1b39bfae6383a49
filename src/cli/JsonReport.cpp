#include "JsonReport.h"

#include <nlohmann/json.hpp>

#include "CliTexts.h"
#include "common/Utf8.h"
#include "run/RunTexts.h"
#include "settings/SettingsTable.h"
#include "sheet/SheetCanvas.h"
#include "sheet/decode/SvgFeatures.h"

using namespace tilora;
using nlohmann::json;
using ordered = nlohmann::ordered_json;

namespace {

constexpr int kReportVersion = 1;

// The text with each byte that is not part of valid UTF-8 replaced by U+FFFD,
// as the library's own replacement does it.
std::string Replaced(const std::string& text) {
    const std::string quoted = ordered(text).dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(quoted).get<std::string>();
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Sets key to text; a text that is not UTF-8 also gets key_bytes.
void PutText(ordered& object, const std::string& key, const std::string& text) {
    if (IsValidUtf8(text)) {
        object[key] = text;
        return;
    }
    object[key] = Replaced(text);
    object[key + "_bytes"] = Hex(text);
}

// A setting as the report gives it: numbers as numbers, switches as true or
// false, the size list and the sources as arrays, the rest as the settings
// file's text.
ordered SettingValue(const SettingRow& row, const RunValues& values) {
    if (const auto* number = std::get_if<int32_t RunValues::*>(&row.member)) {
        return row.isSwitch ? ordered(values.**number != 0) : ordered(values.**number);
    }
    if (const auto* list = std::get_if<std::vector<int32_t> RunValues::*>(&row.member)) {
        return values.**list;
    }
    if (const auto* sources = std::get_if<SourceSet RunValues::*>(&row.member)) {
        return (values.**sources).Names();
    }
    return SettingText(row, values);
}

// Whether the settings of a part that is given only once one of them is not
// the default have one that is not.
bool AnyNotDefault(const RunValues& values) {
    for (const JsonField& field : JsonFields()) {
        const SettingRow& row = RowOf(field.setting);
        if (field.part == JsonPart::NotDefault && SettingText(row, values) != row.fallback) {
            return true;
        }
    }
    return false;
}

// Whether a setting of that part is among the settings of this report.
bool AmongSettings(JsonPart part, bool severalSizes, bool notDefault) {
    switch (part) {
    case JsonPart::Top: return false;
    case JsonPart::Settings: return true;
    case JsonPart::OneSize: return !severalSizes;
    case JsonPart::SeveralSizes: return severalSizes;
    case JsonPart::NotDefault: return notDefault;
    }
    return false;
}

// The settings the report gives, each under its row's JSON key, in the
// report's order: a run of several sizes has its list, a run of one size its
// sheet's format; the icon folder and the bitmap file stand beside them.
void PutSettings(ordered& report, const RunValues& values, bool severalSizes) {
    ordered settings = ordered::object();
    const bool notDefault = AnyNotDefault(values);
    for (const JsonField& field : JsonFields()) {
        const SettingRow& row = RowOf(field.setting);
        if (field.part == JsonPart::Top) {
            PutText(report, row.jsonKey, SettingText(row, values));
        } else if (AmongSettings(field.part, severalSizes, notDefault)) {
            settings[row.jsonKey] = SettingValue(row, values);
        }
    }
    report["settings"] = std::move(settings);
}

const char* FormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::Bmp: return "bmp";
    case ImageFormat::Png: return "png";
    case ImageFormat::Svg: return "svg";
    }
    return "bmp";
}

ordered Images(const FileLog& file) {
    ordered images = ordered::array();
    for (const IconEntryInfo& image : file.images) {
        if (image.format == ImageFormat::Svg) {
            // A document has a size, rounded to whole pixels, and no bits: it is drawn at each size.
            images.push_back({{"width", image.fullWidth}, {"height", image.height}, {"format", "svg"}});
            continue;
        }
        images.push_back({{"width", image.fullWidth},
                          {"height", image.Rows()},
                          {"bits", image.bitCount},
                          {"format", FormatName(image.format)}});
    }
    return images;
}

// What a file's "chosen" says: the image taken, or for an SVG document the
// size it was drawn at.
json Chosen(const FileLog& file, int chosenImage, int iconSize) {
    if (chosenImage < 0) {
        return nullptr;
    }
    const bool drawn = !file.images.empty() && file.images.front().format == ImageFormat::Svg;
    return drawn ? json(iconSize) : json(chosenImage);
}

// What a file's reader left out of its drawing; only files of a source
// other than icon files have the list.
void PutWarnings(ordered& entry, const FileLog& file) {
    if (file.source == 0) {
        return;
    }
    ordered warnings = ordered::array();
    for (const SvgFeatureRow& row : SvgFeatureTable()) {
        if ((file.notDrawn & row.bit) != 0) {
            warnings.push_back({{"feature", row.code}, {"message", CliText::NotDrawnMessage(row.words)}});
        }
    }
    entry["warnings"] = std::move(warnings);
}

ordered Cell(int index, const RunValues& values, const SheetResult& sheet) {
    const CSheetCanvas::Place place = CSheetCanvas::PlaceOf(index, sheet.columns, values.iconSize, values.iconGap);
    return {{"index", index},
            {"column", place.column},
            {"row", place.row},
            {"x", place.x},
            {"y", place.y},
            {"size", values.iconSize}};
}

ordered File(const FileLog& file, const RunValues& values, const SheetResult& sheet) {
    ordered entry;
    PutText(entry, "path", file.path);
    PutText(entry, "name", file.name);
    const bool neverPasted = file.stage == RunStage::Survey && file.reason == IconReason::Usable;
    if (file.Added()) {
        entry["status"] = "added";
    } else {
        entry["status"] = "failed";
        entry["stage"] = file.stage == RunStage::Survey && !neverPasted ? "survey" : "sheet";
        if (neverPasted) {
            entry["reason"] = std::string(CliText::kNoSheetCode);
            entry["message"] = CliText::NoSheetMessage(sheet.error);
        } else {
            entry["reason"] = ReasonCode(file.reason);
            entry["message"] =
                CliText::WithDetail(RunText::Reason(file.reason, values.iconSize, values.Modes()), file.detail);
        }
    }
    entry["images"] = Images(file);
    entry["chosen"] = Chosen(file, file.chosenImage, values.iconSize);
    if (file.Added()) {
        entry["cell"] = Cell(file.cell, values, sheet);
    }
    PutWarnings(entry, file);
    return entry;
}

ordered SheetPart(const SheetResult& sheet) {
    ordered part = {{"written", sheet.written}, {"width", sheet.width},     {"height", sheet.height},
                    {"columns", sheet.columns}, {"rows", sheet.rows}};
    if (sheet.error.empty()) {
        part["error"] = nullptr;
    } else if (sheet.writeError != 0) {
        part["error"] = CliText::SheetErrorWithCause(sheet.error, sheet.writeError, sheet.writeCause);
    } else {
        part["error"] = sheet.error;
    }
    return part;
}

ordered CellAt(const SizeLog& at, int iconSize, const RunValues& values, const SheetResult& sheet) {
    const CSheetCanvas::Place place = CSheetCanvas::PlaceOf(at.cell, sheet.columns, iconSize, values.iconGap);
    return {{"index", at.cell}, {"column", place.column}, {"row", place.row},
            {"x", place.x},     {"y", place.y},           {"size", iconSize}};
}

// A file of a run of several sizes: its cell in each sheet that shows it, and
// why it is missing from the others.
ordered FileOfSizes(const FileLog& file, const RunValues& values, const std::vector<SheetResult>& sheets) {
    ordered entry;
    PutText(entry, "path", file.path);
    PutText(entry, "name", file.name);
    bool added = false;
    for (const auto& [size, at] : file.sizes) {
        added = added || at.Added();
    }
    entry["status"] = added ? "added" : "failed";
    entry["images"] = Images(file);
    ordered chosen = ordered::object();
    ordered cells = ordered::object();
    ordered failed = ordered::object();
    for (const SheetResult& sheet : sheets) {
        const auto found = file.sizes.find(sheet.iconSize);
        if (found == file.sizes.end()) {
            continue;
        }
        const SizeLog& at = found->second;
        const std::string key = std::to_string(sheet.iconSize);
        chosen[key] = Chosen(file, at.chosenImage, sheet.iconSize);
        if (at.Added()) {
            cells[key] = CellAt(at, sheet.iconSize, values, sheet);
            continue;
        }
        const bool neverPasted = at.stage == RunStage::Survey && at.reason == IconReason::Usable;
        ordered why;
        why["stage"] = at.stage == RunStage::Survey && !neverPasted ? "survey" : "sheet";
        if (neverPasted) {
            why["reason"] = std::string(CliText::kNoSheetCode);
            why["message"] = CliText::NoSheetMessage(sheet.error);
        } else {
            why["reason"] = ReasonCode(at.reason);
            why["message"] = RunText::Reason(at.reason, sheet.iconSize, values.Modes());
        }
        failed[key] = std::move(why);
    }
    entry["chosen"] = std::move(chosen);
    entry["cells"] = std::move(cells);
    entry["failed"] = std::move(failed);
    PutWarnings(entry, file);
    return entry;
}

// The sub-folders the scan could not search, and why.
ordered SkippedPart(const CRunLog& log) {
    ordered skipped = ordered::array();
    for (const SkippedFolder& folder : log.Skipped()) {
        ordered entry;
        PutText(entry, "path", folder.path);
        entry["reason"] = CliText::Cause(folder.error);
        skipped.push_back(std::move(entry));
    }
    return skipped;
}

// The report of a run of several sizes: one sheet per size, and each file's
// cells by size.
std::string ReportOfSizes(const CRunLog& log) {
    const RunValues values = *log.Values();
    const std::vector<SheetResult>& sheets = log.Sheets();
    ordered report;
    report["version"] = kReportVersion;
    PutSettings(report, values, true);
    ordered sheetList = ordered::array();
    uint32_t elapsed = 0;
    for (const SheetResult& sheet : sheets) {
        ordered part = {{"size", sheet.iconSize}};
        PutText(part, "file", sheet.file);
        part.update(SheetPart(sheet));
        part["counts"] = {{"found", sheet.found},
                          {"usable", sheet.usable},
                          {"added", sheet.added},
                          {"failed", sheet.found - sheet.added}};
        sheetList.push_back(std::move(part));
        elapsed = sheet.elapsedMs;
    }
    report["sheets"] = std::move(sheetList);
    ordered files = ordered::array();
    int added = 0;
    for (const FileLog& file : log.Files()) {
        files.push_back(FileOfSizes(file, values, sheets));
        added += files.back()["status"] == "added" ? 1 : 0;
    }
    const int found = static_cast<int>(log.Files().size());
    report["counts"] = {{"found", found},
                        {"cells", sheets.empty() ? 0 : sheets.front().cells},
                        {"added", added},
                        {"failed", found - added}};
    report["time_ms"] = elapsed;
    report["files"] = std::move(files);
    report["skipped"] = SkippedPart(log);
    return report.dump(2) + "\n";
}

}  // namespace

std::string JsonReport(const CRunLog& log) {
    if (log.SeveralSizes() && !log.Sheets().empty()) {
        return ReportOfSizes(log);
    }
    const RunValues values = log.Values().value_or(RunValues());
    SheetResult sheet;
    if (log.Sheet()) {
        sheet = *log.Sheet();
    } else {
        // Abandoned on the way (memory ran out): nothing built.
        sheet.error = "out of memory";
        sheet.found = static_cast<int>(log.Files().size());
    }
    ordered report;
    report["version"] = kReportVersion;
    PutSettings(report, values, false);
    report["sheet"] = SheetPart(sheet);
    report["counts"] = {{"found", sheet.found},
                        {"usable", sheet.usable},
                        {"added", sheet.added},
                        {"failed", sheet.found - sheet.added}};
    report["time_ms"] = sheet.elapsedMs;
    ordered files = ordered::array();
    for (const FileLog& file : log.Files()) {
        files.push_back(File(file, values, sheet));
    }
    report["files"] = std::move(files);
    report["skipped"] = SkippedPart(log);
    return report.dump(2) + "\n";
}
