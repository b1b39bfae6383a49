// The keyboard across the program's windows: Escape closes only the window it
// was pressed in, Tab walks the defined controls, Enter presses only buttons.
#include <algorithm>

#include <wx/filefn.h>
#include <wx/modalhook.h>
#include <wx/html/helpfrm.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"
#include "sheet/source/FileSource.h"

using namespace ControlId;

namespace {

// The boxes of the sources the tests click, by their names.
const int PngFiles = SourceBox(tilora::FileSource::Named("png")->Index());
const int SvgFiles = SourceBox(tilora::FileSource::Named("svg")->Index());

// The modal dialogs running now; the desktop's choosers are not in wx's
// list of top-level windows, so they are seen as they enter their loops.
class ModalWatch : public wxModalDialogHook {
public:
    ModalWatch() { Register(); }
    ~ModalWatch() override { Unregister(); }
    std::vector<wxWindow*> running;

protected:
    int Enter(wxDialog* dialog) override {
        running.push_back(dialog);
        return wxID_NONE;  // shown for real
    }
    void Exit(wxDialog* dialog) override { std::erase(running, dialog); }
};

// The windows open now other than the main dialog.
std::vector<wxWindow*> OtherWindows(wxWindow* main, const ModalWatch& modal) {
    std::vector<wxWindow*> others;
    const auto add = [&](wxWindow* window) {
        if (std::find(others.begin(), others.end(), window) == others.end()) {
            others.push_back(window);
        }
    };
    // A chooser may enter the hook twice (its own loop and the dialog's).
    std::for_each(modal.running.begin(), modal.running.end(), add);
    for (wxWindow* window : wxTopLevelWindows) {
        if (window != main && window->IsShown() && !wxPendingDelete.Member(window)) {
            add(window);
        }
    }
    return others;
}

// Ends any modal loop left open after five seconds, so a fault fails
// instead of hanging the run.
class ModalFailsafe {
public:
    ModalFailsafe() {
        m_timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                    dialog->EndModal(-7);
                }
            }
        });
        m_timer.StartOnce(5000);
    }

private:
    wxTimer m_timer;
};

void PointAt(wxWindow* window) {
    const wxRect area = window->GetScreenRect();
    wxUIActionSimulator().MouseMove(area.x + area.width / 2, area.y + area.height / 2);
}

class KeyboardTest : public MainDialogTest {};

}  // namespace

TEST_F(KeyboardTest, EscapeClosesOnlyTheWindowItWasPressedIn) {
    ASSERT_TRUE(wxCopyFile(TILORA_HELP_BOOK, base / "tilora.htb"));
    OpenDialog();
    const wxString folder = ToWx(base.Path());
    SetText(Folder, folder);
    // The system's choosers on Windows are not the toolkit's windows: they
    // can be neither found nor closed from here.
    std::vector<int> buttons = {Help, About};
    if (ChoosersAreToolkitWindows()) {
        buttons.insert(buttons.end(), {OpenFolder, OpenFile});
    }
    for (int button : buttons) {
        SCOPED_TRACE(button);
        size_t openBeforeEscape = 0;
        ModalWatch modal;
        ModalFailsafe failsafe;
        const auto pressEscape = [&] {
            Pump(300);
            const std::vector<wxWindow*> others = OtherWindows(dlg, modal);
            openBeforeEscape = others.size();
            if (!others.empty()) {
                others.front()->Raise();
                PointAt(others.front());
                Pump(100);
            }
            wxUIActionSimulator().Char(WXK_ESCAPE);
            Pump(300);
        };
        if (button == Help) {
            Press(dlg, button);  // the viewer is modeless
            pressEscape();
        } else {
            dlg->CallAfter(pressEscape);  // runs inside the modal loop
            Press(dlg, button);
        }
        EXPECT_EQ(openBeforeEscape, 1u);
        EXPECT_TRUE(OtherWindows(dlg, modal).empty());
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_EQ(Text(Folder), FromWx(folder));
        PointAt(dlg);
    }
}

TEST_F(KeyboardTest, TabWalksTheDefinedControlsAndPassesTheFolderLabelBy) {
    OpenDialog();
    PointAt(dlg);
    dlg->FindWindow(FailedList)->SetFocus();
    Pump(100);
    std::vector<int> walk;
    wxUIActionSimulator keys;
    for (int i = 0; i < 21; ++i) {
        wxWindow* focus = wxWindow::FindFocus();
        // GTK gives a choice's focus to its inner button, which wx maps to no
        // window: seen right after ScaleDown, that is the format choice.
        const bool inChoice = focus == nullptr && !walk.empty() && walk.back() == ScaleDown;
        walk.push_back(focus ? focus->GetId() : inChoice ? FormatChoice : 0);
        keys.Char(WXK_TAB);
        Pump(60);
    }
    EXPECT_EQ(walk, (std::vector<int> {FailedList, CreateBitmap, OpenFolder, Summary, IconSize, IconsPerRow, IconGap,
                                       BitmapFile, OpenFile, AddedList, ReportAdded, ReportFailed, SubFolders, About,
                                       Help, AnyDepth, ScaleDown, FormatChoice, PngFiles, SvgFiles, FailedList}));
}

TEST_F(KeyboardTest, EnterOnACheckBoxLeavesItAsItWas) {
    OpenDialog();
    PointAt(dlg);
    wxUIActionSimulator keys;
    for (int id : {ReportAdded, ReportFailed, SubFolders}) {
        for (int state : {0, 1}) {
            auto* box = Control<CValueCheckBox>(dlg, id);
            box->SetCheck(state);
            box->SetFocus();
            Pump(60);
            keys.Char(WXK_RETURN);
            Pump(100);
            EXPECT_EQ(box->GetCheck(), state) << "box " << id;
            EXPECT_TRUE(dlg->IsShown());
        }
    }
    // A push button still takes Enter.
    size_t helpPresses = 0;
    dlg->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++helpPresses; }, Help);
    dlg->FindWindow(Help)->SetFocus();
    Pump(60);
    keys.Char(WXK_RETURN);
    Pump(100);
    EXPECT_EQ(helpPresses, 1u);
}
