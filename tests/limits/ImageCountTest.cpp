#include "run/RunFixture.h"
#include "support/BmpReader.h"

using namespace tilora;

namespace {

constexpr uint32_t kMaxImages = 65535;

// An icon directory of the largest count; every entry but the chosen ones
// shares one 16-pixel image, so the file stays about a megabyte.
struct ManyImages {
    uint32_t count = kMaxImages;      // entries written (the header always says 65535)
    uint32_t matchAt = kMaxImages - 1;  // the entry that points at the 32-pixel image
};

Bytes BuildManyImages(const ManyImages& shape) {
    const Bytes small = BuildIcoImage(SolidImage(16, 4, {255, 0, 0}));
    const Bytes match = BuildIcoImage(SolidImage(32, 8, {0, 0, 255}));
    Bytes out(6 + 16 * size_t {shape.count}, 0);
    PatchU16(out, 2, 1);
    PatchU16(out, 4, static_cast<uint16_t>(kMaxImages));
    const uint32_t smallAt = static_cast<uint32_t>(out.size());
    const uint32_t matchAt = smallAt + static_cast<uint32_t>(small.size());
    for (uint32_t i = 0; i < shape.count; ++i) {
        const bool isMatch = i == shape.matchAt;
        PatchU32(out, IcoEntryOffset(i) + kIcoEntrySizeField, static_cast<uint32_t>((isMatch ? match : small).size()));
        PatchU32(out, IcoEntryOffset(i) + kIcoEntryOffsetField, isMatch ? matchAt : smallAt);
    }
    out.insert(out.end(), small.begin(), small.end());
    out.insert(out.end(), match.begin(), match.end());
    return out;
}

std::string Pairs(const std::string& pair, uint32_t times) {
    std::string out;
    for (uint32_t i = 0; i < times; ++i) {
        out += pair;
    }
    return out;
}

class ImageCount : public RunFixture {};

}  // namespace

// The largest directory an icon file can announce, told truly and in three
// lies: the survey reads it whole, lists every pair it reached, and the sheet
// takes the one matching image, the last of them all.
TEST_F(ImageCount, LargestDirectoryTrueAndLying) {
    AddIcon("a-all-there.ico", BuildManyImages({}));
    // Only the first entry is there; the rest would lie past the end.
    AddIcon("b-one-entry.ico", BuildManyImages({1, 0}));
    // The last entry's image runs past the end of the file.
    Bytes range = BuildManyImages({});
    PatchU32(range, IcoEntryOffset(kMaxImages - 1) + kIcoEntrySizeField, static_cast<uint32_t>(range.size()));
    AddIcon("c-range-past-end.ico", range);
    // The ranges hold, but the last image header starts 10 bytes before the end.
    Bytes header = BuildManyImages({kMaxImages, 0});
    PatchU32(header, IcoEntryOffset(kMaxImages - 1) + kIcoEntrySizeField, 0);
    PatchU32(header, IcoEntryOffset(kMaxImages - 1) + kIcoEntryOffsetField, static_cast<uint32_t>(header.size() - 10));
    AddIcon("d-header-past-end.ico", header);

    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    ASSERT_EQ(view.added.size(), 1u);
    EXPECT_EQ(view.added[0], Padded("a-all-there.ico") + Pairs("(16, 4) ", kMaxImages - 1) + "(32, 8) ");
    ASSERT_EQ(view.failed.size(), 4u);
    EXPECT_EQ(view.failed[0], Padded("b-one-entry.ico"));
    EXPECT_EQ(view.failed[1], Padded("c-range-past-end.ico"));
    EXPECT_EQ(view.failed[2], Padded("d-header-past-end.ico") + "(32, 8) " + Pairs("(16, 4) ", kMaxImages - 2))
        << "the pairs before the header that is not there";
    EXPECT_EQ(view.failed[3], "  ");
    EXPECT_NE(view.summary.find("found=4, checked=1, added=1, failed=3"), std::string::npos) << view.summary;
    BmpPicture sheet;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(OutputPath()), sheet, error)) << error;
    EXPECT_EQ(sheet.Colour(20, 20), (Rgb {0, 0, 255})) << "the last image was taken";
}
