#include "settings/SettingsRunStore.h"

#include <utility>

namespace tilora {

CSettingsRunStore::CSettingsRunStore(std::string baseFolder) : m_settings(std::move(baseFolder)) {}

CSettingsRunStore::CSettingsRunStore(SettingsPlace place, bool makeFile)
    : m_settings(std::move(place)), m_makeFile(makeFile) {}

void CSettingsRunStore::Store(const RunValues& values) {
    m_writeError = 0;
    if (m_makeFile && !m_settings.CreateOrOpen()) {
        m_writeError = m_settings.Fault().error;
        return;
    }
    if (!m_makeFile && !m_settings.OpenExisting()) {
        return;
    }
    m_settings.WriteRun(values);
    // A file that is there and ours but could not take the values is worth a
    // word; one that is gone or no file was never going to.
    if (m_settings.Fault().kind == FileKind::Regular) {
        m_writeError = m_settings.Fault().error;
    }
}

}  // namespace tilora
