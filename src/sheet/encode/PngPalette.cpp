/*
 * Turns RGBA pixels into one-byte palette indices and keeps those deflated in memory until they
 * are read back. Each Add looks its pixels up in a hash table, appending new colours in order of
 * first appearance, then feeds the indices to a deflater. The first ReadIndices ends that stream
 * and switches to inflating it, so adding and reading cannot be interleaved.
 */
#include "sheet/encode/PngPalette.h"

#include <zlib.h>

#include <cstring>

namespace tilora {

namespace {

// Twice kMostColours, so a probe always meets an empty slot and ends; SlotOf's shift by 23 must
// change with it.
constexpr size_t kSlots = 512;
constexpr size_t kMostColours = 256;

uint32_t Pack(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

size_t SlotOf(uint32_t key) { return (key * 2654435761U) >> 23; }  // the top 9 bits: 0 to 511

}  // namespace

// The flags tell which streams need their End call; ReadIndices ends the deflater early and clears
// its flag.
struct CPngPalette::Streams {
    z_stream deflater {};
    z_stream inflater {};
    bool deflating = false;
    bool inflating = false;
    ~Streams() {
        if (deflating) {
            deflateEnd(&deflater);
        }
        if (inflating) {
            inflateEnd(&inflater);
        }
    }
};

CPngPalette::CPngPalette(size_t keptLimit)
    : m_keptLimit(keptLimit), m_keys(kSlots, 0), m_slots(kSlots, -1), m_z(std::make_unique<Streams>()) {
    m_healthy = m_z->deflating = deflateInit(&m_z->deflater, 1) == Z_OK;
}

CPngPalette::~CPngPalette() = default;

bool CPngPalette::Index(const uint8_t* rgba, size_t pixels, uint8_t* out) {
    uint32_t lastKey = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t key = Pack(rgba + 4 * i);
        // haveLast is needed since key 0, transparent black, is a real colour.
        if (haveLast && key == lastKey) {
            out[i] = lastIndex;
            continue;
        }
        size_t slot = SlotOf(key);
        while (m_slots[slot] >= 0 && m_keys[slot] != key) {
            slot = (slot + 1) % kSlots;
        }
        if (m_slots[slot] < 0) {
            // Colours this call has already added stay, though its indices are never kept.
            if (m_colours.size() == kMostColours) {
                return false;
            }
            m_keys[slot] = key;
            m_slots[slot] = static_cast<int16_t>(m_colours.size());
            m_colours.push_back({rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]});
        }
        lastKey = key;
        lastIndex = static_cast<uint8_t>(m_slots[slot]);
        haveLast = true;
        out[i] = lastIndex;
    }
    return true;
}

bool CPngPalette::Keep(const uint8_t* indices, size_t count, int flush) {
    z_stream& z = m_z->deflater;
    z.next_in = const_cast<uint8_t*>(indices);
    z.avail_in = static_cast<uInt>(count);
    for (;;) {
        const size_t had = m_kept.size();
        const size_t room = 16384 + count / 4;
        m_kept.resize(had + room);
        z.next_out = m_kept.data() + had;
        z.avail_out = static_cast<uInt>(room);
        const int result = deflate(&z, flush);
        m_kept.resize(had + room - z.avail_out);
        if (result == Z_STREAM_ERROR) {
            m_healthy = false;
            return false;
        }
        // Output space left over means deflate has taken all the input; a full buffer means
        // another round.
        if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_out != 0) {
            return true;
        }
    }
}

bool CPngPalette::Add(const uint8_t* rgba, size_t pixels) {
    if (m_refused || !m_healthy || m_reading) {
        return false;
    }
    m_indices.resize(pixels);
    // A failed Index leaves the deflater untouched. Past the limit the refused indices are already
    // in the stream, but behind the accepted ones, so reading those back still works.
    m_refused = !Index(rgba, pixels, m_indices.data()) || !Keep(m_indices.data(), pixels, Z_NO_FLUSH) ||
                m_kept.size() > m_keptLimit;
    return !m_refused;
}

bool CPngPalette::ReadIndices(uint8_t* out, size_t pixels) {
    if (!m_healthy) {
        return false;
    }
    if (!m_reading) {
        m_reading = true;
        if (!Keep(nullptr, 0, Z_FINISH)) {
            return false;
        }
        deflateEnd(&m_z->deflater);
        m_z->deflating = false;
        m_z->inflating = inflateInit(&m_z->inflater) == Z_OK;
        if (!m_z->inflating) {
            return m_healthy = false;
        }
        m_z->inflater.next_in = m_kept.data();
        m_z->inflater.avail_in = static_cast<uInt>(m_kept.size());
    }
    z_stream& z = m_z->inflater;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(pixels);
    while (z.avail_out > 0) {
        const int result = inflate(&z, Z_NO_FLUSH);
        // The stream's end is fine only when it also fills the request; ending short means fewer
        // pixels were added.
        if (result != Z_OK && !(result == Z_STREAM_END && z.avail_out == 0)) {
            return m_healthy = false;
        }
    }
    return true;
}

}  // namespace tilora
