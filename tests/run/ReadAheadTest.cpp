#include "run/ReadAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "support/TempDir.h"

using namespace tilora;

namespace {

// Bytes that tell the files apart. They start as an icon file whose one
// image is empty, so that a large file passes the header and directory
// checks made before it is read whole.
Bytes Content(size_t number, size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(number * 31 + i / 7);
    }
    const Bytes head {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (size >= head.size()) {
        std::copy(head.begin(), head.end(), bytes.begin());
    }
    return bytes;
}

// Files in a temporary folder and what reading each should give.
struct Folder {
    TempDir dir;
    std::vector<std::string> paths;
    std::vector<IconReason> reasons;
    std::vector<Bytes> contents;

    void Add(size_t size, bool present = true) {
        const size_t number = paths.size();
        const std::string name = "f" + std::to_string(number) + ".ico";
        contents.push_back(Content(number, size));
        paths.push_back(present ? dir.Write(name, contents.back()) : dir / name);
        reasons.push_back(!present ? IconReason::Unreadable : size == 0 ? IconReason::NotAnIcon : IconReason::Usable);
    }
    std::vector<const char*> Paths() const {
        std::vector<const char*> list;
        for (const std::string& path : paths) {
            list.push_back(path.c_str());
        }
        return list;
    }
};

// Checks that every file reaches the pass in order, as it is on disk.
void ExpectAllInOrder(const Folder& folder, CReadAhead& files) {
    for (size_t i = 0; i < folder.paths.size(); ++i) {
        const CReadAhead::File file = files.Next();
        ASSERT_EQ(file.reason, folder.reasons[i]) << i;
        if (file.reason == IconReason::Usable) {
            ASSERT_EQ(Bytes(file.bytes.begin(), file.bytes.end()), folder.contents[i]) << i;
        } else {
            EXPECT_TRUE(file.bytes.empty()) << i;
        }
        EXPECT_LT(file.slot, CReadAhead::kAhead);
    }
}

}  // namespace

// More files than the slots, of many sizes, some missing or empty: each comes
// to the pass in order with its own bytes, with and without a prepare step,
// and prepare runs once per file, its slot results reaching the pass with it.
TEST(ReadAhead, EveryFileReachesThePassInOrderAsItIsOnDisk) {
    Folder folder;
    for (size_t i = 0; i < 3 * CReadAhead::kAhead + 5; ++i) {
        folder.Add(i % 11 == 3 ? 0 : 1 + (i * 977) % 9000, i % 7 != 5);
    }
    {
        SCOPED_TRACE("read only");
        CReadAhead files(folder.Paths());
        ExpectAllInOrder(folder, files);
    }
    SCOPED_TRACE("with prepare");
    const size_t count = folder.paths.size();
    const size_t workers = CReadAhead::WorkersFor(count);
    std::vector<std::atomic<int>> calls(count);
    std::vector<size_t> slotOwner(CReadAhead::kAhead);
    std::atomic<bool> badWorker {false};
    CReadAhead files(folder.Paths(),
                     [&](size_t index, size_t slot, size_t worker, IconReason read, std::span<uint8_t> bytes) {
                         ++calls[index];
                         badWorker = badWorker || worker >= workers;
                         slotOwner[slot] = index;
                         // An outcome of prepare's own: odd first bytes are refused.
                         return read == IconReason::Usable && bytes[0] % 2 == 1 ? IconReason::NotAnIcon : read;
                     });
    for (size_t i = 0; i < count; ++i) {
        const CReadAhead::File file = files.Next();
        const bool odd = folder.reasons[i] == IconReason::Usable && folder.contents[i][0] % 2 == 1;
        EXPECT_EQ(file.reason, odd ? IconReason::NotAnIcon : folder.reasons[i]) << i;
        EXPECT_EQ(slotOwner[file.slot], i);
        EXPECT_EQ(calls[i].load(), 1) << i;
    }
    EXPECT_FALSE(badWorker);
}

// Large files are held to the byte budget: with files of 400 KiB at most two
// are read ahead of the one the pass takes next, beside those the workers have
// only opened. Files larger than the whole budget still come, one at a time.
TEST(ReadAhead, ReadsAheadWithinItsByteBudget) {
    constexpr size_t kLarge = 400 * 1024;
    Folder folder;
    for (size_t i = 0; i < 24; ++i) {
        folder.Add(i % 8 == 2 ? CReadAhead::kBudget + 123 : kLarge);
    }
    const size_t workers = CReadAhead::WorkersFor(folder.paths.size());
    std::atomic<long> passDoneWith {-1};  // at least as far as the real count
    std::atomic<long> furthest {0};
    CReadAhead files(folder.Paths(), [&](size_t index, size_t, size_t, IconReason read, std::span<uint8_t>) {
        const long ahead = static_cast<long>(index) - passDoneWith;
        long seen = furthest;
        while (ahead > seen && !furthest.compare_exchange_weak(seen, ahead)) {
        }
        return read;
    });
    for (size_t i = 0; i < folder.paths.size(); ++i) {
        passDoneWith = static_cast<long>(i) - 1;
        const CReadAhead::File file = files.Next();
        ASSERT_EQ(file.reason, IconReason::Usable) << i;
        ASSERT_EQ(file.bytes.size(), folder.contents[i].size()) << i;
        ASSERT_EQ(file.bytes[file.bytes.size() - 1], folder.contents[i].back()) << i;
    }
    EXPECT_LE(furthest.load(), static_cast<long>(workers) + 2);
}

// An exception in prepare reaches the pass at that file, after the files
// before it; a pass that ends there, or stops early, ends the workers.
TEST(ReadAhead, PrepareFailingOrThePassStoppingEndsTheWorkers) {
    Folder folder;
    for (size_t i = 0; i < 2 * CReadAhead::kAhead; ++i) {
        folder.Add(100);
    }
    {
        CReadAhead files(folder.Paths(), [](size_t index, size_t, size_t, IconReason read, std::span<uint8_t>) {
            if (index == 40) {
                throw std::bad_alloc();
            }
            return read;
        });
        for (size_t i = 0; i < 40; ++i) {
            ASSERT_EQ(files.Next().reason, IconReason::Usable) << i;
        }
        EXPECT_THROW(files.Next(), std::bad_alloc);
    }
    CReadAhead files(folder.Paths());
    EXPECT_EQ(files.Next().reason, IconReason::Usable);
}
