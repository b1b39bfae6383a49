// CFileReplacement on a target it cannot replace (a FIFO): the bytes are
// collected, placed ones where they belong, and written whole at Commit.
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "WriteSequences.h"
#include "common/FileReplace.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

using namespace tilora;

TEST(FileReplacement, CollectedBytesReachAFifoAsAMemorySinkHasThem) {
    TempDir dir;
    const std::string fifo = MakeFifo(dir / "sheet.bmp");
    for (const WriteSequence& sequence : WriteSequences()) {
        SCOPED_TRACE(sequence.what);
        CMemorySink memory;
        ASSERT_EQ(Apply(memory, sequence.writes), 0);
        // The reader holds the FIFO from before the writer opens it until
        // after it is done (opened for writing too, it never sees an end of
        // its own), and drains it meanwhile: more than a pipe holds may come.
        const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::atomic<bool> done {false};
        Bytes read;
        std::thread reader([&] {
            unsigned char piece[65536];
            pollfd wait {fd, POLLIN, 0};
            while (::poll(&wait, 1, 50) > 0 || !done) {
                if ((wait.revents & POLLIN) != 0) {
                    const ssize_t got = ::read(fd, piece, sizeof piece);
                    read.insert(read.end(), piece, piece + std::max<ssize_t>(got, 0));
                }
            }
        });
        CFileReplacement file(fifo);
        EXPECT_EQ(Apply(file, sequence.writes), 0);
        EXPECT_EQ(file.Commit(), 0);
        done = true;
        reader.join();
        ::close(fd);
        EXPECT_EQ(read, memory.Bytes());
        EXPECT_TRUE(IsFifo(fifo));
    }
}
