/*
 * Checks how SurveyIcon judges the bytes of an icon file for a wanted size, and which images it
 * lists on the way to that verdict. The helper Survey runs the call and copies what it leaves in
 * the record into a plain struct that the tests compare. Inputs start as built icon files, and
 * several tests then patch header or directory fields so that a chosen rule is broken. The last
 * test calls ReadIconFile instead, for paths that give no icon bytes.
 */
#include <gtest/gtest.h>

#include "run/IconFileRead.h"
#include "sheet/source/icon/IcoSource.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

struct SurveyResult {
    int result;
    int usable;
    Pairs pairs;
};

SurveyResult Survey(const Bytes& bytes, int iconSize) {
    CIconFileInfo record;
    // Braces evaluate their items from left to right, so m_usable is read after SurveyIcon has
    // filled the record. Plain function arguments would not promise that order.
    SurveyResult out {SurveyIcon(bytes, iconSize, record) == IconReason::Usable ? 1 : 0, record.m_usable, {}};
    for (int i = 0; i < record.GetSize(); ++i) {
        out.pairs.emplace_back(record[i]->width, record[i]->bitCount);
    }
    return out;
}

Bytes TwoImages() {
    IcoFile ico;
    // Entry 0 is 16 px at 4 bits, entry 1 is 32 px at 8 bits. Tests below patch entries by these
    // positions, so changing the order changes what they check.
    ico.images = {SolidImage(16, 4, {0, 0, 0}), SolidImage(32, 8, {0, 0, 0})};
    return BuildIco(ico);
}

}  // namespace

TEST(Survey, UsableWhenAnImageHasTheSizeAt4Or8Bits) {
    const Pairs both {{16, 4}, {32, 8}};
    const SurveyResult at32 = Survey(TwoImages(), 32);
    EXPECT_EQ(at32.result, 1);
    EXPECT_EQ(at32.usable, 1);
    EXPECT_EQ(at32.pairs, both);
    const SurveyResult at48 = Survey(TwoImages(), 48);
    EXPECT_EQ(at48.result, 0);
    EXPECT_EQ(at48.usable, 0);
    EXPECT_EQ(at48.pairs, both) << "every pair is listed all the same";
}

TEST(Survey, OtherDepthsAreListedButNeverUsable) {
    for (uint16_t bits : {1, 24, 32}) {
        const SurveyResult r = Survey(SolidIco(32, bits, {0, 0, 0}), 32);
        EXPECT_EQ(r.result, 0) << bits;
        EXPECT_EQ(r.pairs, (Pairs {{32, bits}}));
    }
}

TEST(Survey, WidthIsComparedWithAll32Bits) {
    Bytes bytes = SolidIco(32, 8, {0, 0, 0});
    // The entry's offset field leads to the image header, whose width sits 4 bytes in, after the
    // header size. 0x00010020 is 65568, but its low 16 bits are 0x20, or 32, so a comparison cut
    // to 16 bits would wrongly match.
    PatchU32(bytes, GetU32(bytes, IcoEntryOffset(0) + kIcoEntryOffsetField) + 4, 0x00010020);
    const SurveyResult r = Survey(bytes, 32);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.pairs, (Pairs {{32, 8}})) << "listed by its low 16 bits";
}

TEST(Survey, PngImageListsItsIhdrWidthAndBitsPerPixelAndIsNeverTakenByDefault) {
    struct Case {
        uint8_t bitDepth, colourType;
        int bits;
    };
    // bits per pixel = bit depth x channels
    const Case cases[] = {{8, 6, 32}, {8, 2, 24}, {16, 6, 64}, {8, 4, 16}, {1, 0, 1}, {4, 3, 4}, {8, 3, 8}, {8, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bitDepth) + "/" + std::to_string(c.colourType));
        Bytes stream = PngStream();
        // In a PNG the 8-byte signature, the chunk's length and type (4 bytes each) and the width
        // and height (4 bytes each) come first, which puts bit depth at byte 24 and colour type at
        // byte 25. Depth 16 with type 6 has four channels, hence 64 bits. Type 5 is not defined,
        // and 0 is expected for it.
        stream[24] = c.bitDepth;
        stream[25] = c.colourType;
        IcoFile ico;
        IcoImage png;
        png.raw = stream;
        ico.images = {png};
        const SurveyResult r = Survey(BuildIco(ico), 32);
        // Even a 4- or 8-bit PNG of the icon size is not the default path's kind.
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.pairs, (Pairs {{32, c.bits}}));
    }
}

