/*
 * Keeps the program's options and the values of its last run as keys of one section in the
 * settings file. A place is set first, then CreateOrOpen or OpenExisting checks that the file can
 * be written; until one of them succeeds, reads give defaults and writes do nothing. Each read
 * loads the file afresh, and each write is one locked edit through CSectionFile, so no values are
 * held in memory between calls. The outcome of the last open or write stays in m_fault.
 */
#include "settings/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <utility>

#include "common/Platform.h"
#include "run/RunValues.h"

namespace tilora {

namespace {

// Without its braces, as ReadString and WriteKey put them on themselves; FindSection wants the
// whole line, so CreateOrOpen builds it.
constexpr char kSection[] = "SECT_MAIN";

// The fallback is what a read gives when the section or the key's line is not there.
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

// Apart from kIntKeys because a mode's line is added only for a value other than 0. The arrays in
// ReadModes, WriteModes and WriteRun follow this order.
constexpr IntKey kModeKeys[] = {
    {"KEY_ANYDEPTH", RunDefaults::kAnyDepth},
    {"KEY_SCALEDOWN", RunDefaults::kScaleDown},
};

constexpr char kFormatKey[] = "KEY_SHEETFORMAT";
constexpr char kBackgroundKey[] = "KEY_BACKGROUND";
constexpr char kBitmapFileKey[] = "KEY_BITMAPFILE";
constexpr char kLastDirectoryKey[] = "KEY_LASTDIRECTORY";
// tilora-cli's size list ("16,20,24") and header file.
constexpr char kIconSizesKey[] = "KEY_ICONSIZES";
constexpr char kHeaderFileKey[] = "KEY_HEADERFILE";
constexpr char kRcFileKey[] = "KEY_RCFILE";
constexpr char kCssFileKey[] = "KEY_CSSFILE";
constexpr char kAtlasFileKey[] = "KEY_ATLASFILE";

// Sizes 16, 20 and 24 give "16,20,24"; an empty list gives an empty text, by which WriteRun knows
// not to add the key.
std::string SizeListText(const std::vector<int32_t>& sizes) {
    std::string text;
    for (const int32_t size : sizes) {
        text += (text.empty() ? "" : ",") + std::to_string(size);
    }
    return text;
}

// The longest 32-bit value, "-2147483648", takes 11 characters and a NUL, so 16 are enough.
std::string Number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Taking the array by reference with its size makes a caller with too few or too many values fail
// to compile. A missing line goes in right before "<LIST>", behind those added earlier, so new
// lines end up in table order.
void PutOptions(CSectionText& text, const int (&values)[std::size(kIntKeys)]) {
    for (size_t i = 0; i < std::size(kIntKeys); ++i) {
        text.WriteKey(kSection, kIntKeys[i].key, Number(values[i]).c_str(), 1);
    }
}

// A mode set to 0 with no line of its own is not stored, which reads back as 0 only while its
// fallback in kModeKeys is 0.
void PutModes(CSectionText& text, const int (&values)[std::size(kModeKeys)]) {
    for (size_t i = 0; i < std::size(kModeKeys); ++i) {
        // Without create, WriteKey replaces a line that is there and adds none.
        text.WriteKey(kSection, kModeKeys[i].key, Number(values[i]).c_str(), values[i] != 0 ? 1 : 0);
    }
}

// Like the modes: a key is written only when it is there already or its
// value is not the default.
void PutSheetFormat(CSectionText& text, SheetFormat format, uint32_t background) {
    text.WriteKey(kSection, kFormatKey, SheetFormatName(format), format.IsDefault() ? 0 : 1);
    text.WriteKey(kSection, kBackgroundKey, ColourText(background).c_str(), background != kDefaultBackground ? 1 : 0);
}

// values must hold at least count pointers, in the order of keys; unlike in PutOptions, the
// compiler does not check this.
void GetInts(const CSectionText& text, const IntKey* keys, int* const* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        int stored = 0;
        *values[i] = text.ReadInt(kSection, keys[i].key, stored) ? stored : keys[i].fallback;
    }
}

// ReadString leaves value alone when the key is missing, so without the clearing the caller's old
// text would pass for a stored one. A missing key and an empty value look the same to the caller.
void GetString(const CSectionText& text, const char* key, std::string& value) {
    if (!text.ReadString(kSection, key, value)) {
        value.clear();
    }
}

}  // namespace

