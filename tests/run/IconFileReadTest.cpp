#include "run/IconFileRead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

constexpr size_t kFileSize = 100 * 1024;  // beyond what is read whole at once

// A good icon with zeros behind it up to kFileSize.
Bytes PaddedIcon() {
    Bytes bytes = SolidIco(32, 8, {255, 0, 0});
    bytes.resize(kFileSize);
    return bytes;
}

Bytes WithCount(Bytes bytes, uint16_t count) {
    PatchU16(bytes, 4, count);
    return bytes;
}

}  // namespace

// A larger file is judged by its header and directory before the rest is
// read: the same reasons the survey gives on the whole file, in the same
// order (entry by entry), and a file that passes comes whole and unchanged,
// also when its directory alone is larger than the first read.
TEST(IconFileRead, HeaderAndDirectoryDecideBeforeTheWholeFileIsRead) {
    Bytes cursor = PaddedIcon();
    PatchU16(cursor, 2, 2);
    Bytes imagePastEnd = PaddedIcon();
    PatchU32(imagePastEnd, IcoEntryOffset(0) + kIcoEntryOffsetField, kFileSize - 10);
    PatchU32(imagePastEnd, IcoEntryOffset(0) + kIcoEntrySizeField, 11);
    Bytes longDirectory(kFileSize);  // 5,000 empty images: 80,006 bytes of header and directory
    longDirectory[2] = 1;
    PatchU16(longDirectory, 4, 5000);
    const struct {
        const char* what;
        Bytes bytes;
        IconReason reason;
    } cases[] = {
        {"good", PaddedIcon(), IconReason::Usable},
        {"long directory", longDirectory, IconReason::Usable},
        {"zeros", Bytes(kFileSize), IconReason::NotAnIcon},
        {"cursor", cursor, IconReason::NotAnIcon},
        {"no image", WithCount(PaddedIcon(), 0), IconReason::NotAnIcon},
        {"directory past the end", WithCount(longDirectory, 65535), IconReason::DirectoryPastEnd},
        {"image past the end", imagePastEnd, IconReason::ImagePastEnd},
        {"image past the end before the directory's", WithCount(imagePastEnd, 65535), IconReason::ImagePastEnd},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CByteBuffer bytes;
        size_t asked = 0;
        const IconReason reason = ReadIconFile(dir.Write("f.ico", c.bytes), bytes, [&](size_t size) {
            asked = size;
            return true;
        });
        EXPECT_EQ(reason, c.reason);
        if (reason == IconReason::Usable) {
            EXPECT_EQ(Bytes(bytes.Data(), bytes.Data() + bytes.Size()), c.bytes);
        } else {
            EXPECT_EQ(asked, 0u) << "room was asked for a file refused by its first bytes";
        }
    }
}
