// Which window is in front under a window manager: the dialog is the
// program's main window, and the sheet preview and the help viewer are
// ordinary windows beside it, so a click (or a raise) brings any of them to
// the front. Read as the window manager sees them, with xprop: each window's
// type, whether it is transient for another, and the stacking order.
// CTest runs this group under openbox (with-window-manager.sh); on a display
// without a window manager nothing stacks, and it skips.
#include <algorithm>
#include <sstream>

#include <wx/html/helpfrm.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "ControlIds.h"
#include "GuiTestSupport.h"
#include "SheetPreview.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"

using namespace ControlId;

namespace {

// One client window as the window manager has it.
struct ManagedWindow {
    std::string id;
    std::string title;
    std::string type;       // _NET_WM_WINDOW_TYPE, as its atom's name
    std::string transient;  // WM_TRANSIENT_FOR, or empty
};

std::string Xprop(const std::vector<std::string>& args) {
    const ProcessResult result = RunProgram(TILORA_XPROP, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

// The value after the '=' (or ':') of xprop's line for a property, or empty
// when the window has no such property.
std::string PropertyValue(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name, 0) != 0 || line.find("not found") != std::string::npos) {
            continue;
        }
        const size_t at = line.find_first_of("=:", name.size());
        std::string value = at == std::string::npos ? "" : line.substr(at + 1);
        value.erase(0, value.find_first_not_of(' '));
        return value;
    }
    return {};
}

// The managed windows, bottom of the stack first.
std::vector<ManagedWindow> Stacking() {
    std::string ids = PropertyValue(Xprop({"-root", "_NET_CLIENT_LIST_STACKING"}), "_NET_CLIENT_LIST_STACKING");
    ids = ids.substr(ids.find('#') == std::string::npos ? ids.size() : ids.find('#') + 1);
    std::replace(ids.begin(), ids.end(), ',', ' ');
    std::vector<ManagedWindow> windows;
    std::istringstream list(ids);
    for (std::string id; list >> id;) {
        const std::string out = Xprop({"-id", id, "_NET_WM_NAME", "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR"});
        ManagedWindow window {id, PropertyValue(out, "_NET_WM_NAME"), PropertyValue(out, "_NET_WM_WINDOW_TYPE"),
                              PropertyValue(out, "WM_TRANSIENT_FOR")};
        if (window.title.size() >= 2 && window.title.front() == '"') {
            window.title = window.title.substr(1, window.title.size() - 2);
        }
        windows.push_back(window);
    }
    return windows;
}

// The title of the window that has the keyboard, as the window manager says.
std::string ActiveTitle() {
    const std::string active = PropertyValue(Xprop({"-root", "_NET_ACTIVE_WINDOW"}), "_NET_ACTIVE_WINDOW");
    const size_t hash = active.find('#');
    if (hash == std::string::npos) {
        return {};
    }
    std::string title = PropertyValue(Xprop({"-id", active.substr(hash + 2), "_NET_WM_NAME"}), "_NET_WM_NAME");
    return title.size() >= 2 ? title.substr(1, title.size() - 2) : title;
}

// The titles of the stack, bottom first, for messages.
std::string Describe(const std::vector<ManagedWindow>& windows) {
    std::string text;
    for (const ManagedWindow& w : windows) {
        text += "[" + w.title + " " + w.type + (w.transient.empty() ? "" : " transient for " + w.transient) + "] ";
    }
    return text;
}

int StackIndex(const std::vector<ManagedWindow>& windows, const std::string& title) {
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].title == title) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Waits until the window titled above stands above the one titled below.
bool WaitUntilAbove(const std::string& above, const std::string& below, std::vector<ManagedWindow>& seen) {
    wxStopWatch watch;
    do {
        Pump(50);
        seen = Stacking();
        const int a = StackIndex(seen, above), b = StackIndex(seen, below);
        if (a >= 0 && b >= 0 && a > b) {
            return true;
        }
    } while (watch.Time() < 3000);
    return false;
}

