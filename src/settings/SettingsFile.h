#pragma once

#include <string>

#include "run/RunValues.h"
#include "settings/SectionFile.h"
#include "settings/SettingsPlace.h"

namespace tilora {

// The application's ten settings in the section {SECT_MAIN} of the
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

    void ReadOptions(int& iconSize, int& iconGap, int& iconsPerRow, int& reportAdded, int& reportFailed,
                     int& subFolders);
    void WriteOptions(int iconSize, int iconGap, int iconsPerRow, int reportAdded, int reportFailed, int subFolders);
    // The two image modes (0/1), each 0 when absent. A mode is written only
    // when its key is in the file already or it is on, so a file whose user
    // never turned one on stays as it was.
    void ReadModes(int& anyDepth, int& scaleDown);
    void WriteModes(int anyDepth, int scaleDown);
    // The sheet's format and a bmp24 sheet's background (bmp4 and white when
    // absent or not readable), written as the modes are: only when the key is
    // there already or the value is not the default.
    void ReadSheetFormat(SheetFormat& format, uint32_t& background);
    void WriteSheetFormat(SheetFormat format, uint32_t background);
    void ReadBitmapFile(std::string& text);
    void ReadLastDirectory(std::string& text);
    // tilora-cli's size list and header file, each empty when absent.
    void ReadSizeListAndHeader(std::string& sizes, std::string& headerFile);
    // The maps beside the sheets tilora-cli wrote (--rc, --css, --atlas); empty when none.
    void ReadMapFiles(std::string& rcFile, std::string& cssFile, std::string& atlasFile);
    void WriteBitmapFile(const std::string& text);
    void WriteLastDirectory(const std::string& text);
    // A run's values in one write: the options, the two paths, the modes, the
    // format; then the size list and the header file, added only when set.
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
