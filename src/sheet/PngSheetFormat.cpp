/*
 * Encodes a sheet as PNG through libspng, one pixel row at a time, into memory or into a file
 * replacement. Start prepares the encoder, PutRow then takes the rows from the top, and Finish
 * releases it. The first error is kept in m_error, stops later rows and makes Finish return
 * nothing.
 */
#include "sheet/PngSheetFormat.h"

#include <spng.h>

#include "common/FileReplace.h"

namespace tilora::pngsheet {

namespace {

int Append(spng_ctx*, void* user, void* data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(user);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // An exception must not unwind through the C library that calls this, so a failed allocation
    // becomes an error code.
    try {
        out->insert(out->end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        return SPNG_IO_ERROR;
    }
    return 0;
}

int Send(spng_ctx*, void* user, void* data, size_t length) {
    return static_cast<CFileReplacement*>(user)->Write(data, length) == 0 ? 0 : SPNG_IO_ERROR;
}

}  // namespace

void CWriter::Free::operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }

CWriter::CWriter() = default;
CWriter::~CWriter() = default;

bool CWriter::Check(int error) {
    // Only the first error is kept, as later ones may merely follow from it. SPNG_EOI counts as
    // success: libspng returns it once the last row is in.
    if (error != 0 && error != SPNG_EOI && m_error.empty()) {
        m_error = spng_strerror(error);
    }
    return error == 0 || error == SPNG_EOI;
}

bool CWriter::Start(uint32_t width, uint32_t height, CFileReplacement* file) {
    m_out.clear();
    m_error.clear();
    m_width = width;
    m_ctx.reset(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!m_ctx) {
        m_error = "out of memory";
        return false;
    }
    spng_ihdr ihdr {};
    ihdr.width = width;
    ihdr.height = height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // The chain stops at the first failure, and its order matters: stream, header and options must
    // be set before encoding begins. The progressive call takes no pixels itself; they come
    // through PutRow, and the finalize flag ends the PNG after the last row.
    return Check(file != nullptr ? spng_set_png_stream(m_ctx.get(), Send, file)
                                : spng_set_png_stream(m_ctx.get(), Append, &m_out)) && Check(spng_set_ihdr(m_ctx.get(), &ihdr)) &&
           Check(spng_set_srgb(m_ctx.get(), 0)) &&
           Check(spng_set_option(m_ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1)) &&
           Check(spng_set_option(m_ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP)) &&
           // zlib's largest hash table and symbol buffer: fewer false matches
           // and fewer blocks, faster and smaller at level 1 for 128 KiB more.
           Check(spng_set_option(m_ctx.get(), SPNG_IMG_MEM_LEVEL, 9)) &&
           Check(spng_encode_image(m_ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                                   SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
}

bool CWriter::PutRow(const uint8_t* rgba) {
    // Refuses rows before a successful Start and after Finish, when m_ctx is null. A sheet 100
    // pixels wide needs 400 bytes at rgba.
    return m_ctx && m_error.empty() &&
           Check(spng_encode_row(m_ctx.get(), rgba, static_cast<size_t>(m_width) * kPixelBytes));
}

std::vector<uint8_t> CWriter::Finish() {
    // The encoder goes first because it holds a pointer to m_out. When writing to a file m_out
    // stays empty, so an empty result alone does not mean failure.
    m_ctx.reset();
    if (!m_error.empty()) {
        m_out.clear();
    }
    return std::move(m_out);
}

}  // namespace tilora::pngsheet
