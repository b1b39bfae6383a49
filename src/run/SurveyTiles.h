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
// The tiles of every size of a run are held to one budget; files past it
// are decoded in both passes, as without the store.
class CSurveyTiles {
public:
    // Ten thousand 32-px tiles in full colour, or sixteen of 1024 px.
    static constexpr size_t kBudget = size_t {64} * 1024 * 1024;

    explicit CSurveyTiles(size_t budget = kBudget) : m_budget(budget) {}

    // Keeps the tile of the catalogue's file at index at one of the run's
    // sizes (its place in the run's list); files come in catalogue order,
    // each file's sizes in the list's order.
    void Keep(int index, size_t size, std::span<const uint8_t> file, const std::vector<uint8_t>& tile);
    // The tile kept for that file at that size, if its bytes are those surveyed; else null.
    const uint8_t* Find(int index, size_t size, std::span<const uint8_t> file) const;

private:
    struct Entry {
        int index;
        size_t size;  // the run's size
        uint64_t hash;
        size_t bytes;   // the file's
        size_t offset;  // the tile's in m_tiles
    };
    std::vector<Entry> m_entries;  // in catalogue order
    std::vector<uint8_t> m_tiles;
    size_t m_budget;
    // The hash of the file last kept, which its other sizes share.
    int m_lastIndex = -1;
    uint64_t m_lastHash = 0;
};

}  // namespace tilora
