// The real program: copied into a fresh folder, started, ended with Escape.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <wx/filefn.h>
#include <wx/textctrl.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "AppTexts.h"
#include "GuiTestSupport.h"
#include "ControlIds.h"
#include "FramedLabel.h"
#include "SheetPreview.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "settings/SettingsFile.h"
#include "support/BmpReader.h"
#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/RealIcons.h"
#include "support/Unprivileged.h"

namespace {

// Waits up to the time given for the child to end; its exit status, or -1.
int WaitForExit(ChildProcess& child, int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        if (const std::optional<int> status = child.Poll()) {
            return *status;
        }
        Pump(20);
    }
    return -1;
}

bool WaitFor(const std::string& path, int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        if (FileExists(path)) {
            return true;
        }
        Pump(20);
    }
    return false;
}

// Ends the program as a user would, with Escape over its window. Its exit
// status, or -1 (a child still running is killed with the object).
int Quit(ChildProcess& child) {
    wxUIActionSimulator input;
    input.MouseMove(200, 300);  // over the dialog, which stands at the top left
    Pump(100);
    input.Char(WXK_ESCAPE);
    return WaitForExit(child, 10000);
}

// Where the program's controls stand on the screen: its window opens where
// one made here opens, laid out the same.
wxPoint CentreOf(int controlId) {
    TempDir base;
    auto* dialog = new CTiloraDlg(base.Path());
    dialog->Show();
    Pump(50);
    const wxRect rect = dialog->FindWindow(controlId)->GetScreenRect();
    dialog->Destroy();
    Pump(50);
    return rect.GetPosition() + rect.GetSize() / 2;
}

// Where the preview of a run on folder stands on the screen: it opens where
// the preview of the same run made here opens.
wxPoint PreviewCentreOf(const std::string& folder) {
    TempDir base;
    auto* dialog = new CTiloraDlg(base.Path());
    dialog->Show();
    Pump(50);
    static_cast<CFramedLabel*>(dialog->FindWindow(ControlId::Folder))->SetLabel(ToWx(folder));
    static_cast<wxTextCtrl*>(dialog->FindWindow(ControlId::BitmapFile))->ChangeValue(ToWx(base / "sheet.bmp"));
    Press(dialog, ControlId::CreateBitmap);
    Pump(100);
    const wxRect rect = dialog->Preview() ? dialog->Preview()->GetScreenRect() : wxRect();
    dialog->Destroy();
    Pump(50);
    return rect.GetPosition() + rect.GetSize() / 2;
}

void Click(const wxPoint& at) {
    wxUIActionSimulator input;
    input.MouseMove(at);
    Pump(100);
    input.MouseClick();
    Pump(200);
}

// The height of the sheet written, which tells the icon size of the run.
int SheetHeight(const std::string& path) {
    BmpPicture picture;
    std::string error;
    return DecodeBmp(ReadBytes(path), picture, error) ? picture.Height() : -1;
}

// Does what a user does until the sheet appears: the window may take a while
// to come up (under the sanitizers, say), and input before it goes nowhere.
bool UntilSheetIsWritten(const std::function<void()>& act, const std::string& sheet) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        act();
        if (WaitFor(sheet, 3000)) {
            return true;
        }
    }
    return false;
}

// A copy of the program in a fresh folder, where its settings appear.
std::string PlaceProgram(const TempDir& place) {
    // Under its own name: tilora, or tilora.exe on Windows.
    const std::string program = place / std::filesystem::path(TILORA_APP_PATH).filename().string();
    EXPECT_TRUE(wxCopyFile(TILORA_APP_PATH, program));
    EXPECT_EQ(wxChmod(program, 0755), 0);
    return program;
}

}  // namespace

TEST(Program, FirstStartMakesTheSettingsBesideItAndEscapeEndsIt) {
    TempDir place;
    ChildProcess child;
    ASSERT_TRUE(child.Start(PlaceProgram(place), {}));

    EXPECT_TRUE(WaitFor(place / "Setting/tilora.txt", 10000));
    Pump(500);  // let the window appear
    wxUIActionSimulator input;
    input.MouseMove(200, 300);  // over the dialog, which stands at the top left
    Pump(100);
    input.Char(WXK_ESCAPE);
    EXPECT_EQ(WaitForExit(child, 10000), 0);  // a child still running is killed with the object
    EXPECT_EQ(ReadText(place / "Setting/tilora.txt").size(), 32u);
}

