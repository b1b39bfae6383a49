// The sheet preview a run opens: the sheet it shows, kept and refreshed
// across runs, and full-colour sheets over their ground.
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "ControlIds.h"
#include "FramedLabel.h"
#include "GuiTestSupport.h"
#include "PreviewCanvas.h"
#include "SheetPreview.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "support/BmpReader.h"
#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "SheetPreviewFixture.h"

#include <set>

using namespace ControlId;

TEST_F(SheetPreviewTest, ARunOpensThePreviewWithTheWrittenSheetAndItsGrid) {
    base.Write("icons/a.ico", SolidIco(32, 8, kRed));
    base.Write("icons/b.ico", SolidIco(32, 4, kBlue));
    base.Write("icons/c.ico", SolidIco(32, 8, kGreen));
    Run();
    CSheetPreview* preview = dlg->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetTitle(), "Sheet preview - sheet.bmp");
    EXPECT_EQ(ToolkitTitle(preview), "Sheet preview - sheet.bmp");
    EXPECT_TRUE(dlg->IsEnabled());

    BmpPicture sheet;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(base / "sheet.bmp"), sheet, error)) << error;
    ASSERT_EQ(sheet.width, 80);
    ASSERT_EQ(sheet.Height(), 80);
    CPreviewCanvas* canvas = preview->Canvas();
    EXPECT_EQ(canvas->CellSize(), 40);
    EXPECT_GE(canvas->Zoom(), 2);  // a small sheet is shown larger, to fit
    const wxImage shown = Rendered();
    const int zoom = canvas->Zoom();
    // The middle of each cell, and the ground beside and below the icons.
    for (const wxPoint& p : {wxPoint(20, 20), wxPoint(60, 20), wxPoint(20, 60), wxPoint(60, 60), wxPoint(2, 20),
                             wxPoint(45, 38), wxPoint(78, 78)}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Every screen pixel of a zoomed sheet pixel has its colour; the
        // first of each is on the grid only at cell borders.
        EXPECT_EQ(At(shown, p.x * zoom + zoom - 1, p.y * zoom + zoom - 1), sheet.Colour(p.x, p.y));
    }
    EXPECT_EQ(sheet.Colour(20, 20), kRed);
    EXPECT_EQ(sheet.Colour(60, 20), kBlue);
    EXPECT_EQ(sheet.Colour(20, 60), kGreen);

    // The grid lies on the first pixel column and row of every cell; G hides it.
    const Rgb grid = At(shown, 40 * zoom, 20 * zoom);
    EXPECT_NE(grid, kWhite);
    EXPECT_EQ(At(shown, 40 * zoom, 1 * zoom), grid);
    EXPECT_EQ(At(shown, 20 * zoom, 40 * zoom), grid);
    EXPECT_EQ(At(shown, 80 * zoom - 1, 20 * zoom), grid);  // closing the last column
    EXPECT_EQ(At(shown, 20 * zoom, 80 * zoom - 1), grid);  // and the last row
    EXPECT_EQ(At(shown, 40 * zoom - 1, 20 * zoom), kWhite);
    EXPECT_EQ(At(shown, 40 * zoom + 1, 20 * zoom), kWhite);
    Key(preview, 'G');
    EXPECT_FALSE(canvas->GridShown());
    EXPECT_EQ(At(Rendered(), 40 * zoom, 20 * zoom), kWhite);
    Key(preview, 'g');
    EXPECT_TRUE(canvas->GridShown());
}

TEST_F(SheetPreviewTest, ItKeepsTheSizeAndZoomTheUserGaveItWhileTheProgramRuns) {
    base.Write("icons/a.ico", SolidIco(32, 8, kRed));
    Run();
    CSheetPreview* preview = dlg->Preview();
    ASSERT_NE(preview, nullptr);
    const int fitted = preview->Canvas()->Zoom();
    const wxSize fittedSize = preview->GetClientSize();
    // Closed untouched, the next one fits its own sheet again.
    preview->Close();
    Pump(50);
    EXPECT_FALSE(dlg->PreviewRemembered().size.has_value());
    EXPECT_FALSE(dlg->PreviewRemembered().zoom.has_value());
    Run();
    preview = dlg->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetClientSize(), fittedSize);

    Key(preview, '-');
    preview->SetClientSize(411, 222);  // as the user drags its edge
    Pump(100);
    Run();  // a later run keeps them in the open preview
    EXPECT_EQ(preview->GetClientSize(), wxSize(411, 222));
    EXPECT_EQ(preview->Canvas()->Zoom(), fitted - 1);

    preview->Close();
    Pump(50);
    ASSERT_EQ(dlg->Preview(), nullptr);
    base.Write("icons/b.ico", SolidIco(32, 4, kBlue));
    Run();  // and a new one opens with them
    ASSERT_NE(dlg->Preview(), nullptr);
    EXPECT_EQ(dlg->Preview()->GetClientSize(), wxSize(411, 222));
    EXPECT_EQ(dlg->Preview()->Canvas()->Zoom(), fitted - 1);
}

