#include "sheet/encode/PngRowFilter.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace tilora {

namespace {

// The filter types of PNG's filter method 0.
enum : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Each filter on its own loop, without branches, so that the compiler can
// run it over many bytes at once. The first bpp bytes have no left neighbour.
void Sub(const uint8_t* x, size_t n, uint32_t bpp, uint8_t* out) {
    std::memcpy(out, x, bpp < n ? bpp : n);
    for (size_t i = bpp; i < n; ++i) {
        out[i] = static_cast<uint8_t>(x[i] - x[i - bpp]);
    }
}

void Up(const uint8_t* x, const uint8_t* b, size_t n, uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<uint8_t>(x[i] - b[i]);
    }
}

void Average(const uint8_t* x, const uint8_t* b, size_t n, uint32_t bpp, uint8_t* out) {
    for (size_t i = 0; i < bpp && i < n; ++i) {
        out[i] = static_cast<uint8_t>(x[i] - (b[i] >> 1));
    }
    for (size_t i = bpp; i < n; ++i) {
        out[i] = static_cast<uint8_t>(x[i] - ((x[i - bpp] + b[i]) >> 1));
    }
}

void Paeth(const uint8_t* x, const uint8_t* b, size_t n, uint32_t bpp, uint8_t* out) {
    for (size_t i = 0; i < bpp && i < n; ++i) {
        out[i] = static_cast<uint8_t>(x[i] - b[i]);  // left and upper left are 0: the predictor is the one above
    }
    for (size_t i = bpp; i < n; ++i) {
        const int a = x[i - bpp];
        const int up = b[i];
        const int c = b[i - bpp];
        const int pa = std::abs(up - c);
        const int pb = std::abs(a - c);
        const int pc = std::abs(a + up - 2 * c);
        const int predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? up : c);
        out[i] = static_cast<uint8_t>(x[i] - predictor);
    }
}

// The usual measure of how well a filtered row will deflate.
uint64_t Cost(const uint8_t* bytes, size_t n) {
    uint64_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const int v = static_cast<int8_t>(bytes[i]);
        sum += static_cast<uint32_t>(v < 0 ? -v : v);
    }
    return sum;
}

}  // namespace

void FilterPngRow(const uint8_t* row, const uint8_t* prior, size_t bytes, uint32_t bpp, PngFilterChoice choice,
                  uint8_t* out) {
    uint8_t* data = out + 1;
    if (choice == PngFilterChoice::None) {
        out[0] = kNone;
        std::memcpy(data, row, bytes);
        return;
    }
    thread_local std::vector<uint8_t> zeros;
    thread_local std::vector<uint8_t> trial;
    if (prior == nullptr) {
        // Above the first row there are zeros: Up is None, Paeth is Sub and
        // Average halves nothing but the left neighbour.
        zeros.assign(bytes, 0);
        prior = zeros.data();
    }
    trial.resize(bytes);
    out[0] = kNone;
    std::memcpy(data, row, bytes);
    uint64_t best = Cost(data, bytes);
    const auto consider = [&](uint8_t type) {
        const uint64_t cost = Cost(trial.data(), bytes);
        if (cost < best) {
            best = cost;
            out[0] = type;
            std::memcpy(data, trial.data(), bytes);
        }
    };
    Sub(row, bytes, bpp, trial.data());
    consider(kSub);
    Up(row, prior, bytes, trial.data());
    consider(kUp);
    Average(row, prior, bytes, bpp, trial.data());
    consider(kAverage);
    Paeth(row, prior, bytes, bpp, trial.data());
    consider(kPaeth);
}

}  // namespace tilora
