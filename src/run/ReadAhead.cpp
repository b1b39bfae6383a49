#include "run/ReadAhead.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "run/IconFileRead.h"

namespace tilora {

namespace {
// The pass sleeps until this many files are ready in a row (or the workers
// have to stop), and the workers until half the slots are free: a wake-up
// for every file would cost about what reading a small file costs.
constexpr size_t kWakeBatch = 16;
// A slot keeps a block up to this size for its next file; a larger one goes
// when the pass is done with it, so the slots don't all keep a large file.
constexpr size_t kKeep = size_t {16} * 1024;
// The pass itself mostly waits, so there are as many workers as cores, up
// to a few: reading and decoding icons gains little beyond that.
constexpr unsigned kMostWorkers = 4;
}  // namespace

size_t CReadAhead::WorkersFor(size_t fileCount) {
    const size_t cores = std::clamp(std::thread::hardware_concurrency(), 1U, kMostWorkers);
    return std::min(cores, fileCount);
}

CReadAhead::CReadAhead(std::vector<const char*> paths, Prepare prepare, size_t window, std::vector<FileSource> sources)
    : m_paths(std::move(paths)), m_sources(std::move(sources)), m_prepare(std::move(prepare)),
      m_window(std::clamp<size_t>(window, 1, kAhead)) {
    const size_t count = WorkersFor(m_paths.size());
    m_workers.reserve(count);
    for (size_t worker = 0; worker < count; ++worker) {
        try {
            m_workers.emplace_back([this, worker] { Work(worker); });
        } catch (const std::system_error&) {
            break;  // fewer workers than asked for; with none the pass reads inline
        }
    }
}

CReadAhead::~CReadAhead() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_workerWake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

bool CReadAhead::MayClaim() const {
    if (m_stop || m_claimed >= m_paths.size()) {
        return true;  // to stop
    }
    const bool slotFree = m_claimed - m_released < m_window;
    const bool roomFree = m_held < kBudget || m_claimed == m_released;
    return slotFree && roomFree;
}

size_t CReadAhead::ReadyRun() const {
    size_t run = 0;
    while (m_taken + run < m_claimed && run < m_window && m_slots[(m_taken + run) % m_window].ready) {
        ++run;
    }
    return run;
}

void CReadAhead::WakePassIfReady() {
    if (m_passWaiting && m_slots[m_taken % m_window].ready) {
        m_passWake.notify_one();
    }
}

bool CReadAhead::WaitForRoom(size_t index, size_t size) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The pass's next file always goes ahead, however large: it waits for nothing else.
    const auto room = [&] { return m_stop || index == m_released || m_held + size <= kBudget; };
    if (!room()) {
        WakePassIfReady();
        ++m_workersWaiting;
        m_workerWake.wait(lock, room);
        --m_workersWaiting;
    }
    if (m_stop) {
        return false;
    }
    m_held += size;
    m_slots[index % m_window].held = size;
    return true;
}

void CReadAhead::Take(size_t index, size_t worker) {
    Slot& slot = m_slots[index % m_window];
    slot.error = nullptr;
    try {
        const FileSource source = index < m_sources.size() ? m_sources[index] : FileSource();
        const IconReason read = ReadSourceFile(m_paths[index], source.Row(), slot.bytes,
                                               [this, index](size_t size) { return WaitForRoom(index, size); });
        const std::span<uint8_t> file = read == IconReason::Usable
                                            ? std::span<uint8_t>(slot.bytes.Data(), slot.bytes.Size())
                                            : std::span<uint8_t>();
        slot.reason = m_prepare ? m_prepare(index, index % m_window, worker, read, file) : read;
    } catch (...) {
        slot.error = std::current_exception();
    }
}

void CReadAhead::Work(size_t worker) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (!MayClaim()) {
            WakePassIfReady();
            ++m_workersWaiting;
            m_workerWake.wait(lock, [this] { return MayClaim(); });
            --m_workersWaiting;
        }
        if (m_stop || m_claimed >= m_paths.size()) {
            WakePassIfReady();
            return;
        }
        const size_t index = m_claimed++;
        lock.unlock();
        Take(index, worker);
        lock.lock();
        m_slots[index % m_window].ready = true;
        if (m_passWaiting && m_slots[m_taken % m_window].ready &&
            (m_claimed >= m_paths.size() || ReadyRun() >= std::min(kWakeBatch, m_window))) {
            m_passWake.notify_one();
        }
    }
}

CReadAhead::File CReadAhead::Next() {
    if (m_taken >= m_paths.size()) {
        return {IconReason::Unreadable, {}, 0};
    }
    // Done with the file before. Its block goes outside the lock: no worker
    // touches its slot until it is released.
    Slot* last = m_taken > 0 ? &m_slots[(m_taken - 1) % m_window] : nullptr;
    if (last != nullptr && last->bytes.Size() > kKeep) {
        last->bytes.Free();
    }
    const size_t index = m_taken;
    Slot& slot = m_slots[index % m_window];
    std::unique_lock<std::mutex> lock(m_mutex);
    if (last != nullptr) {
        m_held -= last->held;
        last->held = 0;
        last->ready = false;
        ++m_released;
    }
    if (m_workers.empty()) {
        lock.unlock();
        Take(index, 0);
        lock.lock();
    } else if (!slot.ready) {
        // About to wait: whatever the workers wait for, the pass's next file may go.
        if (m_workersWaiting > 0) {
            m_workerWake.notify_all();
        }
        m_passWaiting = true;
        m_passWake.wait(lock, [&] { return slot.ready; });
        m_passWaiting = false;
    } else if (m_workersWaiting > 0 && m_claimed - m_released <= m_window / 2 && m_held <= kBudget / 2) {
        m_workerWake.notify_all();
    }
    ++m_taken;
    lock.unlock();
    if (slot.error) {
        std::rethrow_exception(std::exchange(slot.error, nullptr));
    }
    // Usable only when the file was read: otherwise the slot may still hold an older file.
    const bool usable = slot.reason == IconReason::Usable;
    return {slot.reason, usable ? std::span<uint8_t>(slot.bytes.Data(), slot.bytes.Size()) : std::span<uint8_t>(),
            index % m_window};
}

}  // namespace tilora
