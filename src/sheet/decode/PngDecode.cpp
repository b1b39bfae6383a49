/*
 * Turns one PNG stream into RGBA pixels, checking sizes and chunk bounds itself before libspng is
 * given the stream. The allocator functions at the top are handed to libspng and keep a running
 * count in t_allocated, refusing what would pass the budget. The context lives inside one
 * DecodePng call and is freed as it returns, on the thread whose count its blocks were charged to.
 */
#include "sheet/decode/PngDecode.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <spng.h>

#include "sheet/layout/PngFormat.h"

namespace tilora {

namespace {

// libspng's working memory: the context, zlib's inflate state and window,
// a few rows of at most 1024 pixels of 16-bit RGBA, and the ancillary chunks
// it keeps. Chunks are held to kChunkLimit each and kCacheLimit together;
// the whole of what it allocates to kWorkingBudget.
constexpr size_t kChunkLimit = 256 * 1024;
constexpr size_t kCacheLimit = 512 * 1024;
constexpr size_t kWorkingBudget = 2 * 1024 * 1024;

// libspng's allocator hooks take no context, so the budget of the decoding
// in progress is the thread's own.
thread_local size_t t_allocated = 0;

// Sits before each block handed out and keeps its size, which the free hook is not told. Its
// alignment makes its own size a multiple of the strictest one, so the bytes after it are aligned
// as malloc's would be.
struct alignas(std::max_align_t) BlockHead {
    size_t bytes;
};

// The first test keeps the subtraction from wrapping. With 2,000,000 bytes allocated, 97,152 more
// fit the 2,097,152 and 97,153 do not.
bool Fits(size_t more) { return more <= kWorkingBudget && t_allocated <= kWorkingBudget - more; }

void* BudgetMalloc(size_t bytes) {
    if (!Fits(bytes)) {
        return nullptr;
    }
    auto* head = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + bytes));
    if (head == nullptr) {
        return nullptr;
    }
    head->bytes = bytes;
    t_allocated += bytes;
    return head + 1;
}

void BudgetFree(void* ptr) {
    if (ptr == nullptr) {
        return;
    }
    BlockHead* head = static_cast<BlockHead*>(ptr) - 1;
    t_allocated -= head->bytes;
    std::free(head);
}

// Only the growth has to fit: going from 1,000 to 1,500 bytes asks for 500. On refusal or failure
// the old block and its count stay as they were, as realloc's callers expect.
void* BudgetRealloc(void* ptr, size_t bytes) {
    if (ptr == nullptr) {
        return BudgetMalloc(bytes);
    }
    BlockHead* head = static_cast<BlockHead*>(ptr) - 1;
    const size_t old = head->bytes;
    if (bytes > old && !Fits(bytes - old)) {
        return nullptr;
    }
    auto* moved = static_cast<BlockHead*>(std::realloc(head, sizeof(BlockHead) + bytes));
    if (moved == nullptr) {
        return nullptr;
    }
    t_allocated = t_allocated - old + bytes;
    moved->bytes = bytes;
    return moved + 1;
}

// A product past SIZE_MAX would wrap to a small number and give a block too short for its count.
void* BudgetCalloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        return nullptr;
    }
    void* p = BudgetMalloc(count * size);
    if (p != nullptr) {
        std::memset(p, 0, count * size);
    }
    return p;
}

struct CtxFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};


// The entry's byte for a side: 0 stands for 256 or more.
uint32_t EntrySide(uint32_t side) { return side >= 256 ? 0 : side; }

}  // namespace

IconReason DecodePng(std::span<const uint8_t> stream, uint32_t entryWidth, uint32_t entryHeight,
                     std::vector<uint8_t>& rgba, const char** detail) {
    const auto undecodable = [detail](int error) {
        if (detail != nullptr) {
            *detail = error != 0 ? spng_strerror(error) : "the image's size is not the header's";
        }
        return IconReason::PngUndecodable;
    };
    if (stream.size() < png::kHeaderBytes) {
        return IconReason::PngPastEnd;
    }
    const uint32_t width = png::ReadU32BE(stream.data() + png::kWidth);
    const uint32_t height = png::ReadU32BE(stream.data() + png::kHeight);
    if (width > png::kLargestSide || height > png::kLargestSide) {
        return IconReason::ImageTooLarge;
    }
    // The entry's sides are compared as stored bytes: a 48 x 48 image needs 48 and a 256 x 256 one
    // needs 0, so a caller passing 256 gets a mismatch.
    if (width == 0 || width != height || EntrySide(width) != entryWidth || EntrySide(height) != entryHeight) {
        return IconReason::PngSizeMismatch;
    }
    if (!png::ChunksWithin(stream)) {
        return IconReason::PngPastEnd;
    }
    spng_alloc alloc {BudgetMalloc, BudgetRealloc, BudgetCalloc, BudgetFree};
    std::unique_ptr<spng_ctx, CtxFree> ctx(spng_ctx_new2(&alloc, 0));
    if (!ctx) {
        return undecodable(SPNG_EMEM);
    }
    int error = spng_set_image_limits(ctx.get(), png::kLargestSide, png::kLargestSide);
    if (error == 0) {
        error = spng_set_chunk_limits(ctx.get(), kChunkLimit, kCacheLimit);
    }
    if (error == 0) {
        error = spng_set_png_buffer(ctx.get(), stream.data(), stream.size());
    }
    if (error != 0) {
        return undecodable(error);
    }
    spng_ihdr ihdr {};
    error = spng_get_ihdr(ctx.get(), &ihdr);
    if (error != 0) {
        return undecodable(error);
    }
    size_t bytes = 0;
    const size_t expected = size_t {width} * height * 4;
    if (ihdr.width != width || ihdr.height != height) {
        return undecodable(0);
    }
    error = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
    if (error != 0 || bytes != expected) {
        return undecodable(error);
    }
    // Sized only once the header and libspng agree on it. A failure before this leaves rgba
    // untouched; one in the decode below leaves it resized.
    rgba.resize(expected);
    error = spng_decode_image(ctx.get(), rgba.data(), expected, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    return error == 0 ? IconReason::Usable : undecodable(error);
}

}  // namespace tilora
