// The icon folder by drag and drop from the file manager, and as given at start.
#include <wx/dnd.h>
#include <wx/filefn.h>

#include "FolderDrop.h"
#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ControlIds.h"

using namespace ControlId;

namespace {

// Drops names on the dialog through its drop target, as the toolkit hands them over.
bool Drop(wxWindow* dialog, const std::vector<std::string>& names) {
    auto* target = dynamic_cast<wxFileDropTarget*>(dialog->GetDropTarget());
    EXPECT_NE(target, nullptr);
    if (target == nullptr) {
        return false;
    }
    wxArrayString list;
    for (const std::string& name : names) {
        list.push_back(ToWx(name));
    }
    const wxPoint middle(dialog->GetClientSize().x / 2, dialog->GetClientSize().y / 2);
    return target->OnDropFiles(middle.x, middle.y, list);
}

}  // namespace

TEST_F(MainDialogTest, DroppingAFolderOrAFileInOneSetsTheIconFolder) {
    OpenDialog();
    const std::string icons = base.MakeDir("my icons");
    const std::string other = base.MakeDir("other");
    base.Write("other/a.ico", std::string("x"));
    const std::string start = base / "start";
    SetText(Folder, ToWx(start));

    struct Case {
        std::vector<std::string> dropped;
        bool taken;
        std::string shown;
    };
    const Case cases[] = {
        {{icons}, true, icons},
        {{other + "/a.ico"}, true, other},                 // a file means its folder
        {{icons + "//"}, true, icons},                      // without trailing separators
        {{icons, other}, true, icons},                      // the first of several
        {{base / "gone"}, false, icons},                    // nothing there: left as it was
        {{}, false, icons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped.empty() ? "nothing" : c.dropped.front());
        EXPECT_EQ(Drop(dlg, c.dropped), c.taken);
        EXPECT_EQ(Text(Folder), c.shown);
    }
    EXPECT_TRUE(Drop(dlg, {RootFolder()}));
    EXPECT_EQ(Text(Folder), RootFolder());
}

TEST_F(MainDialogTest, AFolderGivenAtStartIsShownAbsoluteAndAMissingOneChangesNothing) {
    const std::string icons = base.MakeDir("icons");
    base.Write("icons/a.ico", std::string("x"));
    OpenDialog();
    wxSetWorkingDirectory(ToWx(base.Path()));
    EXPECT_TRUE(dlg->SetIconFolder("icons"));
    EXPECT_EQ(Text(Folder), icons);
    EXPECT_TRUE(dlg->SetIconFolder(ToWx(icons + "/a.ico")));
    EXPECT_EQ(Text(Folder), icons);
    EXPECT_FALSE(dlg->SetIconFolder("no such folder"));
    EXPECT_EQ(Text(Folder), icons);
}
