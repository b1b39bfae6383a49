#pragma once

#include <string>

#include "common/Platform.h"
#include "run/RunValues.h"
#include "settings/SettingsFile.h"

namespace tilora {

// Keeps a run's values in the settings file, only when that file already
// exists: a run never creates it. All its values (SettingTable) are one write, which
// either lands whole or leaves the file as it was.
class CSettingsRunStore : public CRunSettingsStore {
public:
    explicit CSettingsRunStore(std::string baseFolder = ExecutableFolder());
    explicit CSettingsRunStore(SettingsPlace place);  // the file chosen when the front end started

    void Store(const RunValues& values) override;
    // Why the existing file could not take the values (errno), 0 when it
    // did or when there was no file to keep them in.
    int WriteError() const { return m_writeError; }
    const std::string& Path() const { return m_settings.Place().file; }

private:
    CSettingsFile m_settings;
    int m_writeError = 0;
};

}  // namespace tilora
