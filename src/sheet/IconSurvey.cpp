#include "common/TextFile.h"
#include "sheet/IconDirectory.h"
#include "sheet/IconSheet.h"
#include "sheet/LittleEndian.h"

namespace tilora {

namespace {
// Only the low 32 bits of a size fit the format's fields; anything larger is
// no icon file we can take.
constexpr int64_t kLargestFile = 0xFFFFFFFFLL;
}  // namespace

int CIconSheet::SurveyIconFile(CIconFileInfo& record, int iconSize) { return ReadIconFile(record, iconSize, 1, 0, 0); }

int CIconSheet::ReadIconFile(CIconFileInfo& record, int iconSize, int survey, int usableIndex, int usableCount) {
    if (survey) {
        record.m_usable = 0;
    }
    CTextFile file;
    if (!file.Open(record.m_filePath.Text(), Disposition::OpenExisting, false)) {
        return 0;
    }
    const int64_t fullSize = file.GetFullSize();
    if (fullSize <= 0 || fullSize > kLargestFile) {
        return 0;
    }
    const uint32_t size = static_cast<uint32_t>(fullSize);
    CByteBuffer image;
    if (!image.SetSize(size) || image.Data() == nullptr) {
        return 0;
    }
    uint32_t got = 0;
    // A file that shrank since its size was taken leaves bytes unread: refuse
    // it rather than look at them.
    if (!file.Read(image.Data(), size, &got) || got != size) {
        return 0;
    }
    if (survey) {
        return CheckIconDirectory(image.Data(), size, iconSize, record);
    }
    return AddFileImage(record, image.Data(), size, iconSize, usableIndex, usableCount);
}

int CIconSheet::CheckIconDirectory(const uint8_t* image, uint32_t length, int iconSize, CIconFileInfo& record) {
    using namespace IconDirectory;
    record.m_usable = 0;
    if (!RangesHold(image, length)) {
        return 0;
    }
    const uint32_t count = ImageCount(image);
    for (uint32_t j = 0; j < count; ++j) {
        const uint64_t offset = ImageOffset(image, j);
        if (offset + kImageHeaderBytes > length) {
            record.m_usable = 0;
            return 0;
        }
        const uint8_t* header = image + offset;
        const int32_t width = ReadI32(header + 4);
        const uint16_t bitCount = ReadU16(header + 14);
        record.AddEntry(static_cast<uint16_t>(width), bitCount);
        if (width == iconSize && (bitCount == 4 || bitCount == 8)) {
            record.m_usable = 1;
        }
    }
    return record.m_usable;
}

}  // namespace tilora