// A point of window's screen rectangle that other does not cover.
wxPoint UncoveredPoint(wxWindow* window, wxWindow* other) {
    const wxRect rect = window->GetScreenRect(), cover = other->GetScreenRect();
    for (int y = rect.y + rect.height / 4; y < rect.GetBottom(); y += 8) {
        for (int x = rect.x + 8; x < rect.GetRight(); x += 8) {
            if (!cover.Contains(x, y)) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "every point of the window is covered";
    return rect.GetPosition();
}

void ClickAt(const wxPoint& at) {
    wxUIActionSimulator input;
    input.MouseMove(at);
    Pump(100);
    input.MouseClick();
    Pump(200);
}

class WindowStacking : public MainDialogTest {
protected:
    void SetUp() override {
        if (std::getenv("TILORA_TEST_WINDOW_MANAGER") == nullptr) {
            GTEST_SKIP() << "no window manager on this display (with-window-manager.sh starts one)";
        }
        MainDialogTest::SetUp();
        base.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
        base.Write("icons/b.ico", SolidIco(32, 4, {0, 0, 255}));
        OpenDialog();
        SetText(Folder, ToWx(base / "icons"));
        SetText(BitmapFile, ToWx(base / "sheet.bmp"));
        SetText(IconsPerRow, "2");
        // Too large to open beside the dialog: the two overlap, and only
        // then does it matter which is in front.
        dlg->PreviewRemembered().size = wxSize(900, 600);
        Pump(300);
    }

    // The one window of that title; fails the test when there is none.
    static ManagedWindow Find(const std::vector<ManagedWindow>& windows, const std::string& title) {
        const int at = StackIndex(windows, title);
        EXPECT_GE(at, 0) << title << " is not managed: " << Describe(windows);
        return at >= 0 ? windows[static_cast<size_t>(at)] : ManagedWindow {};
    }
};

}  // namespace

TEST_F(WindowStacking, ThePreviewOpensInFrontAndAClickBringsEitherWindowToTheFront) {
    // As a user does: the dialog has the keyboard when the run starts (a
    // window manager puts a new window that does not take it below the one
    // that has it).
    dlg->Raise();
    wxStopWatch watch;
    while (ActiveTitle() != "Tilora" && watch.Time() < 3000) {
        Pump(50);
    }
    ASSERT_EQ(ActiveTitle(), "Tilora");
    Press(dlg, CreateBitmap);
    CSheetPreview* preview = dlg->Preview();
    ASSERT_NE(preview, nullptr);
    const std::string previewTitle = FromWx(preview->GetTitle());
    std::vector<ManagedWindow> seen;
    EXPECT_TRUE(WaitUntilAbove(previewTitle, "Tilora", seen)) << "the new preview is not in front: " << Describe(seen);

    // A program's main window, not a dialog of some other window; the
    // preview is a window of its own, not one kept above the dialog.
    const ManagedWindow main = Find(seen, "Tilora");
    EXPECT_EQ(main.type, "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(main.transient, "");
    const ManagedWindow shown = Find(seen, previewTitle);
    EXPECT_EQ(shown.type, "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(shown.transient, "");

    ClickAt(UncoveredPoint(dlg, preview));
    EXPECT_TRUE(WaitUntilAbove("Tilora", previewTitle, seen)) << "a click left the dialog behind: " << Describe(seen);
    ClickAt(UncoveredPoint(preview, dlg));
    EXPECT_TRUE(WaitUntilAbove(previewTitle, "Tilora", seen)) << "a click left the preview behind: " << Describe(seen);

    // Raised as a pager or xdotool would, each comes to the front too.
    dlg->Raise();
    EXPECT_TRUE(WaitUntilAbove("Tilora", previewTitle, seen)) << "raised, the dialog stayed behind: " << Describe(seen);
    preview->Raise();
    EXPECT_TRUE(WaitUntilAbove(previewTitle, "Tilora", seen)) << "raised, the preview stayed behind: " << Describe(seen);

    // A later run brings the preview it refreshes back to the front.
    dlg->Raise();
    ASSERT_TRUE(WaitUntilAbove("Tilora", previewTitle, seen)) << Describe(seen);
    Press(dlg, CreateBitmap);
    EXPECT_TRUE(WaitUntilAbove(previewTitle, "Tilora", seen)) << "the refreshed preview stayed behind: " << Describe(seen);
}

TEST_F(WindowStacking, TheHelpViewerOpensInFrontAndAClickBringsEitherWindowToTheFront) {
    ASSERT_TRUE(wxCopyFile(TILORA_HELP_BOOK, base / "tilora.htb"));
    Press(dlg, Help);
    wxTopLevelWindow* viewer = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        viewer = dynamic_cast<wxHtmlHelpFrame*>(window) ? static_cast<wxTopLevelWindow*>(window) : viewer;
    }
    ASSERT_NE(viewer, nullptr);
    const std::string title = FromWx(viewer->GetTitle());
    std::vector<ManagedWindow> seen;
    EXPECT_TRUE(WaitUntilAbove(title, "Tilora", seen)) << "the help viewer is not in front: " << Describe(seen);
    const ManagedWindow help = Find(seen, title);
    EXPECT_EQ(help.type, "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(help.transient, "");

    ClickAt(UncoveredPoint(dlg, viewer));
    EXPECT_TRUE(WaitUntilAbove("Tilora", title, seen)) << "a click left the dialog behind: " << Describe(seen);
    ClickAt(UncoveredPoint(viewer, dlg));
    EXPECT_TRUE(WaitUntilAbove(title, "Tilora", seen)) << "a click left the viewer behind: " << Describe(seen);
    // Help again brings the open viewer to the front.
    dlg->Raise();
    ASSERT_TRUE(WaitUntilAbove("Tilora", title, seen)) << Describe(seen);
    Press(dlg, Help);
    EXPECT_TRUE(WaitUntilAbove(title, "Tilora", seen)) << "Help left the viewer behind: " << Describe(seen);
}
