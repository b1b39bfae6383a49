#include "sheet/encode/DeflateBands.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tilora {

namespace {

constexpr size_t kWindow = 32768;  // deflate's window: what a band's dictionary holds
constexpr size_t kWorthFullSearch = 4;

struct Band {
    enum class State { Free, Filling, Queued, Done };
    State state = State::Free;
    bool first = false;
    bool last = false;
    // The raw rows just before the band: the first row's filter and the
    // dictionary are made from them. fromTop: they start at the picture's top.
    std::vector<uint8_t> context;
    uint32_t contextRows = 0;
    bool fromTop = false;
    std::vector<uint8_t> raw;
    uint32_t rows = 0;
    // Made by the deflating thread.
    std::vector<uint8_t> filtered;  // the dictionary's rows, then the band's
    size_t dictionary = 0;
    std::vector<uint8_t> out;
    std::vector<uint8_t> spare;  // the other pass's bytes
    uLong adler = 1;
    int zerror = Z_OK;
};

// One raw deflate stream, reset for every band.
class CZStream {
public:
    CZStream(int level, int strategy) {
        m_ok = deflateInit2(&m_z, level, Z_DEFLATED, -15, 9, strategy) == Z_OK;
    }
    ~CZStream() {
        if (m_ok) {
            deflateEnd(&m_z);
        }
    }
    CZStream(const CZStream&) = delete;
    CZStream& operator=(const CZStream&) = delete;
    z_stream* Get() { return m_ok ? &m_z : nullptr; }

private:
    z_stream m_z {};
    bool m_ok = false;
};

// A deflating thread's streams: runs alone (Z_RLE) and the full search.
struct Deflaters {
    explicit Deflaters(int level) : runs(level, Z_RLE), full(level, Z_DEFAULT_STRATEGY) {}
    CZStream runs;
    CZStream full;
};

// The zlib stream's two leading bytes: deflate, a 32 KiB window, the level's
// class, and the check bits.
void ZlibHeader(int level, uint8_t* out) {
    const unsigned levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = ((Z_DEFLATED + ((15 - 8) << 4)) << 8) | (levelClass << 6);
    header += 31 - header % 31;
    out[0] = static_cast<uint8_t>(header >> 8);
    out[1] = static_cast<uint8_t>(header);
}

}  // namespace

struct CDeflateBands::Impl {
    DeflateSetup setup;
    size_t rowBytes;
    uint32_t bpp;
    PngFilterChoice choice;
    Output output;
    size_t filteredRow;    // a row's filtered bytes: its type byte and the row
    uint32_t contextRows;  // raw rows that make 32 KiB of filtered rows, and the one above them

    std::vector<Band> bands;
    std::deque<Band*> inFlight;  // submitted, in the stream's order
    Band* filling = nullptr;
    std::vector<uint8_t> tail;  // the last contextRows raw rows so far
    uint32_t tailRows = 0;
    uint64_t rowsPut = 0;
    uint64_t submitted = 0;
    uLong adler = 1;
    bool failed = false;
    WriteFailure failure;

    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::deque<Band*> queue;
    std::vector<std::thread> threads;
    bool stop = false;
    std::unique_ptr<Deflaters> own;  // the caller's, when it deflates alone

    void Deflate(Band& band, Deflaters& deflaters) const;
    int Pass(Band& band, z_stream* z, std::vector<uint8_t>& out) const;
    void Worker();
    Band* Acquire();
    void Submit(Band* band, bool last);
    bool Deliver(bool wait);
    bool Fail(int zerror);
};

