/*
 * Turns the log of a finished run into the cells and sheets that the map writers take, and reports
 * what they could not write. WriteRunMaps builds the run through MapRunOf, which reads the log
 * without changing it, so the values and sheets must be logged first.
 */
#include "RunMaps.h"

#include <cstdio>

#include "CliTexts.h"
#include "common/Platform.h"
#include "run/MapWriters.h"

using namespace tilora;

namespace {

// The path below the icon folder, as the scan joined it.
std::string BelowFolder(const std::string& path, const std::string& folder) {
    if (path.rfind(folder, 0) != 0) {
        return path;
    }
    std::string rest = path.substr(folder.size());
    // The folder may be given with or without its closing separator: "icons" and "icons/" both
    // turn "icons/a.png" into "a.png".
    return !rest.empty() && IsPathSeparator(rest[0]) ? rest.substr(1) : rest;
}

MapSheet SheetOf(const SheetResult& result, int32_t iconSize) {
    return {iconSize, result.file, result.width, result.height};
}

}  // namespace

MapRun MapRunOf(const CRunLog& log) {
    MapRun run;
    run.values = *log.Values();
    // Both branches dereference without a check: a run of several sizes needs at least one logged
    // sheet, and either kind needs Sheet() set.
    const SheetResult& first = log.SeveralSizes() ? log.Sheets().front() : *log.Sheet();
    if (log.SeveralSizes()) {
        for (const SheetResult& sheet : log.Sheets()) {
            run.sheets.push_back(SheetOf(sheet, sheet.iconSize));
        }
    } else {
        run.sheets.push_back(SheetOf(first, run.values.iconSize));
    }
    run.columns = first.columns;
    run.rows = first.rows;
    run.cellCount = log.Sheet()->cells;
    for (const FileLog& file : log.Files()) {
        MapCell cell;
        // -1 marks a file without a cell, which is left out below; with several sizes the loop
        // over file.sizes decides instead.
        cell.index = file.Added() && !log.SeveralSizes() ? file.cell : -1;
        if (cell.index >= 0) {
            cell.sizes.push_back(run.values.iconSize);
        }
        // The map runs from the smallest size up, so the index kept is the one from the largest
        // size added.
        for (const auto& [size, at] : file.sizes) {
            if (at.Added()) {
                cell.index = at.cell;
                cell.sizes.push_back(size);
            }
        }
        if (cell.index >= 0) {
            cell.relativePath = BelowFolder(file.path, run.values.folder);
            run.cells.push_back(std::move(cell));
        }
    }
    return run;
}

bool WriteRunMaps(const CRunLog& log, const MapOptions& options) {
    const std::vector<MapFailure> failures = WriteMaps(MapRunOf(log), options);
    for (const MapFailure& failure : failures) {
        // Error 0 means there is no system error to name, so the problem is told instead.
        const std::string text = failure.error != 0 ? CliText::CannotWrite(failure.path, failure.error)
                                                    : CliText::MapNotMade(failure.path, failure.problem);
        std::fputs(text.c_str(), stderr);
    }
    return failures.empty();
}
