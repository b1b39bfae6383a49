// The one table of settings: what a run writes from it, what a start reads
// back through it, and that no two rows share a name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "common/ParseInt.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRunStore.h"
#include "settings/SettingsTable.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

const std::string kFresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

// A value for the row other than its default, of whatever type the row
// holds; the round trip checks that each one really differs.
void SetOtherThanDefault(const SettingRow& row, RunValues& values) {
    const std::string fallback = row.fallback;
    if (const auto* number = std::get_if<int32_t RunValues::*>(&row.member)) {
        values.**number = row.isSwitch ? (fallback == "0" ? 1 : 0) : ParseInt(fallback.c_str()) * 2 + 1;
    } else if (const auto* text = std::get_if<std::string RunValues::*>(&row.member)) {
        values.**text = "/kept/" + std::string(row.key);
    } else if (const auto* format = std::get_if<SheetFormat RunValues::*>(&row.member)) {
        for (size_t i = 0; i < SheetFormat::Count() && fallback == SheetFormatName(values.**format); ++i) {
            values.**format = SheetFormat::At(i);
        }
    } else if (const auto* colour = std::get_if<uint32_t RunValues::*>(&row.member)) {
        values.**colour = fallback == "102030" ? 0x405060 : 0x102030;
    } else if (const auto* list = std::get_if<std::vector<int32_t> RunValues::*>(&row.member)) {
        values.**list = {16, 20, 24};
    } else if (const auto* sources = std::get_if<SourceSet RunValues::*>(&row.member)) {
        SourceSet::Parse(fallback == "ico,svg" ? "png" : "ico,svg", values.**sources);
    }
}

// A run whose every value, row by row of the table, differs from its default.
RunValues EveryValueSet() {
    RunValues values;
    for (const SettingRow& row : SettingTable()) {
        SetOtherThanDefault(row, values);
    }
    return values;
}

class SettingsTable : public ::testing::Test {
protected:
    std::string Path() const { return m_dir / "Setting/tilora.txt"; }
    void StartDialog() const {
        CSettingsFile settings(m_dir.Path());
        ASSERT_EQ(settings.CreateOrOpen(), 1);
    }
    void Store(const RunValues& values) const {
        CSettingsRunStore store(m_dir.Path());
        store.Store(values);
    }
    CSettingTexts Read() const {
        CSettingsFile settings(m_dir.Path());
        EXPECT_EQ(settings.OpenExisting(), 1);
        return settings.Read();
    }

    TempDir m_dir;
};

}  // namespace

TEST_F(SettingsTable, ARunWritesEveryRowInTheTablesOrderAndAStartReadsThemBack) {
    const RunValues set = EveryValueSet();
    for (const SettingRow& row : SettingTable()) {
        EXPECT_NE(SettingText(row, set), row.fallback) << row.key;
    }
    StartDialog();
    Store(set);
    EXPECT_EQ(ReadText(Path()),
              "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n"
              "[KEY_ICONSIZE]65\r\n[KEY_ICONGAP]17\r\n[KEY_ICONPERROW]33\r\n"
              "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]0\r\n"
              "[KEY_BITMAPFILE]/kept/KEY_BITMAPFILE\r\n[KEY_LASTDIRECTORY]/kept/KEY_LASTDIRECTORY\r\n"
              "[KEY_ANYDEPTH]1\r\n[KEY_SCALEDOWN]1\r\n[KEY_SHEETFORMAT]bmp24\r\n[KEY_BACKGROUND]102030\r\n"
              "[KEY_ICONSIZES]16,20,24\r\n[KEY_HEADERFILE]/kept/KEY_HEADERFILE\r\n"
              "[KEY_RCFILE]/kept/KEY_RCFILE\r\n[KEY_CSSFILE]/kept/KEY_CSSFILE\r\n"
              "[KEY_ATLASFILE]/kept/KEY_ATLASFILE\r\n[KEY_SOURCES]ico,svg\r\n[KEY_SVGCOLOUR]102030\r\n"
              "<LIST>\r\n");
    const CSettingTexts read = Read();
    for (const SettingRow& row : SettingTable()) {
        EXPECT_EQ(read[row.setting], SettingText(row, set)) << row.key;
    }

    // Back to the defaults: the lines stay where they are and take them.
    Store({32, 8, 16, 0, 1, 1, 0, 0, "/kept/KEY_BITMAPFILE", "/kept/KEY_LASTDIRECTORY"});
    const CSettingTexts again = Read();
    for (const SettingRow& row : SettingTable()) {
        if (row.control != RunField::BitmapFile && row.control != RunField::Folder) {
            EXPECT_EQ(again[row.setting], row.fallback) << row.key;
        }
    }
}

TEST_F(SettingsTable, TheLaterKeysWaitUntilTheirValueIsNotTheDefault) {
    // A run with no value of its own beyond the dialog's settings adds only
    // their lines: a file whose user never set the others gains none for them.
    for (const SettingRow& row : SettingTable()) {
        if (row.kept == Kept::OnceNotDefault) {
            EXPECT_EQ(SettingText(row, RunValues {}), row.fallback) << row.key;
        }
    }
    StartDialog();
    Store({32, 8, 16, 0, 1, 1, 0, 0, "s.bmp", "/icons"});
    const std::string eight = ReadText(Path());
    for (const SettingRow& row : SettingTable()) {
        EXPECT_EQ(eight.find(row.key) != std::string::npos, row.kept == Kept::Always) << row.key;
    }
}

