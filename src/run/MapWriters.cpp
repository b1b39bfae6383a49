/*
 * Drives the files written beside the sheets from one table, kMapWriters, whose rows say where a
 * map's path lies in the run's values, how it is checked and what makes its text. MapOutputs and
 * MapRefusal need just the values and options, so they can run before any sheet exists; WriteMaps
 * needs the finished run. MapOutputs and WriteMaps both take their paths from FilesOf, so the
 * clash check sees the same names that are written.
 */
#include "run/MapWriters.h"

#include <iterator>

#include "common/FileReplace.h"
#include "run/AtlasMap.h"
#include "run/CssMap.h"
#include "run/IndexHeader.h"
#include "run/RunSizes.h"
#include "run/RunTexts.h"
#include "run/SheetNames.h"
#include "run/ToolbarScript.h"

namespace tilora {

namespace {

using R = RunValues;

std::string HeaderText(const MapRun& run, const MapOptions& options, const MapSheet&, const std::string& path) {
    std::vector<HeaderCell> cells;
    for (const MapCell& cell : run.cells) {
        // The sizes that show the cell are left behind: the header is made once for the run and
        // names a cell even when some sheets lack it.
        cells.push_back({cell.index, cell.relativePath});
    }
    HeaderSource source;
    source.folder = run.values.folder;
    source.sizes = RunSizes(run.values);
    source.format = SheetFormatName(run.values.format);
    // Asking for the resource script changes the header as well, so the two have to be made from
    // the same values.
    source.toolbar = !run.values.rcFile.empty();
    return IndexHeaderText(cells, run.cellCount, options.headerPrefix, source, path);
}

// The checks run in a fixed order and the first that fails is told: no header, then a gap, then a
// format that toolbars cannot load.
std::string ToolbarRefusal(const RunValues& values, const MapOptions&) {
    if (values.headerFile.empty()) {
        return RunText::ToolbarNeedsHeader();
    }
    if (values.iconGap != 0) {
        return RunText::ToolbarNeedsNoGap(values.iconGap);
    }
    if (!values.format.Row().file->toolbarLoads) {
        // The formats to suggest are gathered from the format table, so the message follows the
        // table when a row changes.
        std::vector<std::string> loadable;
        for (size_t i = 0; i < SheetFormat::Count(); ++i) {
            if (SheetFormat::At(i).Row().file->toolbarLoads) {
                loadable.push_back(SheetFormat::At(i).Name());
            }
        }
        return RunText::ToolbarNeedsBmp(loadable, values.format.Name());
    }
    return std::string();
}

// Cell count and rows are known once the sheets are laid out, which is why these checks stand
// apart from ToolbarRefusal. A run that breaks both limits is told of the count.
std::string ToolbarProblem(const MapRun& run) {
    if (run.cellCount > kToolbarIdCount) {
        return RunText::ToolbarTooManyButtons(kToolbarIdCount, run.cellCount);
    }
    if (run.rows > 1) {
        return RunText::ToolbarNeedsOneRow(run.cellCount, run.rows);
    }
    return std::string();
}

std::string ToolbarText(const MapRun& run, const MapOptions& options, const MapSheet&, const std::string& path) {
    return ToolbarScriptText(run, options, path);
}

// A base of 0 passes unchecked; any other must be one of the run's sizes. With sizes 16 and 32, a
// base of 24 is refused.
std::string CssRefusal(const RunValues& values, const MapOptions& options) {
    const std::vector<int32_t> sizes = RunSizes(values);
    if (options.cssBase == 0) {
        return std::string();
    }
    for (const int32_t size : sizes) {
        if (size == options.cssBase) {
            return std::string();
        }
    }
    return RunText::CssBaseNotMade(options.cssBase, sizes);
}

std::string CssMapText(const MapRun& run, const MapOptions& options, const MapSheet&, const std::string& path) {
    return CssText(run, options, path);
}

std::string AtlasMapText(const MapRun& run, const MapOptions&, const MapSheet& sheet, const std::string& path) {
    return AtlasText(run, sheet, path);
}

// A row's place decides when its map is written and whose refusal is told first. A null refusal or
// problem skips that check, but the text function is called without a test and must be set.
const MapWriterRow kMapWriters[] = {
    {"header", &R::headerFile, RunText::kTheHeaderFile, false, nullptr, nullptr, HeaderText},
    {"rc", &R::rcFile, RunText::kTheResourceScript, false, ToolbarRefusal, ToolbarProblem, ToolbarText},
    {"css", &R::cssFile, RunText::kTheCssFile, false, CssRefusal, nullptr, CssMapText},
    {"atlas", &R::atlasFile, RunText::kTheAtlasFile, true, nullptr, nullptr, AtlasMapText},
};

// The files of one map the values ask for, with the sheet each goes with.
std::vector<std::string> FilesOf(const MapWriterRow& row, const RunValues& values) {
    const std::string& file = values.*row.file;
    if (file.empty()) {
        return {};
    }
    if (!row.perSheet) {
        return {file};
    }
    // The files follow the order of RunSizes; WriteMaps relies on it to pair file i with sheet i.
    std::vector<std::string> files;
    const std::vector<int32_t> sizes = RunSizes(values);
    for (const int32_t size : sizes) {
        files.push_back(SheetFileFor(file, size, sizes.size()));
    }
    return files;
}

}  // namespace

std::span<const MapWriterRow> MapWriters() { return kMapWriters; }

std::vector<OtherOutput> MapOutputs(const RunValues& values) {
    std::vector<OtherOutput> outputs;
    for (const MapWriterRow& row : kMapWriters) {
        for (const std::string& file : FilesOf(row, values)) {
            outputs.push_back({file, row.what});
        }
    }
    return outputs;
}

std::string MapRefusal(const RunValues& values, const MapOptions& options) {
    for (const MapWriterRow& row : kMapWriters) {
        // A map not asked for is passed over, so an unsuitable CSS base does not stop a run
        // without a CSS file.
        if (!(values.*row.file).empty() && row.refusal != nullptr) {
            if (std::string refusal = row.refusal(values, options); !refusal.empty()) {
                return refusal;
            }
        }
    }
    return std::string();
}

std::vector<MapFailure> WriteMaps(const MapRun& run, const MapOptions& options) {
    std::vector<MapFailure> failures;
    for (const MapWriterRow& row : kMapWriters) {
        const std::vector<std::string> files = FilesOf(row, run.values);
        // Asked once per map, since the answer depends on the run and not on the file; a problem
        // then fails each of the map's files, with error 0 to tell it from a system error.
        const std::string problem = !files.empty() && row.problem != nullptr ? row.problem(run) : std::string();
        for (size_t i = 0; i < files.size(); ++i) {
            if (!problem.empty()) {
                failures.push_back({files[i], 0, problem});
                continue;
            }
            // at() throws when the sheet is not there: the run must hold at least one sheet, and
            // for a per-sheet map one for each size.
            const MapSheet& sheet = run.sheets.at(row.perSheet ? i : 0);
            const std::string text = row.text(run, options, sheet, files[i]);
            // A file that fails is noted and the loop goes on, so one bad path does not keep the
            // other maps from being written.
            if (const int error = ReplaceFileWith(files[i], text.data(), text.size()); error != 0) {
                failures.push_back({files[i], error, std::string()});
            }
        }
    }
    return failures;
}

}  // namespace tilora