TEST(Program, FromAReadOnlyFolderTheSettingsLiveInTheHomeFolderAcrossStarts) {
    std::string why;
    const std::optional<TestUser> user = UnprivilegedUser(why);
    if (!user) {
        GTEST_SKIP() << why;
    }
    const wxPoint iconSize = CentreOf(ControlId::IconSize);
    const wxPoint createBitmap = CentreOf(ControlId::CreateBitmap);

    // Installed where the user may not write; HOME is a folder of their own.
    TempDir place;
    std::filesystem::permissions(place.Path(), std::filesystem::perms(0755));
    const std::string program = place.MakeDir("bin") + "/tilora";
    ASSERT_TRUE(wxCopyFile(TILORA_APP_PATH, program));
    ASSERT_EQ(wxChmod(program, 0755), 0);
    ASSERT_EQ(wxChmod(place / "bin", 0555), 0);
    const std::string home = place.MakeDir("home");
    std::vector<std::string> environment = {"HOME=" + home, "XDG_CONFIG_HOME", "TILORA_SETTINGS"};
    if (const char* auth = std::getenv("XAUTHORITY")) {  // the display's key, readable by the user
        ASSERT_TRUE(wxCopyFile(auth, home + "/.Xauthority"));
        environment.push_back("XAUTHORITY=" + home + "/.Xauthority");
    }
    IcoFile ico;
    ico.images = {SolidImage(16, 8, {255, 0, 0}), SolidImage(32, 8, {255, 0, 0})};
    place.Write("icons/a.ico", BuildIco(ico));
    const std::string sheet = place.MakeDir("out") + "/sheet.bmp";
    HandOver(home, *user);
    HandOver(place / "out", *user);
    const std::string settings = home + "/.config/tilora/tilora.txt";

    // The first start makes the file in the home folder.
    ChildProcess first;
    ASSERT_TRUE(first.Start(program, {}, environment, user));
    EXPECT_TRUE(WaitFor(settings, 10000));
    Pump(1000);
    EXPECT_EQ(Quit(first), 0);
    EXPECT_EQ(ReadText(settings), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n");
    EXPECT_FALSE(FileExists(place / "bin/Setting"));

    // The folder and file as an earlier run would have kept them.
    {
        CSettingsFile kept(SettingsPlace {SettingsPlace::Kind::UserConfig, settings, home});
        ASSERT_EQ(kept.OpenExisting(), 1);
        kept.Write(Setting::BitmapFile, sheet);
        kept.Write(Setting::Folder, place / "icons");
    }

    // A run with icon size 16 keeps it...
    ChildProcess second;
    ASSERT_TRUE(second.Start(program, {}, environment, user));
    // Its window is up once a click on Create bitmap writes the sheet; only
    // then does typed input reach it.
    EXPECT_TRUE(UntilSheetIsWritten([&] { Click(createBitmap); }, sheet));
    std::filesystem::remove(sheet);
    Click(iconSize);
    wxUIActionSimulator input;
    input.Char(WXK_END);
    for (int i = 0; i < 4; ++i) {
        input.Char(WXK_BACK);
    }
    input.Text("16");
    Pump(100);
    Click(createBitmap);
    EXPECT_TRUE(WaitFor(sheet, 10000));
    EXPECT_EQ(Quit(second), 0);
    EXPECT_EQ(SheetHeight(sheet), 16 + 8);
    EXPECT_NE(ReadText(settings).find("[KEY_ICONSIZE]16\r\n"), std::string::npos) << ReadText(settings);

    // ...and the next start shows it: its run, untouched, makes the same sheet.
    std::filesystem::remove(sheet);
    ChildProcess third;
    ASSERT_TRUE(third.Start(program, {}, environment, user));
    EXPECT_TRUE(UntilSheetIsWritten([&] { Click(createBitmap); }, sheet));
    EXPECT_EQ(Quit(third), 0);
    EXPECT_EQ(SheetHeight(sheet), 16 + 8);
    EXPECT_FALSE(FileExists(place / "bin/Setting"));
    wxChmod(place / "bin", 0755);  // so the folder can be removed
}

TEST(Program, AFolderGivenAtStartIsTheOneARunUses) {
    TempDir place;
    const std::string icons = place.MakeDir("given icons");
    place.Write("given icons/a.ico", SolidIco(32, 4, {255, 0, 0}));
    const std::string sheet = place / "sheet.bmp";
    place.Write("Setting/tilora.txt", "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_BITMAPFILE]" + sheet +
                                          "\r\n[KEY_LASTDIRECTORY]/stored/folder\r\n<LIST>\r\n");
    const wxPoint createBitmap = CentreOf(ControlId::CreateBitmap);
    ChildProcess child;
    ASSERT_TRUE(child.Start(PlaceProgram(place), {icons}));
    EXPECT_TRUE(UntilSheetIsWritten([&] { Click(createBitmap); }, sheet));
    EXPECT_EQ(Quit(child), 0);
    EXPECT_NE(ReadText(place / "Setting/tilora.txt").find("[KEY_LASTDIRECTORY]" + icons + "\r\n"), std::string::npos)
        << ReadText(place / "Setting/tilora.txt");
}

TEST(Program, HelpAndVersionAnswerWithoutADisplayAndOtherArgumentsGetTheUsage) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out, err;
    };
    const std::string usage = "usage: tilora [FOLDER]\n";
    const Case cases[] = {
        {{"--version"}, 0, "tilora 1.0\n", ""},
        {{"--help"}, 0, AppText::CommandLineHelp(), ""},
        {{"-h"}, 0, AppText::CommandLineHelp(), ""},
        {{"a", "b"}, 2, "", usage},
        {{"--size"}, 2, "", usage},
        {{"--version", "x"}, 2, "", usage},
    };
    EXPECT_EQ(AppText::CommandLineHelp().rfind(usage, 0), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        TempDir place;
        // Text answers need no display; the usage comes from the toolkit's side.
        const std::vector<std::string> environment =
            c.status == 0 ? std::vector<std::string> {"DISPLAY", "WAYLAND_DISPLAY"} : std::vector<std::string> {};
        const ProcessResult result = RunProgram(PlaceProgram(place), c.arguments, std::string(), environment);
        EXPECT_EQ(result.exitCode, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_FALSE(FileExists(place / "Setting/tilora.txt"));
    }
}

