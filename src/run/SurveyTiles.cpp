#include "run/SurveyTiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tilora {

namespace {

// A fast 64-bit hash, eight bytes a step: it tells a changed file from the
// one surveyed, it guards no secret.
uint64_t HashBytes(std::span<const uint8_t> bytes) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    uint64_t hash = bytes.size() * kMultiplier;
    const auto mix = [&](uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    };
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        mix(word);
    }
    if (i < bytes.size()) {
        uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
        mix(tail);
    }
    return hash;
}

}  // namespace

void CSurveyTiles::Keep(int index, size_t size, std::span<const uint8_t> file, const std::vector<uint8_t>& tile) {
    if (tile.empty() || tile.size() > m_budget - m_tiles.size()) {
        return;
    }
    if (m_tiles.empty()) {
        // Reserved, not touched: only the tiles kept take memory, and the
        // store never moves (tiles of several sizes may come in any order).
        m_tiles.reserve(m_budget);
    }
    if (index != m_lastIndex) {
        m_lastIndex = index;
        m_lastHash = HashBytes(file);
    }
    m_entries.push_back({index, size, m_lastHash, file.size(), m_tiles.size()});
    m_tiles.insert(m_tiles.end(), tile.begin(), tile.end());
}

const uint8_t* CSurveyTiles::Find(int index, size_t size, std::span<const uint8_t> file) const {
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), std::pair(index, size),
                                     [](const Entry& e, const std::pair<int, size_t>& key) {
                                         return e.index < key.first || (e.index == key.first && e.size < key.second);
                                     });
    if (at == m_entries.end() || at->index != index || at->size != size || at->bytes != file.size() ||
        at->hash != HashBytes(file)) {
        return nullptr;
    }
    return m_tiles.data() + at->offset;
}

}  // namespace tilora
