#include "settings/SettingsFile.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "common/Platform.h"
#include "run/RunValues.h"

namespace tilora {

namespace {

constexpr char kSection[] = "SECT_MAIN";

struct IntKey {
    const char* key;
    int fallback;
};

// In the order the values are read and written.
constexpr IntKey kIntKeys[] = {
    {"KEY_ICONSIZE", RunDefaults::kIconSize},      {"KEY_ICONGAP", RunDefaults::kIconGap},
    {"KEY_ICONPERROW", RunDefaults::kIconsPerRow}, {"KEY_CHECKSUC", RunDefaults::kReportAdded},
    {"KEY_CHECKERR", RunDefaults::kReportFailed},  {"KEY_CHECKSUBFOLD", RunDefaults::kSubFolders},
};

constexpr IntKey kModeKeys[] = {
    {"KEY_ANYDEPTH", RunDefaults::kAnyDepth},
    {"KEY_SCALEDOWN", RunDefaults::kScaleDown},
};

constexpr char kBitmapFileKey[] = "KEY_BITMAPFILE";
constexpr char kLastDirectoryKey[] = "KEY_LASTDIRECTORY";

}  // namespace

CSettingsFile::CSettingsFile() : CSettingsFile(ExecutableFolder()) {}

CSettingsFile::CSettingsFile(std::string baseFolder) : m_place(SettingsPlace::Beside(baseFolder)) {}

CSettingsFile::CSettingsFile(SettingsPlace place) : m_place(std::move(place)) {}

CSettingsFile::~CSettingsFile() { m_sections.File().Close(); }

void CSettingsFile::SetPlace(SettingsPlace place) {
    m_sections.File().Close();
    m_place = std::move(place);
}

std::string CSettingsFile::SettingsFolder() const { return FolderOfPath(m_place.file); }

std::string CSettingsFile::SettingsPath() const { return m_place.file; }

bool CSettingsFile::Usable() const {
    // Without the executable's folder the paths would point at the root
    // folder; no settings then, rather than a folder there.
    return !m_place.file.empty() &&
           !(m_place.kind == SettingsPlace::Kind::BesideProgram && m_place.ProgramFolder().empty());
}

void CSettingsFile::MakeFolders() const {
    switch (m_place.kind) {
    case SettingsPlace::Kind::BesideProgram:
        MakeFolder(SettingsFolder(), false);  // an existing folder is fine
        break;
    case SettingsPlace::Kind::UserConfig: {
        // Each missing folder on the way, private to the user; folders that
        // exist keep their modes.
        const std::string folder = SettingsFolder();
        for (size_t at = m_place.madeBelow.size() + 1; at < folder.size(); ++at) {
            if (IsPathSeparator(folder[at])) {
                MakeFolder(folder.substr(0, at), true);
            }
        }
        MakeFolder(folder, true);
        break;
    }
    case SettingsPlace::Kind::Given:
        break;  // the user named the file; its folder is theirs to make
    }
}

int CSettingsFile::CreateOrOpen() {
    if (!Usable()) {
        return 0;
    }
    MakeFolders();
    const std::string& path = m_place.file;
    CTextFile& file = m_sections.File();
    if (!file.Open(path.c_str(), Disposition::OpenExisting, true) &&
        !file.Open(path.c_str(), Disposition::CreateNew, true)) {
        return 0;
    }
    char sectionLine[CSectionFile::kLineBuffer];
    std::snprintf(sectionLine, sizeof sectionLine, "%c%s%c", settings_text::kSectionOpen, kSection,
                  settings_text::kSectionClose);
    if (!m_sections.FindSection(sectionLine)) {
        // Two empty lines first also end a last line that had no line end.
        file.Seek(0, SeekFrom::End);
        using namespace settings_text;
        file.Write(kLineEnd, kLineEndBytes);
        file.Write(kLineEnd, kLineEndBytes);
        file.Write(sectionLine, static_cast<int>(std::strlen(sectionLine)));
        file.Write(kLineEnd, kLineEndBytes);
        m_sections.WriteLine(kKeyMarker);
        m_sections.WriteLine(kListMarker);
    }
    return 1;
}

int CSettingsFile::OpenExisting() {
    if (!Usable()) {
        return 0;
    }
    return m_sections.File().Open(m_place.file.c_str(), Disposition::OpenExisting, true);
}

void CSettingsFile::ReadOptions(int& iconSize, int& iconGap, int& iconsPerRow, int& reportAdded, int& reportFailed,
                                int& subFolders) {
    int* const values[] = {&iconSize, &iconGap, &iconsPerRow, &reportAdded, &reportFailed, &subFolders};
    for (size_t i = 0; i < std::size(kIntKeys); ++i) {
        int stored = 0;
        *values[i] = m_sections.ReadInt(kSection, kIntKeys[i].key, stored) ? stored : kIntKeys[i].fallback;
    }
}

void CSettingsFile::WriteOptions(int iconSize, int iconGap, int iconsPerRow, int reportAdded, int reportFailed,
                                 int subFolders) {
    const int values[] = {iconSize, iconGap, iconsPerRow, reportAdded, reportFailed, subFolders};
    for (size_t i = 0; i < std::size(kIntKeys); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", values[i]);
        m_sections.WriteKey(kSection, kIntKeys[i].key, text, 1);
    }
}

void CSettingsFile::ReadModes(int& anyDepth, int& scaleDown) {
    int* const values[] = {&anyDepth, &scaleDown};
    for (size_t i = 0; i < std::size(kModeKeys); ++i) {
        int stored = 0;
        *values[i] = m_sections.ReadInt(kSection, kModeKeys[i].key, stored) ? stored : kModeKeys[i].fallback;
    }
}

void CSettingsFile::WriteModes(int anyDepth, int scaleDown) {
    const int values[] = {anyDepth, scaleDown};
    for (size_t i = 0; i < std::size(kModeKeys); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", values[i]);
        // Without create, WriteKey replaces a line that is there and adds none.
        m_sections.WriteKey(kSection, kModeKeys[i].key, text, values[i] != 0 ? 1 : 0);
    }
}

void CSettingsFile::ReadBitmapFile(std::string& text) {
    if (!m_sections.ReadString(kSection, kBitmapFileKey, text)) {
        text.clear();
    }
}

void CSettingsFile::ReadLastDirectory(std::string& text) {
    if (!m_sections.ReadString(kSection, kLastDirectoryKey, text)) {
        text.clear();
    }
}

void CSettingsFile::WriteBitmapFile(const std::string& text) {
    m_sections.WriteKey(kSection, kBitmapFileKey, text.c_str(), 1);
}

void CSettingsFile::WriteLastDirectory(const std::string& text) {
    m_sections.WriteKey(kSection, kLastDirectoryKey, text.c_str(), 1);
}

}  // namespace tilora
