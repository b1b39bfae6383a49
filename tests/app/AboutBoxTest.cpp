// The About box and its link.
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "AboutDlg.h"
#include "AppTexts.h"
#include "GuiTestSupport.h"
#include "LinkLabel.h"
#include "TiloraDlg.h"
#include "ControlIds.h"

namespace {

// Checks the box as the About button opens it.
class InspectAbout : public wxExpectModalBase<CAboutDlg, InspectAbout> {
public:
    explicit InspectAbout(const wxWindow* owner) : m_owner(owner) {}

protected:
    // The modal hook runs this in place of showing the box, and the value returned becomes what
    // ShowModal gives its caller.
    int OnInvoked(CAboutDlg* box) const override {
        EXPECT_EQ(box->GetTitle(), "About");
        EXPECT_EQ(box->GetParent(), m_owner);
        // The size is in dialog units, which scale with the dialog's font, so the check is not
        // tied to one font's pixel size.
        EXPECT_EQ(box->GetClientSize(), box->ConvertDialogToPixels(wxSize(185, 117)));
        EXPECT_EQ(box->FindWindow(ControlId::AboutText)->GetLabel(), AppText::kAboutText);
        for (wxWindow* child : box->GetChildren()) {
            EXPECT_EQ(dynamic_cast<wxButton*>(child), nullptr) << "the box has no buttons";
        }
        const CLinkLabel& link = box->Link();
        EXPECT_EQ(link.GetId(), CLinkLabel::kId);
        EXPECT_EQ(link.GetRect(), box->LinkStatic()->GetRect());
        EXPECT_FALSE(box->LinkStatic()->IsShown());
        EXPECT_EQ(link.GetLinkText(), "Quorvel software");
        EXPECT_EQ(link.GetLinkTarget(), AppText::kMakerWebAddress);
        return wxID_OK;
    }

private:
    const wxWindow* m_owner;
};

// Blue and red pixels of the link as it draws itself now.
struct Inks {
    int blue = 0;
    int red = 0;
};

// Draws the link through its own Render into a bitmap of its client size and counts the pixels
// there, so nothing is read back from the screen.
Inks RenderedInks(const CLinkLabel& link) {
    wxBitmap bitmap(link.GetClientSize());
    {
        // The inner block ends the memory DC before the bitmap is converted, since a bitmap still
        // selected into a DC may not hold the finished drawing.
        wxMemoryDC dc(bitmap);
        link.Render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    Inks inks;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // Each test adds 0 or 1. Pixels blended at the edges of letters are left out: (0, 0,
            // 255) counts as blue, (128, 128, 255) as neither.
            inks.blue += b > 200 && r < 60 && g < 60;
            inks.red += r > 200 && b < 60 && g < 60;
        }
    }
    return inks;
}

// ProcessEvent handles the event before it returns, so callers can check the link at once. The
// position is in the link's own coordinates, and the real pointer does not move.
void Move(CLinkLabel& link, int x, int y) {
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(x, y));
    move.SetEventObject(&link);
    link.GetEventHandler()->ProcessEvent(move);
}

void ClickOn(CLinkLabel& link) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(2, 2));
    down.SetEventObject(&link);
    link.GetEventHandler()->ProcessEvent(down);
}

class AboutBoxTest : public testing::Test {
protected:
    void SetUp() override {
        box = new CAboutDlg(nullptr);
        box->Show();
        Pump(20);
        box->Link().SetLauncher([this](const wxString& address) {
            opened.push_back(address);
            return false;  // as when no program takes it: nothing may show
        });
    }
    void TearDown() override {
        // Destroy puts off the deletion of a top-level window to idle time; Pump gives it that
        // time while opened, which the launcher refers to, still exists.
        box->Destroy();
        Pump(10);
    }

    CAboutDlg* box = nullptr;
    std::vector<wxString> opened;
};

}  // namespace

TEST_F(MainDialogTest, AboutButtonOpensTheAboutBox) {
    OpenDialog();
    wxTEST_DIALOG(Press(dlg, ControlId::About), InspectAbout(dlg));
}

TEST(AboutText, HasElevenLinesEachEndedAndFourOfThemEmpty) {
    const wxString text = AppText::kAboutText;
    ASSERT_TRUE(text.EndsWith("\n"));
    // The last newline is cut off first, as it would add a twelfth, empty piece. The '\0' turns
    // off wxSplit's escape character.
    const wxArrayString lines = wxSplit(text.BeforeLast('\n'), '\n', '\0');
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Tilora");
    EXPECT_EQ(lines[2], "Version 1.0");
    for (size_t empty : {1, 3, 6, 8}) {
        EXPECT_EQ(lines[empty], "") << "line " << empty + 1;
    }
    for (size_t full : {4, 5, 7, 9, 10}) {
        EXPECT_NE(lines[full], "") << "line " << full + 1;
    }
}

