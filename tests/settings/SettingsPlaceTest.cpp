// Where the settings live: the order of the places, and the choice made at
// start against real folders. A program folder where no settings can be made
// is given as a folder whose "Setting" is a plain file: that stops every
// user, root too, so the tests need no other user.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/SettingsChoice.h"
#include "settings/SettingsRunStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace tilora;

namespace {

using Kind = SettingsPlace::Kind;

// The whole text of a settings file that holds no values yet. Tests compare complete files with
// it, so a value line written at start, or a lone line feed in place of a CR LF pair, fails them.
const std::string kFresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

// One environment and the places expected from it, in the order they are to be tried. An empty
// list means that no place is left at all.
struct PlacesCase {
    const char* what;
    SettingsEnvironment environment;
    std::vector<SettingsPlace> places;
};

// With a null buffer getcwd allocates the text itself, so it is copied into the string before it
// is freed.
std::string Cwd() {
    char* cwd = ::getcwd(nullptr, 0);
    std::string text = cwd;
    std::free(cwd);
    return text;
}

// The layout values and the three check boxes as read.
using Six = std::array<std::string, 6>;
// The values stay texts, so "16" is compared as written in the settings and not as a number.
// Expected lists must follow this order: size, gap, icons per row, then added, failed and
// subfolders.
Six SixOf(const CSettingsFile& settings) {
    const CSettingTexts texts = settings.Read();
    return {texts[Setting::IconSize],    texts[Setting::IconGap],      texts[Setting::IconsPerRow],
            texts[Setting::ReportAdded], texts[Setting::ReportFailed], texts[Setting::SubFolders]};
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A path that
// cannot be examined gives -1, which equals no mode, so a folder that was never made fails a
// comparison with 0700.
int ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

}  // namespace

// Besides kind and path, each place carries madeBelow, the folder below which missing folders may
// be made. It is the home folder when the path is built from HOME, and empty for a path from
// XDG_CONFIG_HOME, for the file beside the program and for a given file.
TEST(SettingsPlaces, BesideTheProgramThenTheUsersConfigFolderOrOnlyAGivenFile) {
    const SettingsPlace beside {Kind::BesideProgram, "/opt/t/Setting/tilora.txt", ""};
    // Each environment lists program folder, XDG_CONFIG_HOME, HOME, given file and, when present,
    // the packaged flag. For example, "/cfg/x//" loses its slashes and gives
    // /cfg/x/tilora/tilora.txt with an empty madeBelow, while the relative "cfg/x" falls back to
    // /home/me/.config with madeBelow /home/me.
    const std::vector<PlacesCase> cases = {
        {"XDG_CONFIG_HOME unset: ~/.config", {"/opt/t", {}, "/home/me", {}},
         {beside, {Kind::UserConfig, "/home/me/.config/tilora/tilora.txt", "/home/me"}}},
        {"XDG_CONFIG_HOME absolute", {"/opt/t", "/cfg/x", "/home/me", {}},
         {beside, {Kind::UserConfig, "/cfg/x/tilora/tilora.txt", ""}}},
        {"XDG_CONFIG_HOME relative is ignored", {"/opt/t", "cfg/x", "/home/me", {}},
         {beside, {Kind::UserConfig, "/home/me/.config/tilora/tilora.txt", "/home/me"}}},
        {"trailing slashes", {"/opt/t", "/cfg/x//", "/home/me/", {}},
         {beside, {Kind::UserConfig, "/cfg/x/tilora/tilora.txt", ""}}},
        {"XDG_CONFIG_HOME relative, HOME slash only", {"/opt/t", "cfg", "/home/me/", {}},
         {beside, {Kind::UserConfig, "/home/me/.config/tilora/tilora.txt", "/home/me"}}},
        {"no HOME: beside only", {"/opt/t", {}, {}, {}}, {beside}},
        {"relative HOME: beside only", {"/opt/t", {}, "me", {}}, {beside}},
        {"a given file stands alone", {"/opt/t", "/cfg/x", "/home/me", "/my/s.txt"},
         {{Kind::Given, "/my/s.txt", ""}}},
        {"a relative given file is taken from the start folder", {"/opt/t", {}, "/home/me", "my/s.txt"},
         {{Kind::Given, Cwd() + "/my/s.txt", ""}}},
        {"packaged: the user's folder only, whoever runs it", {"/opt/t", {}, "/home/me", {}, true},
         {{Kind::UserConfig, "/home/me/.config/tilora/tilora.txt", "/home/me"}}},
        {"packaged without HOME: nowhere", {"/opt/t", {}, {}, {}, true}, {}},
        {"packaged, a given file stands alone", {"/opt/t", {}, "/home/me", "/my/s.txt", true},
         {{Kind::Given, "/my/s.txt", ""}}},
        {"unknown program folder", {"", {}, "/home/me", {}},
         {{Kind::BesideProgram, "/Setting/tilora.txt", ""},
          {Kind::UserConfig, "/home/me/.config/tilora/tilora.txt", "/home/me"}}},
    };
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SettingsPlace> places = SettingsPlaces(c.environment);
        // The loop indexes both lists by the same number, so a difference in length has to end the
        // test before it.
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].kind, c.places[i].kind) << i;
            EXPECT_EQ(places[i].file, c.places[i].file) << i;
            EXPECT_EQ(places[i].madeBelow, c.places[i].madeBelow) << i;
        }
    }
}

