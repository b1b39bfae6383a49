/*
 * Builds a sheet's JSON atlas: one frame for each cell shown at the sheet's icon size, then a
 * block about the sheet itself. AtlasText owns the set of names taken and the next numbers, and
 * passes them to FrameName for each cell, so cell order decides which of two equal names stays
 * plain.
 */
#include "run/AtlasMap.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "run/MapPaths.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

namespace {

using ordered = nlohmann::ordered_json;

// The text as JSON holds it: valid UTF-8, a bad byte U+FFFD.
std::string Utf8Text(const std::string& text) {
    // The replace handler makes dump write U+FFFD where it would otherwise throw on bad UTF-8;
    // parsing the result removes the quotes and escapes again.
    const std::string quoted = ordered(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

// Paths differ, but two that differ only in bytes that are not UTF-8 can
// come out alike; the later one takes a number, from where the last stopped.
std::string FrameName(const MapCell& cell, std::set<std::string>& taken, std::map<std::string, int>& nextNumber) {
    const std::string name = Utf8Text(WithSlashes(cell.relativePath));
    std::string unique = name;
    if (taken.count(unique) != 0) {
        // The reference keeps the counter in the map. Of three cells that all come out as "a", the
        // second finds "a 2" free; the third starts at 2, finds it taken and becomes "a 3".
        int& n = nextNumber.try_emplace(name, 2).first->second;
        for (unique = name + " " + std::to_string(n); taken.count(unique) != 0; unique = name + " " + std::to_string(n)) {
            ++n;
        }
    }
    taken.insert(unique);
    return unique;
}

ordered Frame(const MapCell& cell, const MapRun& run, int32_t size) {
    const CSheetCanvas::Place place = CSheetCanvas::PlaceOf(cell.index, run.columns, size, run.values.iconGap);
    return {{"frame", {{"x", place.x}, {"y", place.y}, {"w", size}, {"h", size}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", size}, {"h", size}}},
            {"sourceSize", {{"w", size}, {"h", size}}}};
}

}  // namespace

std::string AtlasText(const MapRun& run, const MapSheet& sheet, const std::string& atlasPath) {
    // Starts as an object, so a sheet that shows no icon gives {} and not null.
    ordered frames = ordered::object();
    std::set<std::string> taken;
    std::map<std::string, int> nextNumber;
    for (const MapCell& cell : run.cells) {
        if (cell.ShownAt(sheet.iconSize)) {
            frames[FrameName(cell, taken, nextNumber)] = Frame(cell, run, sheet.iconSize);
        }
    }
    ordered atlas;
    atlas["frames"] = std::move(frames);
    atlas["meta"] = {{"app", "Tilora"},
                     {"version", "1.0"},
                     {"image", Utf8Text(PathFromMapTo(atlasPath, sheet.file))},
                     {"format", "RGBA8888"},
                     {"size", {{"w", sheet.width}, {"h", sheet.height}}},
                     {"scale", "1"}};
    return atlas.dump(2) + "\n";
}

}  // namespace tilora
