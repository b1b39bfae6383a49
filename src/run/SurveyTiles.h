#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sheet/ImageModes.h"

namespace tilora {

// The tiles the survey made of its costliest images (see SurveyTile), kept
// for the sheet pass so that each is decoded once. A tile is handed back only
// while its file's bytes hash as they did in the survey: a file changed in
// between is decoded afresh, so it is pasted or refused as it is now.
// The tiles together are held to a budget; files past it are decoded in
// both passes, as without the store.
class CSurveyTiles {
public:
    static constexpr size_t kBudget = size_t {4} * 1024 * 1024;
    // A BMP sheet in full colour is held whole until it is written, a tile's
    // pixels and more for each icon, so keeping the tiles of ten thousand
    // 32-px icons as well costs at most what the sheet costs, and saves
    // decoding them all again.
    static constexpr size_t kHeldSheetBudget = size_t {64} * 1024 * 1024;

    // The budget for a sheet of that format (kBudget where the sheet is
    // streamed or small).
    static size_t BudgetFor(SheetFormat format);

    // fileCount: the files the survey will meet, so the store grows once.
    explicit CSurveyTiles(int fileCount = 0, size_t budget = kBudget)
        : m_fileCount(fileCount > 0 ? static_cast<size_t>(fileCount) : 0), m_budget(budget) {}

    // Keeps the tile of the catalogue's file at index; files come in catalogue order.
    void Keep(int index, std::span<const uint8_t> file, const std::vector<uint8_t>& tile);
    // The tile kept for that file, if its bytes are those surveyed; else null.
    const uint8_t* Find(int index, std::span<const uint8_t> file) const;

private:
    struct Entry {
        int index;
        uint64_t hash;
        size_t size;    // the file's
        size_t offset;  // the tile's in m_tiles
    };
    std::vector<Entry> m_entries;  // in catalogue order
    std::vector<uint8_t> m_tiles;
    size_t m_fileCount;
    size_t m_budget;
};

}  // namespace tilora