namespace {

// A folder with the values of a first start, clicked through the real
// program, against the command line's default run; gives the sheet written.
Bytes DialogSheetAgainstTheCli(const std::string& folder) {
    SCOPED_TRACE(folder);
    TempDir place;
    const std::string sheet = place / "sheet.bmp";
    const std::string cliSheet = place / "cli-sheet.bmp";
    const ProcessResult cli = RunProgram(TILORA_CLI_PATH, {"-q", folder, cliSheet});
    EXPECT_EQ(cli.exitCode, 0) << cli.err;
    place.Write("Setting/tilora.txt", "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_BITMAPFILE]" + sheet + "\r\n<LIST>\r\n");
    ChildProcess child;
    EXPECT_TRUE(child.Start(PlaceProgram(place), {folder}));
    EXPECT_TRUE(UntilSheetIsWritten([&] { Click(CentreOf(ControlId::CreateBitmap)); }, sheet));
    EXPECT_EQ(Quit(child), 0);
    const Bytes written = ReadBytes(sheet);
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(written == ReadBytes(cliSheet)) << "the dialog's sheet differs from the command line's";
    return written;
}

}  // namespace

TEST(Program, ARunOnTheSamplesWritesTheSheetTheCliWrites) {
    const Bytes written = DialogSheetAgainstTheCli(std::string(TILORA_SOURCE_DIR) + "/data/samples");
#ifdef TILORA_LINUX_SHEET
    // The Windows build is also held to the Linux command line's bytes.
    EXPECT_TRUE(written == ReadBytes(TILORA_LINUX_SHEET)) << "the sheet differs from the Linux command line's";
#else
    (void)written;
#endif
}

TEST(Program, ARunOnTheRealIconsWritesTheSheetTheCliWrites) {
    const std::filesystem::path folder = RealIconsFolder();
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << NoRealIcons(folder);
    }
    DialogSheetAgainstTheCli(folder.string());
}

TEST(Program, EscapeInThePreviewClosesItAloneAndTheNextOneEndsTheProgram) {
    const std::string samples = std::string(TILORA_SOURCE_DIR) + "/data/samples";
    TempDir place;
    const std::string sheet = place / "sheet.bmp";
    place.Write("Setting/tilora.txt",
                "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_BITMAPFILE]" + sheet + "\r\n<LIST>\r\n");
    const wxPoint createBitmap = CentreOf(ControlId::CreateBitmap);
    const wxPoint preview = PreviewCentreOf(samples);
    ChildProcess child;
    ASSERT_TRUE(child.Start(PlaceProgram(place), {samples}));
    ASSERT_TRUE(UntilSheetIsWritten([&] { Click(createBitmap); }, sheet));
    Pump(500);  // the preview opens after the sheet is written
    Click(preview);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    // Had the key reached the dialog, the program would end now.
    EXPECT_EQ(WaitForExit(child, 1500), -1);
    // Had the preview stayed open, this Escape would close it instead.
    EXPECT_EQ(Quit(child), 0);
}
