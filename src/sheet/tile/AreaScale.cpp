#include "sheet/tile/AreaScale.h"

#include <vector>

namespace tilora {

namespace {

struct Cover {
    uint32_t source;  // an old pixel's column or row
    uint64_t weight;  // how much of it the new pixel covers, in 1/to of an old pixel
};

// For each new pixel along one axis, the old pixels it covers. In units of
// 1/to of an old pixel, old pixel i spans [i * to, (i + 1) * to) and new
// pixel k spans [k * from, (k + 1) * from), so every weight is whole and the
// weights of one new pixel sum to from.
std::vector<std::vector<Cover>> Covers(uint32_t from, uint32_t to) {
    std::vector<std::vector<Cover>> covers(to);
    for (uint32_t k = 0; k < to; ++k) {
        const uint64_t start = uint64_t {k} * from;
        const uint64_t end = start + from;
        for (uint64_t i = start / to; i * to < end; ++i) {
            const uint64_t left = i * to > start ? i * to : start;
            const uint64_t right = (i + 1) * to < end ? (i + 1) * to : end;
            covers[k].push_back({static_cast<uint32_t>(i), right - left});
        }
    }
    return covers;
}

uint8_t Rounded(uint64_t sum, uint64_t total) { return static_cast<uint8_t>((sum + total / 2) / total); }

}  // namespace

void ScaleDownArea(const uint8_t* src, uint32_t from, uint8_t* dst, uint32_t to) {
    const std::vector<std::vector<Cover>> covers = Covers(from, to);
    const uint64_t total = uint64_t {from} * from;
    for (uint32_t y = 0; y < to; ++y) {
        for (uint32_t x = 0; x < to; ++x) {
            uint64_t alpha = 0;
            uint64_t colour[3] = {0, 0, 0};
            for (const Cover& row : covers[y]) {
                for (const Cover& column : covers[x]) {
                    const uint8_t* p = src + (uint64_t {row.source} * from + column.source) * 4;
                    const uint64_t weighted = row.weight * column.weight * p[3];
                    alpha += weighted;
                    for (int c = 0; c < 3; ++c) {
                        colour[c] += weighted * p[c];
                    }
                }
            }
            uint8_t* out = dst + (uint64_t {y} * to + x) * 4;
            for (int c = 0; c < 3; ++c) {
                out[c] = alpha == 0 ? 0 : Rounded(colour[c], alpha);
            }
            out[3] = Rounded(alpha, total);
        }
    }
}

}  // namespace tilora
