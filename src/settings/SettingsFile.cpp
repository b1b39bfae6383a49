#include "settings/SettingsFile.h"

#include <cerrno>
#include <utility>

#include "common/Platform.h"
#include "run/RunValues.h"

namespace tilora {

namespace {

constexpr char kSection[] = "SECT_MAIN";

// One line as a run writes it: replaced where it stands, or added when the
// table says so.
void PutSetting(CSectionText& text, const SettingRow& row, const std::string& value) {
    const bool add = row.kept == Kept::Always || value != row.fallback;
    // Without create, WriteKey replaces a line that is there and adds none.
    text.WriteKey(kSection, row.key, value.c_str(), add ? 1 : 0);
}

}  // namespace

CSettingsFile::CSettingsFile() : CSettingsFile(ExecutableFolder()) {}

CSettingsFile::CSettingsFile(std::string baseFolder) : m_place(SettingsPlace::Beside(baseFolder)) {}

CSettingsFile::CSettingsFile(SettingsPlace place) : m_place(std::move(place)) {}

CSettingsFile::~CSettingsFile() = default;

void CSettingsFile::SetPlace(SettingsPlace place) {
    m_place = std::move(place);
    m_open = false;
    m_fault = FileFault();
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
    m_open = false;
    m_fault = FileFault();
    if (!Usable()) {
        m_fault = {FileKind::Missing, ENOENT};
        return 0;
    }
    MakeFolders();
    m_file.SetPath(m_place.file);
    if (const int error = m_file.CreateEmpty(); error != 0) {
        m_fault = {KindOfPath(m_place.file), error};
        return 0;
    }
    const std::string sectionLine = std::string(1, settings_text::kSectionOpen) + kSection + settings_text::kSectionClose;
    m_fault = m_file.Edit([&](CSectionText& text) {
        if (text.FindSection(sectionLine) == CSectionText::kNotFound) {
            text.AppendSection(sectionLine);
        }
    });
    m_open = !m_fault.Failed();
    return m_open ? 1 : 0;
}

int CSettingsFile::OpenExisting() {
    m_open = false;
    m_fault = FileFault();
    if (!Usable()) {
        m_fault = {FileKind::Missing, ENOENT};
        return 0;
    }
    m_file.SetPath(m_place.file);
    // Only a file this program could write counts as open.
    m_fault = m_file.Edit([](CSectionText&) {});
    m_open = !m_fault.Failed();
    return m_open ? 1 : 0;
}

CSectionText CSettingsFile::Load() const {
    CSectionText text;
    if (m_open) {
        m_file.Load(text);
    }
    return text;
}

void CSettingsFile::Edit(const std::function<void(CSectionText&)>& edit) {
    if (m_open) {
        m_fault = m_file.Edit(edit);
    }
}

CSettingTexts CSettingsFile::Read() const {
    const CSectionText text = Load();
    CSettingTexts texts;
    for (const SettingRow& row : SettingTable()) {
        std::string stored;
        if (text.ReadString(kSection, row.key, stored)) {
            texts[row.setting] = StoredSettingText(row, stored);
        }
    }
    return texts;
}

void CSettingsFile::Write(Setting setting, const std::string& value) {
    Edit([&](CSectionText& text) { PutSetting(text, RowOf(setting), value); });
}

void CSettingsFile::WriteRun(const RunValues& values) {
    Edit([&](CSectionText& text) {
        for (const SettingRow& row : SettingTable()) {
            PutSetting(text, row, SettingText(row, values));
        }
    });
}

}  // namespace tilora
