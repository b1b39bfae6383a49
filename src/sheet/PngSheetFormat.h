#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct spng_ctx;

namespace tilora {

class CFileReplacement;

// The PNG file of a sheet, written by libspng's encoder one pixel row at a
// time, so the picture is never held whole. Chunks are big-endian, each
// length, type, data, CRC-32.
//
//   chunk  field
//   (8)    signature 89 50 4E 47 0D 0A 1A 0A
//   IHDR   width, height; bit depth 8; colour type 6 (RGBA); compression 0;
//          filter method 0; interlace 0 (none)
//   sRGB   rendering intent 0, perceptual
//   IDAT   the rows, top row first, four bytes a pixel (red, green, blue,
//          straight alpha), each after its filter byte, deflated at zlib level 1
//          and memory level 9 (filter Up on every row): speed before size
//   IEND
namespace pngsheet {

constexpr uint32_t kPixelBytes = 4;

// The encoder of one sheet. Start, then exactly height rows, then Finish.
// Given a file, the encoded bytes go to it as they come; otherwise they are
// collected for Finish.
class CWriter {
public:
    CWriter();
    ~CWriter();
    CWriter(const CWriter&) = delete;
    CWriter& operator=(const CWriter&) = delete;

    bool Start(uint32_t width, uint32_t height, CFileReplacement* file = nullptr);
    // One row of width straight RGBA pixels.
    bool PutRow(const uint8_t* rgba);
    // The whole file once the last row is in (empty when it went to the
    // file); empty on a failure.
    std::vector<uint8_t> Finish();
    // libspng's word for the first failure, empty when none. A failure of
    // the file is the file's own error.
    const std::string& Error() const { return m_error; }

private:
    struct Free {
        void operator()(spng_ctx* ctx) const;
    };
    bool Check(int error);

    std::unique_ptr<spng_ctx, Free> m_ctx;
    std::vector<uint8_t> m_out;
    uint32_t m_width = 0;
    std::string m_error;
};

}  // namespace pngsheet

}  // namespace tilora