CSettingsFile::CSettingsFile() : CSettingsFile(ExecutableFolder()) {}

CSettingsFile::CSettingsFile(std::string baseFolder) : m_place(SettingsPlace::Beside(baseFolder)) {}

CSettingsFile::CSettingsFile(SettingsPlace place) : m_place(std::move(place)) {}

CSettingsFile::~CSettingsFile() = default;

// The new place counts as closed until it is opened: m_file still has the old path, and m_open
// being false keeps Load and Edit away from it.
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
        // Starts behind the separator that follows madeBelow, so madeBelow itself is never made.
        // With madeBelow "/home/u" and the folder "/home/u/.config/app", at starts at 8 and stops
        // at the separator at 15, making "/home/u/.config"; the call after the loop makes the last
        // folder.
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
    // No result is taken from here: if a folder could not be made, CreateEmpty fails in turn and
    // its error becomes the fault.
    MakeFolders();
    m_file.SetPath(m_place.file);
    // A file that exists already gives 0 as well, so both a new and an old file go on to the edit
    // below.
    if (const int error = m_file.CreateEmpty(); error != 0) {
        m_fault = {KindOfPath(m_place.file), error};
        return 0;
    }
    const std::string sectionLine = std::string(1, settings_text::kSectionOpen) + kSection + settings_text::kSectionClose;
    // WriteKey writes nothing without the section, so an empty file must get it before any value
    // can be stored. Where the section is there, the text stays the same and the file is not
    // rewritten, but the edit still shows whether it can be opened.
    m_fault = m_file.Edit([&](CSectionText& text) {
        if (text.FindSection(sectionLine) == CSectionText::kNotFound) {
            text.AppendSection(sectionLine);
        }
    });
    m_open = !m_fault.Failed();
    return m_open ? 1 : 0;
}

// Makes neither the file nor the section. In a file without the section the open can succeed, yet
// reads give defaults and writes change nothing.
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

// A closed file, or one that cannot be read now, gives an empty text, in which no key is found, so
// callers fall back to their defaults. A failed read is not noted in m_fault.
CSectionText CSettingsFile::Load() const {
    CSectionText text;
    if (m_open) {
        m_file.Load(text);
    }
    return text;
}

// A failed write leaves m_open set, so the next one tries again and replaces the fault with its
// own outcome.
void CSettingsFile::Edit(const std::function<void(CSectionText&)>& edit) {
    if (m_open) {
        m_fault = m_file.Edit(edit);
    }
}

void CSettingsFile::ReadOptions(int& iconSize, int& iconGap, int& iconsPerRow, int& reportAdded, int& reportFailed,
                                int& subFolders) {
    // Same order as kIntKeys, and as many entries, since GetInts pairs them by index.
    int* const values[] = {&iconSize, &iconGap, &iconsPerRow, &reportAdded, &reportFailed, &subFolders};
    GetInts(Load(), kIntKeys, values, std::size(kIntKeys));
}

void CSettingsFile::WriteOptions(int iconSize, int iconGap, int iconsPerRow, int reportAdded, int reportFailed,
                                 int subFolders) {
    const int values[] = {iconSize, iconGap, iconsPerRow, reportAdded, reportFailed, subFolders};
    Edit([&](CSectionText& text) { PutOptions(text, values); });
}

void CSettingsFile::ReadModes(int& anyDepth, int& scaleDown) {
    int* const values[] = {&anyDepth, &scaleDown};
    GetInts(Load(), kModeKeys, values, std::size(kModeKeys));
}

void CSettingsFile::WriteModes(int anyDepth, int scaleDown) {
    const int values[] = {anyDepth, scaleDown};
    Edit([&](CSectionText& text) { PutModes(text, values); });
}