// One pass over the band's filtered rows into out, with the dictionary
// (band.context's filtered rows, made by Deflate) primed; a zlib result.
int CDeflateBands::Impl::Pass(Band& band, z_stream* z, std::vector<uint8_t>& out) const {
    if (z == nullptr || deflateReset(z) != Z_OK) {
        return Z_MEM_ERROR;
    }
    const size_t dictionary = std::min(band.dictionary, kWindow);
    if (dictionary > 0 &&
        deflateSetDictionary(z, band.filtered.data() + band.dictionary - dictionary, static_cast<uInt>(dictionary)) !=
            Z_OK) {
        return Z_STREAM_ERROR;
    }
    const size_t header = band.first ? 2 : 0;
    const size_t rows = band.filtered.size() - band.dictionary;
    out.resize(header + deflateBound(z, static_cast<uLong>(rows)) + 64);
    if (band.first) {
        ZlibHeader(setup.level, out.data());
    }
    z->next_in = band.filtered.data() + band.dictionary;
    z->avail_in = static_cast<uInt>(rows);
    const int flush = band.last ? Z_FINISH : Z_SYNC_FLUSH;
    size_t made = header;
    for (;;) {
        z->next_out = out.data() + made;
        z->avail_out = static_cast<uInt>(out.size() - made);
        const int result = deflate(z, flush);
        made = out.size() - z->avail_out;
        if (result == Z_STREAM_ERROR) {
            return result;
        }
        if (band.last ? result == Z_STREAM_END : (z->avail_in == 0 && z->avail_out != 0)) {
            break;
        }
        if (z->avail_out == 0) {
            out.resize(out.size() * 2);
        }
    }
    out.resize(made);
    return Z_OK;
}

void CDeflateBands::Impl::Deflate(Band& band, Deflaters& deflaters) const {
    // The dictionary: the filtered rows before the band, made again from
    // their raw rows exactly as the band before made them; then the band's.
    const uint32_t skip = band.fromTop ? 0 : 1;
    band.dictionary = band.contextRows > skip ? (band.contextRows - skip) * filteredRow : 0;
    band.filtered.resize(band.dictionary + band.rows * filteredRow);
    for (uint32_t r = skip; r < band.contextRows; ++r) {
        const uint8_t* row = band.context.data() + r * rowBytes;
        FilterPngRow(row, r == 0 ? nullptr : row - rowBytes, rowBytes, bpp, choice,
                     band.filtered.data() + (r - skip) * filteredRow);
    }
    const uint8_t* above = band.contextRows > 0 ? band.context.data() + (band.contextRows - 1) * rowBytes : nullptr;
    uint8_t* rows = band.filtered.data() + band.dictionary;
    for (uint32_t r = 0; r < band.rows; ++r) {
        const uint8_t* row = band.raw.data() + r * rowBytes;
        FilterPngRow(row, r == 0 ? above : row - rowBytes, rowBytes, bpp, choice, rows + r * filteredRow);
    }
    band.adler = adler32_z(1, rows, band.rows * filteredRow);
    if (!setup.runsFirst) {
        band.zerror = Pass(band, deflaters.full.Get(), band.out);
        return;
    }
    // Runs alone cost a fraction of a full search and do as well on noise
    // beside runs; a band they shrink to under a quarter has the repeats
    // that a full search finds, and takes the smaller of the two.
    band.zerror = Pass(band, deflaters.runs.Get(), band.out);
    if (band.zerror == Z_OK && band.out.size() * kWorthFullSearch < band.rows * filteredRow) {
        band.zerror = Pass(band, deflaters.full.Get(), band.spare);
        if (band.zerror == Z_OK && band.spare.size() < band.out.size()) {
            band.out.swap(band.spare);
        }
    }
}

void CDeflateBands::Impl::Worker() {
    Deflaters deflaters(setup.level);
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        work.wait(lock, [this] { return stop || !queue.empty(); });
        if (queue.empty()) {
            return;
        }
        Band* band = queue.front();
        queue.pop_front();
        lock.unlock();
        Deflate(*band, deflaters);
        lock.lock();
        band->state = Band::State::Done;
        done.notify_all();
    }
}

Band* CDeflateBands::Impl::Acquire() {
    for (;;) {
        for (Band& band : bands) {
            if (band.state == Band::State::Free) {
                band.state = Band::State::Filling;
                band.first = submitted == 0;
                band.context.assign(tail.begin(), tail.end());
                band.contextRows = tailRows;
                band.fromTop = rowsPut <= contextRows;
                band.raw.clear();
                band.rows = 0;
                return &band;
            }
        }
        if (!Deliver(true)) {
            return nullptr;
        }
    }
}

