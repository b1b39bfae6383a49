#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "common/ByteBuffer.h"
#include "sheet/source/FileSource.h"
#include "sheet/IconReason.h"

namespace tilora {

// Reads the files of one pass on worker threads, ahead of the pass, and runs
// the pass's per-file work that needs nothing of the files before it
// (prepare) there too; the pass takes the files in its order and does the
// rest (reports, the sheet) itself. Each file is read once, whole, as
// ReadIconFile reads it. A pass that ends early (an exception unwinding it)
// stops the workers.
// What is read ahead is held to a window of at most kAhead files and about
// kBudget bytes besides the file the pass holds; a file larger than that is
// read only when the pass is done with all the files before it. A pass whose
// per-file results are large narrows the window, so that what it keeps for
// the files ahead stays within its own budget.
class CReadAhead {
public:
    static constexpr size_t kAhead = 64;
    static constexpr size_t kBudget = size_t {1} << 20;

    // On a worker, for each file: its index in paths, the slot it is held in
    // (below the window: results the pass keeps per file), the worker (below
    // WorkersFor: scratch memory the pass keeps per worker), how reading
    // it went and, when it was read, its bytes. Gives the file's outcome. It
    // may throw; the pass gets the exception when it takes the file.
    using Prepare =
        std::function<IconReason(size_t index, size_t slot, size_t worker, IconReason read, std::span<uint8_t> file)>;

    // paths: the files to read, in order; they must outlive this object.
    // window: files read ahead at most, 1 to kAhead. sources: how each file
    // is read (ReadSourceFile); none: every file is an icon file.
    explicit CReadAhead(std::vector<const char*> paths, Prepare prepare = {}, size_t window = kAhead,
                        std::vector<FileSource> sources = {});
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // How many workers a pass of that many files has at most (prepare's
    // worker is below it), so the pass can size its per-worker memory first.
    static size_t WorkersFor(size_t fileCount);

    struct File {
        IconReason reason;         // the read's, or what prepare gave
        std::span<uint8_t> bytes;  // when the read went well; valid until the next call
        size_t slot;
    };
    // The next file in order. Throws what reading or preparing it threw.
    File Next();
    // Files read ahead at most: the slots are below it.
    size_t Window() const { return m_window; }

private:
    struct Slot {
        CByteBuffer bytes;
        IconReason reason = IconReason::Unreadable;
        size_t held = 0;  // bytes counted against kBudget
        bool ready = false;
        std::exception_ptr error;
    };

    void Work(size_t worker);
    void Take(size_t index, size_t worker);
    bool MayClaim() const;
    bool WaitForRoom(size_t index, size_t size);
    void WakePassIfReady();
    size_t ReadyRun() const;

    std::vector<const char*> m_paths;
    std::vector<FileSource> m_sources;
    Prepare m_prepare;
    size_t m_window;
    std::array<Slot, kAhead> m_slots;
    size_t m_taken = 0;  // files handed to the pass

    std::mutex m_mutex;  // guards what follows, and each slot's ready
    std::condition_variable m_workerWake;
    std::condition_variable m_passWake;
    size_t m_claimed = 0;   // files a worker has started on
    size_t m_released = 0;  // files the pass is done with
    size_t m_held = 0;      // bytes of files read (or being read) and not yet released
    int m_workersWaiting = 0;
    bool m_passWaiting = false;
    bool m_stop = false;

    std::vector<std::thread> m_workers;  // none: the pass reads and prepares each file itself
};

}  // namespace tilora
