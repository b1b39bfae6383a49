#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "sheet/encode/PngRowFilter.h"
#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// How a picture's rows are deflated.
struct DeflateSetup {
    int level = 6;  // zlib's level for the full search
    // Each band deflated first for runs alone (Z_RLE), and again with the
    // full search only when that shrank it to under a quarter (the smaller
    // kept); otherwise the full search alone.
    bool runsFirst = true;
    size_t bandBytes = 512 * 1024;  // filtered bytes after which a band takes no more rows
    unsigned threads = 0;           // threads that deflate: 0 one per core, 1 the caller's alone
};

// A PNG picture's rows filtered and deflated into one zlib stream, in bands
// on every core. Each band is whole row groups (as they are put), deflated
// raw on its own thread with its window primed by the 32 KiB of filtered rows
// before it, and ends in a sync flush; the last band ends the stream, and
// the bands' Adler-32 checksums are joined into the stream's. Where bands
// begin depends only on the rows and bandBytes, so the stream is the same
// on any machine whatever the thread count. The deflating threads start
// only once a second band is needed.
//
// Memory: a band's rows, filtered bytes and deflated bytes for each thread
// and one more, and the rows of the last 32 KiB: never the picture.
class CDeflateBands {
public:
    // Takes each band's deflated bytes in order, on the caller's thread: the
    // stream's header leads the first, its checksum ends the last. False
    // stops the stream (the caller keeps why).
    using Output = std::function<bool(const uint8_t* data, size_t size)>;

    CDeflateBands(const DeflateSetup& setup, size_t rowBytes, uint32_t bpp, PngFilterChoice choice, Output output);
    ~CDeflateBands();
    CDeflateBands(const CDeflateBands&) = delete;
    CDeflateBands& operator=(const CDeflateBands&) = delete;

    // count rows of rowBytes raw bytes each, the next rows of the picture.
    // False once anything failed.
    bool PutRows(const uint8_t* rows, uint32_t count);
    // Ends the stream; false once anything failed.
    bool Finish();
    // zlib's own failure (the output's is the caller's to keep).
    const WriteFailure& Failure() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

}  // namespace tilora