TEST_F(SheetPreviewTest, LaterRunsRefreshItAndARunThatWritesNothingMarksItOld) {
    base.Write("icons/a.ico", SolidIco(32, 8, kRed));
    Run();
    CSheetPreview* preview = dlg->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Canvas()->Picture().GetWidth(), 40);

    base.Write("icons/b.ico", SolidIco(32, 4, kBlue));
    Run();
    EXPECT_EQ(dlg->Preview(), preview);  // the same window, refreshed
    EXPECT_EQ(preview->Canvas()->Picture().GetWidth(), 80);
    EXPECT_EQ(preview->GetTitle(), "Sheet preview - sheet.bmp");

    SetText(IconSize, "26");
    wxTEST_DIALOG(Press(dlg, CreateBitmap), ExpectMessage("Icon size must be a multiple of 4: 16, 24, 32, 48 etc", dlg));
    EXPECT_EQ(dlg->Preview(), preview);
    EXPECT_EQ(preview->GetTitle(), "Sheet preview - sheet.bmp (old)");
    EXPECT_EQ(preview->Canvas()->Picture().GetWidth(), 80);

    // Closed, it is simply gone; the next run opens a new one.
    preview->Close();
    Pump(50);
    EXPECT_EQ(dlg->Preview(), nullptr);
    SetText(IconSize, "32");
    SetText(BitmapFile, ToWx(base / "second.bmp"));
    Run();
    ASSERT_NE(dlg->Preview(), nullptr);
    EXPECT_EQ(dlg->Preview()->GetTitle(), "Sheet preview - second.bmp");
}

TEST_F(SheetPreviewTest, FullColourSheetsShowOverAMidGreyCheckerboardOrTheGroundBChooses) {
    IcoFile half;
    half.images = {TrueColourImage(32, 32, {255, 0, 0, 255})};
    half.images[0].colours.assign(32 * 32, {255, 0, 0, 0});  // clear, but for its top half
    for (size_t i = 32 * 16; i < 32 * 32; ++i) {
        half.images[0].colours[i] = {255, 0, 0, 255};
    }
    base.Write("icons/a.ico", BuildIco(half));
    // The ground in the clear part of the cell, inside the grid lines.
    const auto ground = [&] {
        const int zoom = dlg->Preview()->Canvas()->Zoom();
        const wxImage shown = Rendered();
        std::set<Rgb> seen;
        for (int x = zoom + 1; x < 39 * zoom; x += 3) {
            seen.insert(At(shown, x, 25 * zoom + 1));
        }
        return seen;
    };
    for (const char* format : {"bmp32", "png"}) {
        SCOPED_TRACE(format);
        Control<wxChoice>(dlg, FormatChoice)->SetSelection(std::string(format) == "png" ? 3 : 2);
        SetText(BitmapFile, ToWx(base / (std::string("sheet.") + format)));
        Run();
        ASSERT_NE(dlg->Preview(), nullptr);
        const wxImage& picture = dlg->Preview()->Canvas()->Picture();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), 40);
        EXPECT_TRUE(picture.HasAlpha());
        const int zoom = dlg->Preview()->Canvas()->Zoom();
        // The icon's opaque half is red; its clear half and the gap show two
        // unequal mid greys, on which white and black icons both stand out.
        EXPECT_EQ(At(Rendered(), 20 * zoom + 1, 10 * zoom + 1), kRed);
        const std::set<Rgb> checks = ground();
        EXPECT_EQ(checks.size(), 2U) << "a checkerboard has two shades";
        for (const Rgb& c : checks) {
            EXPECT_EQ(c[0], c[2]);
            EXPECT_GE(c[0], 80);
            EXPECT_LE(c[0], 180);
        }
    }

    // B switches to a dark ground, a light one and back; the status line
    // tells which, and the next preview opens with it.
    CSheetPreview* preview = dlg->Preview();
    preview->ShowCell(-1, -1);
    const std::string zoom = FromWx(wxString::Format("Zoom %dx", preview->Canvas()->Zoom()));
    EXPECT_EQ(FromWx(preview->GetStatusBar()->GetStatusText()), zoom + "  background: checkerboard");
    const struct {
        const char* name;
        int brightness;
    } grounds[] = {{"dark", 32}, {"light", 255}, {"checkerboard", -1}};
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.name);
        Key(preview, 'b');
        EXPECT_EQ(FromWx(preview->GetStatusBar()->GetStatusText()), zoom + "  background: " + g.name);
        if (g.brightness >= 0) {
            const uint8_t v = static_cast<uint8_t>(g.brightness);
            EXPECT_EQ(ground(), (std::set<Rgb> {{v, v, v}}));
        } else {
            EXPECT_EQ(ground().size(), 2U);
        }
    }
    Key(preview, 'B');
    preview->Close();
    Pump(50);
    Run();
    ASSERT_NE(dlg->Preview(), nullptr);
    EXPECT_EQ(dlg->Preview()->Canvas()->GetGround(), CPreviewCanvas::Ground::Dark);
}
