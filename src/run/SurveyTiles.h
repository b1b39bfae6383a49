#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tilora {

// The tiles the survey made of its costliest images (see SurveyTile), kept
// for the sheet pass so that each is decoded once. A tile is handed back only
// while its file's bytes hash as they did in the survey: a file changed in
// between is decoded afresh, so it is pasted or refused as it is now.
// The tiles together are held to kBudget bytes; files past it are decoded in
// both passes, as without the store.
class CSurveyTiles {
public:
    static constexpr size_t kBudget = size_t {4} * 1024 * 1024;

    // fileCount: the files the survey will meet, so the store grows once.
    explicit CSurveyTiles(int fileCount = 0) : m_fileCount(fileCount > 0 ? static_cast<size_t>(fileCount) : 0) {}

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
};

}  // namespace tilora
