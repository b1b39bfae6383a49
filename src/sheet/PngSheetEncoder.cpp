#include "sheet/PngSheetEncoder.h"

#include <spng.h>

#include <cerrno>

#include "sheet/PngSheetFormat.h"

namespace tilora {

namespace {

class CPngSheetEncoder final : public CSheetEncoder {
public:
    ~CPngSheetEncoder() override { spng_ctx_free(m_ctx); }

private:
    // The encoder's bytes go on to the sink; a sink that fails keeps its own
    // error, which libspng would only call an i/o error.
    static int Send(spng_ctx*, void* user, void* data, size_t length) {
        auto* self = static_cast<CPngSheetEncoder*>(user);
        return self->Write(data, length) ? 0 : SPNG_IO_ERROR;
    }

    bool Check(int error) {
        if (error == 0 || error == SPNG_EOI) {
            return true;
        }
        // The sink's error, when it was the sink that failed, is already kept.
        return FailWith(spng_strerror(error));
    }

    bool Begin() override {
        m_ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        if (m_ctx == nullptr) {
            return Fail(ENOMEM);
        }
        spng_ihdr ihdr {};
        ihdr.width = Grid().width;
        ihdr.height = Grid().height;
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        return Check(spng_set_png_stream(m_ctx, Send, this)) && Check(spng_set_ihdr(m_ctx, &ihdr)) &&
               Check(spng_set_srgb(m_ctx, 0)) && Check(spng_set_option(m_ctx, SPNG_IMG_COMPRESSION_LEVEL, 1)) &&
               Check(spng_set_option(m_ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP)) &&
               // zlib's largest hash table and symbol buffer: fewer false matches
               // and fewer blocks, faster and smaller at level 1 for 128 KiB more.
               Check(spng_set_option(m_ctx, SPNG_IMG_MEM_LEVEL, 9)) &&
               Check(spng_encode_image(m_ctx, nullptr, 0, SPNG_FMT_PNG,
                                       SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    }

    bool Put(const uint8_t* pixels, uint32_t) override {
        const size_t rowBytes = static_cast<size_t>(Grid().width) * pngsheet::kPixelBytes;
        for (uint32_t y = 0; y < Grid().cellHeight; ++y) {
            if (!Check(spng_encode_row(m_ctx, pixels + y * rowBytes, rowBytes))) {
                return false;
            }
        }
        return true;
    }

    bool End() override {
        // The last row finalised the stream (IEND written).
        spng_ctx_free(m_ctx);
        m_ctx = nullptr;
        return true;
    }

    spng_ctx* m_ctx = nullptr;
};

}  // namespace

std::unique_ptr<CSheetEncoder> MakePngSheetEncoder() { return std::make_unique<CPngSheetEncoder>(); }

}  // namespace tilora
