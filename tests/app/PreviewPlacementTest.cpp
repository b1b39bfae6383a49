// Where the sheet preview opens: the rule on rectangles, and the real
// windows on the screen at hand. CTest runs the second group again under a
// window manager whose work area leaves a margin, on two screen sizes.
#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/stopwatch.h>

#include "ControlIds.h"
#include "GuiTestSupport.h"
#include "PreviewPlacement.h"
#include "SheetPreview.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "support/IcoBuilder.h"

using namespace ControlId;

TEST(PlacePreview, RightIfItFitsElseBelowElseOverTheFewestButtons) {
    const wxRect work(0, 30, 1280, 994);  // a panel takes the top 30 pixels
    const wxRect dialog(0, 30, 900, 600);
    const std::vector<wxRect> buttons = {{790, 40, 100, 30}, {790, 80, 100, 30}, {790, 120, 100, 30}};
    struct Case {
        const char* what;
        wxRect dialog;
        wxSize preview;
        wxRect expected;
    };
    const Case cases[] = {
        {"right, its top beside the dialog's", dialog, {380, 300}, {900, 30, 380, 300}},
        {"right, moved up to stay on the screen", {0, 800, 900, 200}, {300, 300}, {900, 724, 300, 300}},
        {"too wide for the right: below", dialog, {381, 300}, {0, 630, 381, 300}},
        {"below, moved left to stay on the screen", {1000, 30, 200, 300}, {400, 300}, {880, 330, 400, 300}},
        // Neither: at the bottom, clear of the buttons, over as little of the dialog as can be.
        {"neither: clear of the buttons", dialog, {800, 500}, {480, 524, 800, 500}},
        {"larger than the work area: shrunk to it", dialog, {2000, 1200}, work},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<wxRect> theirButtons = c.dialog == dialog ? buttons : std::vector<wxRect> {};
        const wxRect place = PlacePreview(work, c.dialog, c.preview, theirButtons);
        EXPECT_EQ(place, c.expected) << place.x << "," << place.y << " " << place.width << "x" << place.height;
        EXPECT_TRUE(work.Contains(place));
    }
    // Buttons near every corner of a dialog as large as the work area: the
    // one place clear of them all is just right of the top left one.
    const std::vector<wxRect> around = {{10, 40, 50, 20}, {10, 900, 50, 20}, {1200, 40, 50, 20}, {700, 1000, 50, 20}};
    const wxRect place = PlacePreview(work, wxRect(0, 30, 1280, 994), {600, 600}, around);
    EXPECT_EQ(place, wxRect(60, 30, 600, 600));
    // Where every place covers one, it is one.
    const std::vector<wxRect> grid = {{300, 300, 50, 20}, {900, 300, 50, 20}, {300, 700, 50, 20}, {900, 700, 50, 20}};
    const wxRect fewest = PlacePreview(work, wxRect(0, 30, 1280, 994), {700, 700}, grid);
    EXPECT_EQ(std::count_if(grid.begin(), grid.end(), [&](const wxRect& b) { return fewest.Intersects(b); }), 1);
}

