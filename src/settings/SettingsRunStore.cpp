#include "settings/SettingsRunStore.h"

#include <utility>

namespace tilora {

CSettingsRunStore::CSettingsRunStore(std::string baseFolder) : m_settings(std::move(baseFolder)) {}

CSettingsRunStore::CSettingsRunStore(SettingsPlace place) : m_settings(std::move(place)) {}

void CSettingsRunStore::Store(const RunValues& values) {
    if (!m_settings.OpenExisting()) {
        return;
    }
    m_settings.WriteOptions(values.iconSize, values.iconGap, values.iconsPerRow, values.reportAdded,
                            values.reportFailed, values.subFolders);
    m_settings.WriteBitmapFile(values.bitmapFile);
    m_settings.WriteLastDirectory(values.folder);
    // Last, so a file that gains them keeps its other lines in today's order.
    m_settings.WriteModes(values.anyDepth, values.scaleDown);
}

}  // namespace tilora