void CDeflateBands::Impl::Submit(Band* band, bool last) {
    band->last = last;
    ++submitted;
    inFlight.push_back(band);
    if (threads.empty() && !last && setup.threads != 1) {
        // A second band is coming: the picture is worth the threads.
        const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
        const unsigned count = setup.threads == 0 ? cores : setup.threads;
        for (unsigned i = 0; i < count; ++i) {
            threads.emplace_back([this] { Worker(); });
        }
    }
    if (threads.empty()) {
        if (!own) {
            own = std::make_unique<Deflaters>(setup.level);
        }
        Deflate(*band, *own);
        band->state = Band::State::Done;
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    band->state = Band::State::Queued;
    queue.push_back(band);
    work.notify_one();
}

// Hands the oldest band on once it is deflated (waiting for it when asked);
// false when nothing could be handed on, or it failed.
bool CDeflateBands::Impl::Deliver(bool wait) {
    if (inFlight.empty() || failed) {
        return false;
    }
    Band* band = inFlight.front();
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!wait && band->state != Band::State::Done) {
            return false;
        }
        done.wait(lock, [band] { return band->state == Band::State::Done; });
    }
    inFlight.pop_front();
    band->state = Band::State::Free;
    if (band->zerror != Z_OK) {
        return Fail(band->zerror);
    }
    adler = adler32_combine(adler, band->adler, static_cast<z_off_t>(band->filtered.size() - band->dictionary));
    if (band->last) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            band->out.push_back(static_cast<uint8_t>(adler >> shift));
        }
    }
    if (!output(band->out.data(), band->out.size())) {
        failed = true;
        return false;
    }
    return true;
}

bool CDeflateBands::Impl::Fail(int zerror) {
    failed = true;
    if (zerror == Z_MEM_ERROR) {
        failure.error = ENOMEM;
    } else {
        failure.text = "deflate failed";
    }
    return false;
}

CDeflateBands::CDeflateBands(const DeflateSetup& setup, size_t rowBytes, uint32_t bpp, PngFilterChoice choice,
                             Output output)
    : m(std::make_unique<Impl>()) {
    m->setup = setup;
    m->rowBytes = rowBytes;
    m->bpp = bpp;
    m->choice = choice;
    m->output = std::move(output);
    m->filteredRow = rowBytes + 1;
    m->contextRows = static_cast<uint32_t>((kWindow + m->filteredRow - 1) / m->filteredRow + 1);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const unsigned deflaters = setup.threads == 0 ? cores : setup.threads;
    // One band fills while each thread deflates one.
    m->bands.resize(deflaters + 1);
}

CDeflateBands::~CDeflateBands() {
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        m->stop = true;
    }
    m->work.notify_all();
    for (std::thread& thread : m->threads) {
        thread.join();
    }
}

bool CDeflateBands::PutRows(const uint8_t* rows, uint32_t count) {
    Impl& s = *m;
    // Bands already deflated go to the file at once.
    while (s.Deliver(false)) {
    }
    if (s.failed) {
        return false;
    }
    if (s.filling != nullptr && s.filling->rows * s.filteredRow >= s.setup.bandBytes) {
        s.Submit(s.filling, false);
        s.filling = nullptr;
    }
    if (s.filling == nullptr && (s.filling = s.Acquire()) == nullptr) {
        return false;
    }
    const size_t bytes = count * s.rowBytes;
    s.filling->raw.insert(s.filling->raw.end(), rows, rows + bytes);
    s.filling->rows += count;
    // The rows the next band's context needs.
    s.tail.insert(s.tail.end(), rows + (count > s.contextRows ? (count - s.contextRows) * s.rowBytes : 0),
                  rows + bytes);
    s.tailRows = static_cast<uint32_t>(s.tail.size() / s.rowBytes);
    s.rowsPut += count;
    if (s.tailRows > s.contextRows) {
        s.tail.erase(s.tail.begin(), s.tail.begin() + (s.tailRows - s.contextRows) * s.rowBytes);
        s.tailRows = s.contextRows;
    }
    return true;
}

bool CDeflateBands::Finish() {
    Impl& s = *m;
    if (s.failed) {
        return false;
    }
    if (s.filling == nullptr && (s.filling = s.Acquire()) == nullptr) {
        return false;
    }
    s.Submit(s.filling, true);
    s.filling = nullptr;
    while (!s.inFlight.empty()) {
        if (!s.Deliver(true)) {
            return false;
        }
    }
    return true;
}

const WriteFailure& CDeflateBands::Failure() const { return m->failure; }

}  // namespace tilora
