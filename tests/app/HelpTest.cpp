// The Help button (and F1): the help book beside the program, or nothing.
#include <set>

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "GuiTestSupport.h"
#include "TiloraDlg.h"
#include "ControlIds.h"

namespace {

// The help viewers open now.
std::vector<wxHtmlHelpFrame*> HelpFrames() {
    std::vector<wxHtmlHelpFrame*> frames;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window); frame && !wxPendingDelete.Member(frame)) {
            frames.push_back(frame);
        }
    }
    return frames;
}

wxNotebook* FindNotebook(wxWindow* window) {
    if (auto* tabs = dynamic_cast<wxNotebook*>(window)) {
        return tabs;
    }
    for (wxWindow* child : window->GetChildren()) {
        if (wxNotebook* tabs = FindNotebook(child)) {
            return tabs;
        }
    }
    return nullptr;
}

void PressF1(wxWindow* dialog) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(key);
}

class HelpTest : public MainDialogTest {
protected:
    void InstallBook() {
        ASSERT_TRUE(wxCopyFile(TILORA_HELP_BOOK, base / "tilora.htb"));
    }
};

}  // namespace

TEST_F(HelpTest, HelpButtonShowsTheBookAtItsDefaultTopic) {
    GTestModalHook noDialogs(__FILE__, __LINE__);
    InstallBook();
    OpenDialog();
    Press(dlg, ControlId::Help);
    Pump(50);
    std::vector<wxHtmlHelpFrame*> frames = HelpFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0]->IsShown());
    wxHtmlHelpWindow* viewer = frames[0]->GetHelpWindow();
    EXPECT_EQ(viewer->GetHtmlWindow()->GetOpenedPageTitle(), "Tilora");
    EXPECT_EQ(viewer->GetData()->GetBookRecArray().size(), 1u);

    // Again, and by F1: the same viewer and still one book.
    viewer->GetHtmlWindow()->LoadPage(viewer->GetData()->GetBookRecArray()[0].GetFullPath("settings.html"));
    PressF1(dlg);
    Pump(50);
    frames = HelpFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(), "Tilora");
    EXPECT_EQ(frames[0]->GetHelpWindow()->GetData()->GetBookRecArray().size(), 1u);
    // The viewer goes with the dialog (TearDown), without calling back into it.
}

TEST_F(HelpTest, NoBookOrOneThatCannotBeReadShowsNothing) {
    GTestModalHook noDialogs(__FILE__, __LINE__);
    OpenDialog();
    Press(dlg, ControlId::Help);
    PressF1(dlg);
    base.MakeDir("tilora.htb");  // opens for reading, but is no book
    Press(dlg, ControlId::Help);
    std::remove((base / "tilora.htb").c_str());
    base.Write("tilora.htb", std::string("not a zip at all"));
    Press(dlg, ControlId::Help);
    Pump(50);
    EXPECT_TRUE(HelpFrames().empty());
}

TEST_F(HelpTest, ViewerTakesInputBesideTheDialog) {
    // Opened from a modal dialog, wx would make the viewer grab all input;
    // the program shows its dialog modeless so the viewer stays usable.
    InstallBook();
    OpenDialog();
    Press(dlg, ControlId::Help);
    Pump(300);
    const std::vector<wxHtmlHelpFrame*> frames = HelpFrames();
    ASSERT_EQ(frames.size(), 1u);
    wxNotebook* tabs = FindNotebook(frames[0]);
    ASSERT_NE(tabs, nullptr);
    // The middle one of the three tabs: Contents, Index, Search.
    const wxRect area = tabs->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(area.x + area.width / 2, area.y + 12);
    Pump(100);
    mouse.MouseClick();
    Pump(300);
    EXPECT_EQ(tabs->GetSelection(), 1);
}

TEST_F(HelpTest, EveryPageOfTheContentsAndTheIndexOpens) {
    GTestModalHook noDialogs(__FILE__, __LINE__);
    InstallBook();
    OpenDialog();
    Press(dlg, ControlId::Help);
    const std::vector<wxHtmlHelpFrame*> frames = HelpFrames();
    ASSERT_EQ(frames.size(), 1u);
    wxHtmlHelpWindow* viewer = frames[0]->GetHelpWindow();
    const wxHtmlHelpDataItems& contents = viewer->GetData()->GetContentsArray();
    EXPECT_GE(contents.size(), 8u);  // the book, its start page and six topics
    std::set<wxString> titles;
    for (size_t i = 0; i < contents.size(); ++i) {
        const wxHtmlHelpDataItem& item = contents[i];
        ASSERT_TRUE(viewer->GetHtmlWindow()->LoadPage(item.GetFullPath())) << item.name;
        titles.insert(viewer->GetHtmlWindow()->GetOpenedPageTitle());
    }
    EXPECT_EQ(titles.size(), 7u);  // each of the seven pages has a title of its own
    EXPECT_GE(viewer->GetData()->GetIndexArray().size(), 20u);
    EXPECT_TRUE(viewer->KeywordSearch("tilora.txt", wxHELP_SEARCH_INDEX));
}
