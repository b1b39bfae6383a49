/*
 * Keeps the catalogue in lower-cased name order by finding a record's place before it goes in, so
 * no later sort is needed. InsertFile takes the index from FindInsertIndex, whose bisection relies
 * on the records already present being sorted. The list owns its records: InsertFile makes them
 * with new and DeleteAll, which the destructor also runs, frees them.
 */
#include "catalogue/IconFileList.h"

#include <cstring>

#include "common/Platform.h"

namespace tilora {

namespace {
// Byte order, each byte unsigned: strcmp's order.
int Compare(const CIconFileInfo* record, const char* name) { return std::strcmp(record->m_fileName.Text(), name); }
}  // namespace

CIconFileList::~CIconFileList() { DeleteAll(); }

void CIconFileList::InsertFile(const std::string& path, const std::string& name, uint8_t source) {
    const std::string lower = LowerCase(name);
    const int index = FindInsertIndex(0, GetSize() - 1, lower.c_str());
    auto* record = new CIconFileInfo;
    InsertAt(index, record);
    record->m_fileName.Assign(lower);
    record->m_filePath.Assign(path);
    record->m_source = source;
}

int CIconFileList::FindInsertIndex(int low, int high, const char* name) const {
    if (low > high) {
        return low;
    }
    for (;;) {
        if (Compare(GetAt(low), name) >= 0) {
            return low;
        }
        if (high == low) {
            return low + 1;
        }
        if (Compare(GetAt(high), name) <= 0) {
            return high + 1;
        }
        if (high == low + 1) {
            return high;
        }
        const int mid = low + (high - low) / 2;
        const int atMid = Compare(GetAt(mid), name);
        if (atMid == 0) {
            return mid;
        }
        // Both ends are already ruled out, so they are dropped along with mid: with low 0, high 2
        // and a name below record 1, the range becomes 1 to 0 and the answer is 1.
        if (atMid > 0) {
            low = low + 1;
            high = mid - 1;
        } else {
            low = mid + 1;
            high = high - 1;
        }
        if (low > high) {
            return low;
        }
    }
}

void CIconFileList::DeleteAll() {
    for (int i = 0; i < GetSize(); ++i) {
        delete GetAt(i);
    }
    SetSize(0);
}

}  // namespace tilora
