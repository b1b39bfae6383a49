#pragma once

#include <string>

#include "common/Platform.h"
#include "run/RunValues.h"
#include "settings/SettingsFile.h"

namespace tilora {

// Keeps a run's values in the settings file, only when that file already
// exists: a run never creates it, unless told to make it as a start does
// (tilora-cli, which only looks at the file when it starts, so that nothing
// is written before the run has checked its outputs). All its values
// (SettingTable) are one write, which either lands whole or leaves the file
// as it was.
class CSettingsRunStore : public CRunSettingsStore {
public:
    explicit CSettingsRunStore(std::string baseFolder = ExecutableFolder());
    // place: the file chosen when the front end started.
    explicit CSettingsRunStore(SettingsPlace place, bool makeFile = false);

    void Store(const RunValues& values) override;
    std::string File() const override { return m_settings.Place().file; }
    // Why the existing file could not take the values (errno), 0 when it
    // did or when there was no file to keep them in.
    int WriteError() const { return m_writeError; }
    const std::string& Path() const { return m_settings.Place().file; }

private:
    CSettingsFile m_settings;
    bool m_makeFile = false;
    int m_writeError = 0;
};

}  // namespace tilora
