// Every format's encoder, through the table: a sink that fails keeps its own
// cause (never a false "out of memory"), and an encoder given more or fewer
// cell rows than its grid holds fails rather than writing a wrong file.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "SheetTestKit.h"
#include "sheet/encode/SheetEncoder.h"
#include "sheet/SheetFormat.h"

using namespace tilora;

namespace {

// Takes bytes up to a limit, then says the disk is full.
class CFullSink final : public CByteSink {
public:
    explicit CFullSink(uint64_t room) : m_room(room) {}
    int Write(const void* data, size_t size) override { return WriteAt(m_end, data, size); }
    int WriteAt(uint64_t offset, const void*, size_t size) override {
        if (offset + size > m_room) {
            return ENOSPC;
        }
        m_end = std::max<uint64_t>(m_end, offset + size);
        return 0;
    }

private:
    uint64_t m_room;
    uint64_t m_end = 0;
};

// A grid of two cell rows of 40 x 40 pixels, noise so that no format packs it small.
struct Picture {
    SheetGrid grid {40, 80, 40, 2};
    std::vector<uint8_t> row;
    explicit Picture(SheetFormat format) : row(format.Row().PixelBytes(40 * 40)) {
        uint32_t x = 12345;
        for (uint8_t& b : row) {
            x = x * 1103515245 + 12345;
            b = static_cast<uint8_t>(x >> 16);
        }
    }
};

}  // namespace

TEST(Encoders, AFullDiskIsTheFailureTheyReport) {
    for (size_t i = 0; i < SheetFormat::Count(); ++i) {
        const SheetFormat format = SheetFormat::At(i);
        SCOPED_TRACE(format.Name());
        const Picture picture(format);
        CFullSink sink(300);
        const auto encoder = format.Row().makeEncoder();
        bool written = encoder->Start(picture.grid, sink);
        written = encoder->PutCellRow(picture.row.data()) && written;
        written = encoder->PutCellRow(picture.row.data()) && written;
        written = encoder->Finish() && written;
        EXPECT_FALSE(written);
        EXPECT_EQ(encoder->Failure().error, ENOSPC);
        EXPECT_EQ(encoder->Failure().text, "");
    }
}

TEST(Encoders, TheGridsRowsAndNoOthers) {
    for (size_t i = 0; i < SheetFormat::Count(); ++i) {
        const SheetFormat format = SheetFormat::At(i);
        SCOPED_TRACE(format.Name());
        const Picture picture(format);
        {
            CMemorySink sink;
            const auto encoder = format.Row().makeEncoder();
            ASSERT_TRUE(encoder->Start(picture.grid, sink));
            ASSERT_TRUE(encoder->PutCellRow(picture.row.data()));
            EXPECT_FALSE(encoder->Finish()) << "one cell row short";
            EXPECT_EQ(encoder->Failure().error, EINVAL);
        }
        {
            CMemorySink sink;
            const auto encoder = format.Row().makeEncoder();
            ASSERT_TRUE(encoder->Start(picture.grid, sink));
            ASSERT_TRUE(encoder->PutCellRow(picture.row.data()));
            ASSERT_TRUE(encoder->PutCellRow(picture.row.data()));
            EXPECT_FALSE(encoder->PutCellRow(picture.row.data())) << "one cell row too many";
            EXPECT_FALSE(encoder->Finish());
        }
        {
            CMemorySink sink;
            const auto encoder = format.Row().makeEncoder();
            SheetGrid uneven = picture.grid;
            uneven.height = 79;
            EXPECT_FALSE(encoder->Start(uneven, sink)) << "rows that are not whole cell rows";
        }
    }
}