void CSettingsFile::ReadSheetFormat(SheetFormat& format, uint32_t& background) {
    // Loaded once for both keys, so the format and the background come from the same state of the
    // file even if another program writes in between.
    const CSectionText text = Load();
    std::string stored;
    // The defaults go in first, so a key that is missing leaves its value at the default.
    format = SheetFormat();
    background = kDefaultBackground;
    if (text.ReadString(kSection, kFormatKey, stored)) {
        ParseSheetFormat(stored, format);
    }
    if (text.ReadString(kSection, kBackgroundKey, stored)) {
        ParseColour(stored, background);
    }
}

void CSettingsFile::WriteSheetFormat(SheetFormat format, uint32_t background) {
    Edit([&](CSectionText& text) { PutSheetFormat(text, format, background); });
}

void CSettingsFile::ReadBitmapFile(std::string& text) { GetString(Load(), kBitmapFileKey, text); }

void CSettingsFile::ReadLastDirectory(std::string& text) { GetString(Load(), kLastDirectoryKey, text); }

void CSettingsFile::ReadSizeListAndHeader(std::string& sizes, std::string& headerFile) {
    const CSectionText text = Load();
    GetString(text, kIconSizesKey, sizes);
    GetString(text, kHeaderFileKey, headerFile);
}

void CSettingsFile::ReadMapFiles(std::string& rcFile, std::string& cssFile, std::string& atlasFile) {
    const CSectionText text = Load();
    GetString(text, kRcFileKey, rcFile);
    GetString(text, kCssFileKey, cssFile);
    GetString(text, kAtlasFileKey, atlasFile);
}

// The line is added even for an empty text. A text that holds a CR, or would make the line longer
// than kLongestLine, is not written: the key keeps its old value, and m_fault shows no failure for
// it.
void CSettingsFile::WriteBitmapFile(const std::string& text) {
    Edit([&](CSectionText& section) { section.WriteKey(kSection, kBitmapFileKey, text.c_str(), 1); });
}

void CSettingsFile::WriteLastDirectory(const std::string& text) {
    Edit([&](CSectionText& section) { section.WriteKey(kSection, kLastDirectoryKey, text.c_str(), 1); });
}

// Everything goes into a single edit, so the file is replaced once and two programs finishing a
// run together cannot leave a mix of both runs' values.
void CSettingsFile::WriteRun(const RunValues& values) {
    const int options[] = {values.iconSize,    values.iconGap,      values.iconsPerRow,
                           values.reportAdded, values.reportFailed, values.subFolders};
    const int modes[] = {values.anyDepth, values.scaleDown};
    Edit([&](CSectionText& text) {
        PutOptions(text, options);
        text.WriteKey(kSection, kBitmapFileKey, values.bitmapFile.c_str(), 1);
        text.WriteKey(kSection, kLastDirectoryKey, values.folder.c_str(), 1);
        // Last, so a file that gains them keeps its other lines in today's order.
        PutModes(text, modes);
        PutSheetFormat(text, values.format, values.background);
        // Like the modes: added only when set, so a file whose runs never
        // had them stays as it was; emptied when a run goes without.
        const std::string sizes = SizeListText(values.iconSizes);
        // An empty list turns a line that is there into the bare tag "[KEY_ICONSIZES]", which
        // GetString reads as empty, just as if the line were missing. The four file names below go
        // by the same rule.
        text.WriteKey(kSection, kIconSizesKey, sizes.c_str(), sizes.empty() ? 0 : 1);
        text.WriteKey(kSection, kHeaderFileKey, values.headerFile.c_str(), values.headerFile.empty() ? 0 : 1);
        text.WriteKey(kSection, kRcFileKey, values.rcFile.c_str(), values.rcFile.empty() ? 0 : 1);
        text.WriteKey(kSection, kCssFileKey, values.cssFile.c_str(), values.cssFile.empty() ? 0 : 1);
        text.WriteKey(kSection, kAtlasFileKey, values.atlasFile.c_str(), values.atlasFile.empty() ? 0 : 1);
    });
}

}  // namespace tilora
