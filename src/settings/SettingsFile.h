#pragma once

#include <string>

#include "settings/SectionFile.h"
#include "settings/SettingsPlace.h"

namespace tilora {

// The application's ten settings in the section {SECT_MAIN} of the
// settings file (Setting/tilora.txt beside the executable unless a place is
// given). The file is open only while the object lives.
class CSettingsFile {
public:
    CSettingsFile();                                // the settings folder lies beside the executable
    explicit CSettingsFile(std::string baseFolder); // the folder that holds "Setting"
    explicit CSettingsFile(SettingsPlace place);
    virtual ~CSettingsFile();

    // Closes the file and moves to another place.
    void SetPlace(SettingsPlace place);
    const SettingsPlace& Place() const { return m_place; }

    // Opens the file, creating its folders (as the place's kind says), the
    // file and the section as needed; 1 when the file is open.
    int CreateOrOpen();
    // Opens the file only when it exists; adds nothing.
    int OpenExisting();

    void ReadOptions(int& iconSize, int& iconGap, int& iconsPerRow, int& reportAdded, int& reportFailed,
                     int& subFolders);
    void WriteOptions(int iconSize, int iconGap, int iconsPerRow, int reportAdded, int reportFailed, int subFolders);
    // The two image modes (0/1), each 0 when absent. A mode is written only
    // when its key is in the file already or it is on, so a file whose user
    // never turned one on stays as it was.
    void ReadModes(int& anyDepth, int& scaleDown);
    void WriteModes(int anyDepth, int scaleDown);
    void ReadBitmapFile(std::string& text);
    void ReadLastDirectory(std::string& text);
    void WriteBitmapFile(const std::string& text);
    void WriteLastDirectory(const std::string& text);

    std::string SettingsFolder() const;  // the folder of the file: baseFolder + "/Setting" beside the program
    std::string SettingsPath() const;    // the file: baseFolder + "/Setting/tilora.txt" beside the program

    CSectionFile m_sections;

private:
    bool Usable() const;
    void MakeFolders() const;

    SettingsPlace m_place;
};

}  // namespace tilora
