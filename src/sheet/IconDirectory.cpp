#include "sheet/IconDirectory.h"

#include "sheet/LittleEndian.h"

namespace tilora {

namespace IconDirectory {

bool RangesHold(const uint8_t* file, uint32_t length) {
    if (length < kHeaderBytes || ReadU16(file + 2) != 1 || ReadU16(file + 4) == 0) {
        return false;
    }
    const uint32_t count = ImageCount(file);
    for (uint32_t i = 0; i < count; ++i) {
        if (kHeaderBytes + kEntryBytes * (i + 1) > length) {
            return false;
        }
        const uint8_t* entry = file + kHeaderBytes + kEntryBytes * i;
        if (static_cast<uint64_t>(ReadU32(entry + 12)) + ReadU32(entry + 8) > length) {
            return false;
        }
    }
    return true;
}

uint32_t ImageOffset(const uint8_t* file, uint32_t i) { return ReadU32(file + kHeaderBytes + kEntryBytes * i + 12); }

uint32_t ImageCount(const uint8_t* file) { return ReadU16(file + 4); }

}  // namespace IconDirectory

}  // namespace tilora
