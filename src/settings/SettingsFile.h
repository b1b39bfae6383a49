#pragma once

#include <string>

#include "run/RunValues.h"
#include "settings/SectionFile.h"
#include "settings/SettingsTable.h"
#include "settings/SettingsPlace.h"

namespace tilora {

// The application's settings (SettingTable) in the section {SECT_MAIN} of the
// settings file (Setting/tilora.txt beside the executable unless a place is
// given). Every read sees the file as it is then; every write (a group of
// keys) is one locked transaction that leaves the file whole, either as it
// was or with the group written (CSectionFile).
class CSettingsFile {
public:
    CSettingsFile();                                // the settings folder lies beside the executable
    explicit CSettingsFile(std::string baseFolder); // the folder that holds "Setting"
    explicit CSettingsFile(SettingsPlace place);
    virtual ~CSettingsFile();

    // Moves to another place, which is not open until opened.
    void SetPlace(SettingsPlace place);
    const SettingsPlace& Place() const { return m_place; }

    // Opens the file, creating its folders (as the place's kind says), the
    // file and the section as needed; 1 when the file is open. Only a regular
    // file that can be written is opened; Fault() says why another was not.
    int CreateOrOpen();
    // Opens the file only when it exists; adds nothing.
    int OpenExisting();
    // Why the last open or write failed; nothing failed when !Failed().
    const FileFault& Fault() const { return m_fault; }

    // Every setting as the file holds it, the default for each key that is
    // not there (SettingTable says which, and how each value reads).
    CSettingTexts Read() const;
    // One setting's line, written as a run writes it.
    void Write(Setting setting, const std::string& text);
    // A run's values in one write, every setting in the table's order, each
    // line added only when the table says so.
    void WriteRun(const RunValues& values);

    std::string SettingsFolder() const;  // the folder of the file: baseFolder + "/Setting" beside the program
    std::string SettingsPath() const;    // the file: baseFolder + "/Setting/tilora.txt" beside the program

private:
    bool Usable() const;
    void MakeFolders() const;
    // The file's text now; empty when no file is open or it cannot be read.
    CSectionText Load() const;
    // One write of a group of keys; nothing when no file is open.
    void Edit(const std::function<void(CSectionText&)>& edit);

    SettingsPlace m_place;
    CSectionFile m_file;
    bool m_open = false;
    FileFault m_fault;
};

}  // namespace tilora