TEST_F(AboutBoxTest, LinkTurnsRedUnderThePointerAndBlueAgainWhenItLeaves) {
    CLinkLabel& link = box->Link();
    Inks cold = RenderedInks(link);
    EXPECT_GT(cold.blue, 20);
    EXPECT_EQ(cold.red, 0);

    Move(link, 3, 3);
    EXPECT_TRUE(link.IsHot());
    EXPECT_TRUE(link.HasCapture());
    const Inks hot = RenderedInks(link);
    EXPECT_GT(hot.red, 20);
    EXPECT_EQ(hot.blue, 0);

    Move(link, 4, 4);  // still over it
    EXPECT_TRUE(link.IsHot());
    // A negative x is outside the link. A real pointer's motion out here would reach the link only
    // through the capture it holds.
    Move(link, -5, 3);
    EXPECT_FALSE(link.IsHot());
    EXPECT_FALSE(link.HasCapture());
    cold = RenderedInks(link);
    EXPECT_GT(cold.blue, 20);
}

TEST_F(AboutBoxTest, ClickOpensTheTargetOrTheTextAndStaysRed) {
    CLinkLabel& link = box->Link();
    Move(link, 3, 3);
    ClickOn(link);
    EXPECT_TRUE(link.IsHot());
    // Leaving gives up the capture before the second link is made over the same static text.
    Move(link, 1000, 3);

    CLinkLabel bare;
    // With an empty target the address opened is the text itself. This launcher reports success,
    // the fixture's reports failure, so both answers are met.
    bare.CreateFromStatic(box->LinkStatic(), "https://text.example/", "");
    bare.SetLauncher([this](const wxString& address) {
        opened.push_back(address);
        return true;
    });
    ClickOn(bare);
    EXPECT_EQ(opened, (std::vector<wxString> {AppText::kMakerWebAddress, "https://text.example/"}));
}

TEST_F(AboutBoxTest, LosingOrDyingWithTheCaptureIsHandled) {
    CLinkLabel& link = box->Link();
    Move(link, 3, 3);
    ASSERT_TRUE(link.HasCapture());
    wxMouseCaptureLostEvent lost(link.GetId());
    lost.SetEventObject(&link);
    link.GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(link.IsHot());

    // Dying while hot: the next capture elsewhere must not trip over it.
    auto* doomed = new CLinkLabel;
    doomed->CreateFromStatic(box->LinkStatic(), "x", "");
    Move(*doomed, 1, 1);
    delete doomed;
    Move(link, 3, 3);
    EXPECT_TRUE(link.HasCapture());
    Move(link, -5, -5);
}

TEST(AboutBoxKeys, EnterEscapeAndTheCloseBoxEachEndTheBox) {
    for (int way : {int(WXK_RETURN), int(WXK_ESCAPE), 0}) {
        CAboutDlg box(nullptr);
        wxTimer failsafe;
        // If nothing else ends the box within five seconds, the timer ends it with -7, so the test
        // fails instead of hanging. The timer is declared after the box and so dies before it.
        failsafe.Bind(wxEVT_TIMER, [&box](wxTimerEvent&) { box.EndModal(-7); });
        failsafe.StartOnce(5000);
        // Queued now and run by the modal loop, because ShowModal does not return until the box is
        // over.
        box.CallAfter([&box, way] {
            Pump(100);
            if (way == 0) {
                box.Close();
            } else {
                wxUIActionSimulator().Char(way);
            }
        });
        EXPECT_NE(box.ShowModal(), -7) << "way " << way;
    }
}

TEST(AboutBoxKeys, EscapeEndsTheBoxWhileThePointerIsOverTheLink) {
    // The link holds the mouse then, and wxGTK sends no char hook.
    CAboutDlg box(nullptr);
    wxTimer failsafe;
    failsafe.Bind(wxEVT_TIMER, [&box](wxTimerEvent&) { box.EndModal(-7); });
    failsafe.StartOnce(5000);
    bool hot = false;
    box.CallAfter([&box, &hot] {
        Pump(100);
        wxUIActionSimulator input;
        const wxRect link = box.Link().GetScreenRect();
        input.MouseMove(link.x + link.width / 2, link.y + link.height / 2);
        Pump(100);
        // Recorded before the Escape ends the box and checked afterwards: without it a pointer
        // that missed the link would let the test pass for the wrong reason.
        hot = box.Link().IsHot() && box.Link().HasCapture();
        input.Char(WXK_ESCAPE);
    });
    EXPECT_NE(box.ShowModal(), -7);
    EXPECT_TRUE(hot);
}

TEST(AboutBoxKeys, TabNeverStopsOnTheLink) {
    CAboutDlg box(nullptr);
    box.Show();
    Pump(100);
    EXPECT_FALSE(box.Link().AcceptsFocusFromKeyboard());
    // The simulated key goes through the system, so this checks where the focus really lands and
    // not just what the link answers.
    wxUIActionSimulator().Char(WXK_TAB);
    Pump(100);
    EXPECT_NE(wxWindow::FindFocus(), &box.Link());
}
