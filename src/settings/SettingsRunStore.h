#pragma once

#include <string>

#include "common/Platform.h"
#include "run/RunValues.h"
#include "settings/SettingsFile.h"

namespace tilora {

// Keeps a run's values in the settings file, only when that file already
// exists: a run never creates it. The file stays open until the store goes.
class CSettingsRunStore : public CRunSettingsStore {
public:
    explicit CSettingsRunStore(std::string baseFolder = ExecutableFolder());
    explicit CSettingsRunStore(SettingsPlace place);  // the file chosen when the front end started

    void Store(const RunValues& values) override;

private:
    CSettingsFile m_settings;
};

}  // namespace tilora
