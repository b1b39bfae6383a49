#pragma once

#include <string>

#include "settings/SectionFile.h"

namespace tilora {

// The application's eight settings in the section {SECT_MAIN} of
// Setting/tilora.txt beside the executable. The file is open only while the
// object lives.
class CSettingsFile {
public:
    CSettingsFile();                                // the settings folder lies beside the executable
    explicit CSettingsFile(std::string baseFolder); // the folder that holds "Setting"
    virtual ~CSettingsFile();

    // Opens the file, creating the folder, the file and the section as needed;
    // 1 when the file is open.
    int CreateOrOpen();
    // Opens the file only when it exists; adds nothing.
    int OpenExisting();

    void ReadOptions(int& iconSize, int& iconGap, int& iconsPerRow, int& reportAdded, int& reportFailed,
                     int& subFolders);
    void WriteOptions(int iconSize, int iconGap, int iconsPerRow, int reportAdded, int reportFailed, int subFolders);
    void ReadBitmapFile(std::string& text);
    void ReadLastDirectory(std::string& text);
    void WriteBitmapFile(const std::string& text);
    void WriteLastDirectory(const std::string& text);

    std::string SettingsFolder() const;  // baseFolder + "/Setting"
    std::string SettingsPath() const;    // baseFolder + "/Setting/tilora.txt"

    CSectionFile m_sections;

private:
    std::string m_baseFolder;
};

}  // namespace tilora