TEST(Survey, RejectionsBeforeAnyPairLeaveTheListEmpty) {
    const Bytes good = TwoImages();
    std::vector<std::pair<std::string, Bytes>> cases;
    cases.emplace_back("empty file", Bytes {});
    cases.emplace_back("5 bytes", Bytes(good.begin(), good.begin() + 5));
    Bytes cursor = good;
    // Bytes 2 and 3 hold the file type, 1 for icons and 2 for cursors; the image count follows at
    // byte 4.
    PatchU16(cursor, 2, 2);
    cases.emplace_back("cursor", cursor);
    Bytes none = good;
    PatchU16(none, 4, 0);
    cases.emplace_back("no image", none);
    Bytes lying = good;
    PatchU16(lying, 4, 65535);
    cases.emplace_back("count beyond the file", lying);
    Bytes pastEnd = good;
    PatchU32(pastEnd, IcoEntryOffset(1) + kIcoEntrySizeField, GetU32(good, IcoEntryOffset(1) + kIcoEntrySizeField) + 1);
    cases.emplace_back("image range one past the end", pastEnd);
    Bytes wraps = good;
    // The true end is 0xFFFFFFF0 + 0x20 = 0x100000010. In 32 bits it wraps to 0x10, which would
    // pass for a position inside the file.
    PatchU32(wraps, IcoEntryOffset(1) + kIcoEntryOffsetField, 0xFFFFFFF0u);
    PatchU32(wraps, IcoEntryOffset(1) + kIcoEntrySizeField, 0x20u);
    cases.emplace_back("offset + size overflowing 32 bits", wraps);
    cases.emplace_back("truncated", Bytes(good.begin(), good.end() - 1));
    for (const auto& [what, bytes] : cases) {
        const SurveyResult r = Survey(bytes, 32);
        EXPECT_EQ(r.result, 0) << what;
        EXPECT_EQ(r.usable, 0) << what;
        EXPECT_TRUE(r.pairs.empty()) << what;
    }
}

TEST(Survey, HeaderPastTheEndKeepsEarlierPairsAndIsNotUsable) {
    Bytes bytes = TwoImages();
    // The first image matches; the second's header starts 10 bytes before the
    // end, so its 40 bytes cannot be read. Its directory range is made empty so
    // that only the header check catches it.
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntryOffsetField, static_cast<uint32_t>(bytes.size() - 10));
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntrySizeField, 0);
    // Entry 0 now points at the 32 px image. The offset comes from a fresh TwoImages() because
    // entry 1 of bytes was overwritten above.
    PatchU32(bytes, IcoEntryOffset(0) + kIcoEntryOffsetField, GetU32(TwoImages(), IcoEntryOffset(1) + kIcoEntryOffsetField));
    const SurveyResult r = Survey(bytes, 32);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.usable, 0);
    EXPECT_EQ(r.pairs, (Pairs {{32, 8}}));
}

TEST(Survey, UnreadablePathsAreNotUsable) {
    TempDir dir;
    const std::pair<std::string, IconReason> cases[] = {{dir / "missing.ico", IconReason::Unreadable},
                                                        {dir.MakeDir("folder.ico"), IconReason::Folder}};
    for (const auto& [path, reason] : cases) {
        CByteBuffer bytes;
        EXPECT_EQ(ReadIconFile(path, bytes), reason) << path;
    }
}