// The variables belong to the whole process and other tests share them, so they are put back at
// the end. The checks between are EXPECTs, since a failing ASSERT would return before the
// restoring loop.
TEST(SettingsPlaces, TheProcessEnvironmentCountsEmptyVariablesAsUnset) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The values are copied into strings because a later setenv or unsetenv may invalidate the
    // pointer getenv returned. An unset variable is kept as nullopt, so that it is unset again and
    // not left as an empty one.
    std::vector<Saved> saved;
    for (const char* name : {"XDG_CONFIG_HOME", "HOME", "TILORA_SETTINGS"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    ::setenv("XDG_CONFIG_HOME", "", 1);
    ::setenv("HOME", "/home/me", 1);
    ::unsetenv("TILORA_SETTINGS");
    SettingsEnvironment environment = SettingsEnvironment::OfProcess();
    EXPECT_EQ(environment.xdgConfigHome, std::nullopt);
    EXPECT_EQ(environment.home, "/home/me");
    EXPECT_EQ(environment.givenFile, std::nullopt);
    // The real folder depends on where the test program was built, so only its presence can be
    // checked.
    EXPECT_FALSE(environment.programFolder.empty());
    ::setenv("TILORA_SETTINGS", "/my/s.txt", 1);
    EXPECT_EQ(SettingsEnvironment::OfProcess().givenFile, "/my/s.txt");
    for (const Saved& s : saved) {
        if (s.value) {
            ::setenv(s.name, s.value->c_str(), 1);
        } else {
            ::unsetenv(s.name);
        }
    }
}

// Gives each test its own empty program and home folders. Unless a test blocks the program folder,
// the first place tried can be used.
class SettingsChoiceTest : public ::testing::Test {
protected:
    SettingsChoiceTest() : program(dir.MakeDir("program")), home(dir.MakeDir("home")) {}

    // No "Setting" folder can be made or used in the program folder.
    void BlockProgramFolder() const { dir.Write("program/Setting", "not a folder"); }
    std::string Beside() const { return program + "/Setting/tilora.txt"; }
    std::string UserFile() const { return home + "/.config/tilora/tilora.txt"; }
    // With XDG_CONFIG_HOME unset and no given file, the places are Beside() and then UserFile().
    SettingsEnvironment Environment() const { return {program, {}, home, {}}; }

    // Must stay declared before program and home: members are initialised in order of declaration,
    // and both paths come from calls on it.
    TempDir dir;
    std::string program;
    std::string home;
};

// The first place works, so the second must not be touched: failed stays empty and the home folder
// gains no .config.
TEST_F(SettingsChoiceTest, AWritableProgramFolderKeepsTheSettingsBesideIt) {
    CSettingsFile settings;
    const SettingsChoice choice = OpenSettingsAtStart(Environment(), settings);
    ASSERT_TRUE(choice.place);
    EXPECT_EQ(choice.place->file, Beside());
    EXPECT_TRUE(choice.failed.empty());
    EXPECT_FALSE(choice.besideNotWritable);
    EXPECT_EQ(ReadText(Beside()), kFresh);
    EXPECT_FALSE(FileExists(home + "/.config")) << "nothing is made in the home folder";
}

TEST_F(SettingsChoiceTest, WithoutTheProgramFolderTheUsersFileIsMadeKeptAndReadBack) {
    BlockProgramFolder();
    // Taken before the start, as the mode of a new folder depends on the umask and cannot be
    // written here as a constant.
    const int homeMode = ModeOf(home);
    {
        // These settings end with the block, so the later start uses a fresh object and can get
        // the run's values only from the file.
        CSettingsFile settings;
        const SettingsChoice choice = OpenSettingsAtStart(Environment(), settings);
        ASSERT_TRUE(choice.place);
        EXPECT_EQ(choice.place->file, UserFile());
        EXPECT_FALSE(choice.besideNotWritable) << "there was no file beside the program";
        ASSERT_EQ(choice.failed.size(), 1u);
        EXPECT_EQ(choice.failed[0].file, Beside());
        EXPECT_EQ(ReadText(UserFile()), kFresh);
        EXPECT_EQ(ModeOf(home + "/.config"), 0700);
        EXPECT_EQ(ModeOf(home + "/.config/tilora"), 0700);
        EXPECT_EQ(ModeOf(home), homeMode) << "the home folder is left as it was";

        // A run of this start keeps its values there.
        CSettingsRunStore store(*choice.StorePlace());
        // The values run size 16, gap 4, 2 per row, then the check boxes 1, 0, 0. The two zeros
        // before the paths leave no line in the file expected below.
        store.Store({16, 4, 2, 1, 0, 0, 0, 0, "/out/sheet.bmp", "/icons"});
    }
    // The run's lines go between the KEY and LIST marks, and the rest of the fresh file stays as
    // it was.
    EXPECT_EQ(ReadText(UserFile()),
              "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n"
              "[KEY_ICONSIZE]16\r\n[KEY_ICONGAP]4\r\n[KEY_ICONPERROW]2\r\n"
              "[KEY_CHECKSUC]1\r\n[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]0\r\n"
              "[KEY_BITMAPFILE]/out/sheet.bmp\r\n[KEY_LASTDIRECTORY]/icons\r\n"
              "<LIST>\r\n");

    // The next start reads them back.
    CSettingsFile settings;
    const SettingsChoice next = OpenSettingsAtStart(Environment(), settings);
    ASSERT_TRUE(next.place);
    EXPECT_EQ(next.place->file, UserFile());
    EXPECT_EQ(SixOf(settings), (Six {"16", "4", "2", "1", "0", "0"}));
    EXPECT_EQ(settings.Read()[Setting::BitmapFile], "/out/sheet.bmp");
}

// Three starts with the program folder blocked throughout, so each one has to fall through to the
// user's place.
TEST_F(SettingsChoiceTest, FoldersMadeAreThoseMissingBelowTheConfigHome) {
    BlockProgramFolder();
    // An existing configuration folder keeps its mode; one named by
    // XDG_CONFIG_HOME is made whole when missing.
    fs::create_directory(home + "/.config");
    // Set explicitly, because the umask may have narrowed the mode when the folder was created.
    // 0755 also differs from the 0700 of folders made at start, so a changed mode would show.
    fs::permissions(home + "/.config", fs::perms(0755));
    CSettingsFile settings;
    ASSERT_TRUE(OpenSettingsAtStart(Environment(), settings).place);
    EXPECT_EQ(ModeOf(home + "/.config"), 0755);
    EXPECT_EQ(ModeOf(home + "/.config/tilora"), 0700);

    // None of the three levels exists. This place has no madeBelow, so the whole path is made, and
    // the modes of its top and bottom folders are checked.
    const std::string xdg = dir / "xdg/deep/config";
    const SettingsChoice choice = OpenSettingsAtStart({program, xdg, home, {}}, settings);
    ASSERT_TRUE(choice.place);
    EXPECT_EQ(choice.place->file, xdg + "/tilora/tilora.txt");
    EXPECT_EQ(ReadText(xdg + "/tilora/tilora.txt"), kFresh);
    EXPECT_EQ(ModeOf(dir / "xdg"), 0700);
    EXPECT_EQ(ModeOf(xdg), 0700);

    // A home folder that is missing is not made.
    const std::string gone = dir / "gone";
    // Here madeBelow is the missing folder itself, and only what lies below it may be made, so
    // this place fails too.
    EXPECT_FALSE(OpenSettingsAtStart({program, {}, gone, {}}, settings).place);
    EXPECT_FALSE(FileExists(gone));
}

// Something already exists at the file's own path, which sets besideNotWritable. A blocked
// "Setting" folder leaves that flag false, since no file can be there.
TEST_F(SettingsChoiceTest, AFileBesideTheProgramThatCannotBeWrittenIsNamedAndLeftAlone) {
    // Permissions do not stop root, so a folder stands in the file's place.
    dir.MakeDir("program/Setting/tilora.txt");
    CSettingsFile settings;
    const SettingsChoice choice = OpenSettingsAtStart(Environment(), settings);
    ASSERT_TRUE(choice.place);
    EXPECT_EQ(choice.place->file, UserFile());
    EXPECT_TRUE(choice.besideNotWritable);
    ASSERT_EQ(choice.failed.size(), 1u);
    EXPECT_EQ(choice.failed[0].file, Beside());
    EXPECT_TRUE(fs::is_directory(Beside()));
}

// The plain file at .config stops the tilora folder from being made below it, so both places fail,
// and failed lists them in the order tried.
TEST_F(SettingsChoiceTest, WhenNoPlaceWorksThereAreNoSettingsAndBothPlacesAreNamed) {
    BlockProgramFolder();
    dir.Write("home/.config", "not a folder");
    CSettingsFile settings;
    const SettingsChoice choice = OpenSettingsAtStart(Environment(), settings);
    EXPECT_FALSE(choice.place);
    ASSERT_EQ(choice.failed.size(), 2u);
    EXPECT_EQ(choice.failed[0].file, Beside());
    EXPECT_EQ(choice.failed[1].file, UserFile());
    // StorePlace still names a place when the choice holds none, so a run has somewhere to try.
    EXPECT_EQ(choice.StorePlace()->file, Beside()) << "runs try the file beside the program, as before";
    // With no file opened, reading gives the default of each setting.
    EXPECT_EQ(SixOf(settings), (Six {"32", "8", "16", "0", "1", "1"}));
}

// The program folder is not blocked here. The absence of "Setting" and .config therefore shows
// that the usual places were never tried, not that they failed.
TEST_F(SettingsChoiceTest, AGivenFileIsTheOnlyPlace) {
    const std::string given = dir / "mine.txt";
    CSettingsFile settings;
    SettingsChoice choice = OpenSettingsAtStart({program, {}, home, given}, settings);
    ASSERT_TRUE(choice.place);
    EXPECT_EQ(choice.place->file, given);
    EXPECT_EQ(ReadText(given), kFresh);
    EXPECT_FALSE(FileExists(program + "/Setting"));
    EXPECT_FALSE(FileExists(home + "/.config"));

    // Its folder is not made, and nothing else is tried.
    const std::string missing = dir / "no/such/s.txt";
    choice = OpenSettingsAtStart({program, {}, home, missing}, settings);
    EXPECT_FALSE(choice.place);
    ASSERT_EQ(choice.failed.size(), 1u);
    EXPECT_EQ(choice.failed[0].file, missing);
    EXPECT_FALSE(FileExists(dir / "no"));
    EXPECT_FALSE(FileExists(program + "/Setting"));
}
