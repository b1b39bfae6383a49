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
}

}  // namespace tilora