namespace {

// The dialog, shown where it starts, and runs that open the preview.
class PreviewOnScreen : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        base.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
        OpenDialog();
        SetText(Folder, ToWx(base / "icons"));
        SetText(BitmapFile, ToWx(base / "sheet.bmp"));
        SetText(IconSize, "32");
        SetText(IconGap, "8");
        SetText(IconsPerRow, "2");
        work = WorkArea();
        // Where the program puts it; a window manager may have placed it elsewhere.
        dlg->Move(work.GetPosition());
        Pump(300);
    }

    // A window manager's work area arrives after it starts: it is waited for
    // as long as the screen is still whole and the margin is expected.
    wxRect WorkArea() {
        wxStopWatch watch;
        wxRect area = wxDisplay(0u).GetClientArea();
        while (std::getenv("TILORA_TEST_WORK_AREA_MARGIN") != nullptr && area == wxDisplay(0u).GetGeometry() &&
               watch.Time() < 5000) {
            Pump(50);
            area = wxDisplay(0u).GetClientArea();
        }
        return area;
    }

    // Opens the preview at this client size; its frame, once the screen has it.
    wxRect OpenPreview(const wxSize& client) {
        if (dlg->Preview() != nullptr) {
            dlg->Preview()->Close();
            Pump(100);
        }
        dlg->PreviewRemembered().size = client;
        Press(dlg, CreateBitmap);
        Pump(500);
        EXPECT_NE(dlg->Preview(), nullptr);
        return dlg->Preview() != nullptr ? dlg->Preview()->GetScreenRect() : wxRect();
    }

    std::vector<wxRect> Buttons() const {
        std::vector<wxRect> rects;
        for (wxWindow* child : dlg->GetChildren()) {
            if (dynamic_cast<wxButton*>(child) != nullptr) {
                rects.push_back(child->GetScreenRect());
            }
        }
        return rects;
    }

    wxRect work;
};

std::string Describe(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

}  // namespace

TEST_F(PreviewOnScreen, OpensBesideTheDialogAndNeverOverItsButtonsOrOffTheWorkArea) {
    if (const char* margin = std::getenv("TILORA_TEST_WORK_AREA_MARGIN")) {
        EXPECT_EQ(work.y, std::atoi(margin)) << "the window manager's work area";
    }
    const wxRect dialog = dlg->GetScreenRect();
    SCOPED_TRACE("work area " + Describe(work) + ", dialog " + Describe(dialog));
    const int roomRight = work.GetRight() - dialog.GetRight();
    const int roomBelow = work.GetBottom() - dialog.GetBottom();
    // What the frame adds around the client area, as this screen draws it.
    const wxRect probe = OpenPreview(wxSize(300, 150));
    const wxSize frame = probe.GetSize() - wxSize(300, 150);

    if (roomRight >= 200 + frame.x) {
        SCOPED_TRACE("room on the right");
        const wxRect preview = OpenPreview(wxSize(roomRight - frame.x - 10, 200));
        EXPECT_EQ(preview.x, dialog.GetRight() + 1) << Describe(preview);
        EXPECT_EQ(preview.y, std::max(dialog.y, work.y)) << Describe(preview);
        EXPECT_TRUE(work.Contains(preview)) << Describe(preview);
    }
    if (roomBelow >= 100 + frame.y) {
        SCOPED_TRACE("room below only");
        const wxRect preview = OpenPreview(wxSize(std::max(roomRight, 0) + 50, roomBelow - frame.y - 10));
        EXPECT_EQ(preview.y, dialog.GetBottom() + 1) << Describe(preview);
        EXPECT_EQ(preview.x, std::max(dialog.x, work.x)) << Describe(preview);
        EXPECT_TRUE(work.Contains(preview)) << Describe(preview);
    }
    for (const wxSize& client : {wxSize(work.width * 2 / 3, work.height * 2 / 3), wxSize(work.width, work.height)}) {
        SCOPED_TRACE("no room beside it: " + std::to_string(client.x) + "x" + std::to_string(client.y));
        const wxRect preview = OpenPreview(client);
        EXPECT_TRUE(work.Contains(preview)) << Describe(preview);
        // No place in the work area covers fewer of the buttons.
        const std::vector<wxRect> buttons = Buttons();
        const auto covered = [&](const wxRect& place) {
            return std::count_if(buttons.begin(), buttons.end(), [&](const wxRect& b) { return place.Intersects(b); });
        };
        auto fewest = covered(preview);
        for (int y = work.y; y + preview.height <= work.GetBottom() + 1; y += 4) {
            for (int x = work.x; x + preview.width <= work.GetRight() + 1; x += 4) {
                fewest = std::min(fewest, covered(wxRect(wxPoint(x, y), preview.GetSize())));
            }
        }
        EXPECT_EQ(covered(preview), fewest) << Describe(preview);
    }
}