TEST_F(SettingsTable, StoredTextsReadAsTheDialogReadsThem) {
    struct Case {
        const char* line;
        Setting setting;
        const char* read;
    };
    const Case cases[] = {
        {"[KEY_ICONSIZE] 0048abc", Setting::IconSize, "48"},
        {"[KEY_ICONGAP]", Setting::IconGap, "0"},
        {"[KEY_CHECKSUC]2 boxes", Setting::ReportAdded, "2"},
        {"[KEY_SHEETFORMAT]png", Setting::SheetFormat, "png"},
        {"[KEY_SHEETFORMAT]bmp8", Setting::SheetFormat, "bmp4"},
        {"[KEY_BACKGROUND]a0b0c0", Setting::Background, "A0B0C0"},
        {"[KEY_BACKGROUND]white", Setting::Background, "FFFFFF"},
        {"[KEY_ICONSIZES]16, 24,x", Setting::IconSizes, "16, 24,x"},
        {"[KEY_LASTDIRECTORY] /icons ", Setting::Folder, " /icons "},
        {"[KEY_SOURCES]svg,ico", Setting::Sources, "ico,svg"},
        {"[KEY_SOURCES]gif", Setting::Sources, "ico"},
        {"[KEY_SVGCOLOUR]202020", Setting::SvgColour, "202020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_dir.Write("Setting/tilora.txt", "{SECT_MAIN}\r\n<KEY>\r\n" + std::string(c.line) + "\r\n<LIST>\r\n");
        const CSettingTexts read = Read();
        for (const SettingRow& row : SettingTable()) {
            EXPECT_EQ(read[row.setting], row.setting == c.setting ? c.read : row.fallback) << row.key;
        }
    }
}

TEST(SettingRows, NoTwoRowsShareAName) {
    std::set<std::string> keys, options, jsonKeys;
    std::set<RunField> controls;
    for (const SettingRow& row : SettingTable()) {
        EXPECT_EQ(&RowOf(row.setting), &row);
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_TRUE(options.insert(row.option).second) << row.option;
        if (row.jsonKey != nullptr) {
            EXPECT_TRUE(jsonKeys.insert(row.jsonKey).second) << row.jsonKey;
        }
        if (row.control) {
            EXPECT_TRUE(controls.insert(*row.control).second) << row.key;
        }
        // A switch is on or off, and its default one of the two.
        if (row.isSwitch) {
            EXPECT_TRUE(std::string(row.fallback) == "0" || std::string(row.fallback) == "1") << row.key;
        }
    }
}

// The JSON report names each setting by its row: every row with a JSON key
// has one place in the report, and a row without one none.
TEST(SettingRows, TheJsonReportPlacesEachRowWithAJsonKeyOnce) {
    std::set<Setting> placed;
    for (const JsonField& field : JsonFields()) {
        EXPECT_NE(RowOf(field.setting).jsonKey, nullptr) << RowOf(field.setting).key;
        EXPECT_TRUE(placed.insert(field.setting).second) << RowOf(field.setting).key;
    }
    for (const SettingRow& row : SettingTable()) {
        EXPECT_EQ(placed.count(row.setting), row.jsonKey != nullptr ? 1u : 0u) << row.key;
    }
}

// A front end's text read into the run's values gives back the text the
// file would hold for it; what names no format, colour or source is the default.
TEST(SettingRows, ATextReadIntoTheValuesIsTheStoredText) {
    struct Case {
        Setting setting;
        const char* text;
        const char* held;
    };
    const Case cases[] = {
        {Setting::IconSize, "48", "48"},
        {Setting::IconSize, "32abc", "32"},
        {Setting::IconGap, "", "0"},
        {Setting::ReportAdded, "2", "2"},
        {Setting::SubFolders, "0", "0"},
        {Setting::BitmapFile, " /out/a b.bmp", " /out/a b.bmp"},
        {Setting::SheetFormat, "PNG", "png"},
        {Setting::SheetFormat, "gif", "bmp4"},
        {Setting::Background, "102030", "102030"},
        {Setting::Background, "10203", "FFFFFF"},
        {Setting::Sources, "svg,ico", "ico,svg"},
        {Setting::Sources, "ico,tiff", "ico"},
        {Setting::SvgColour, "abcdef", "ABCDEF"},
        {Setting::SvgColour, "none", "000000"},
        {Setting::HeaderFile, "icons.h", "icons.h"},
    };
    for (const Case& c : cases) {
        const SettingRow& row = RowOf(c.setting);
        SCOPED_TRACE(std::string(row.key) + " " + c.text);
        RunValues values;
        SetSettingFromText(row, c.text, values);
        EXPECT_EQ(SettingText(row, values), c.held);
        EXPECT_EQ(SettingText(row, values), StoredSettingText(row, c.text));
    }
}
