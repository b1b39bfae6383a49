// The sheet preview a run opens, and the progress gauge of long runs.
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

#include <set>

using namespace ControlId;

namespace {

constexpr Rgb kRed {255, 0, 0}, kBlue {0, 0, 255}, kGreen {0, 255, 0}, kWhite {255, 255, 255};

class SheetPreviewTest : public MainDialogTest {
protected:
    void SetUp() override {
        icons = base.MakeDir("icons");
        OpenDialog();
        SetText(Folder, ToWx(icons));
        SetText(BitmapFile, ToWx(base / "sheet.bmp"));
        SetText(IconSize, "32");
        SetText(IconGap, "8");
        SetText(IconsPerRow, "2");
    }

    void Run() {
        Press(dlg, CreateBitmap);
        Pump(50);
    }

    // The preview's picture as it draws it now, at its zoom.
    wxImage Rendered() {
        CPreviewCanvas* canvas = dlg->Preview()->Canvas();
        const wxSize size = canvas->Picture().GetSize() * canvas->Zoom();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            canvas->Render(dc, wxRect(size));
        }
        return bitmap.ConvertToImage();
    }

    static Rgb At(const wxImage& image, int x, int y) {
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    void Key(wxWindow* window, int key, bool control = false) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetControlDown(control);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    std::string icons;
};

}  // namespace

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

TEST_F(SheetPreviewTest, ZoomGoesFromOneToEightByKeysAndCtrlWheel) {
    base.Write("icons/a.ico", SolidIco(32, 8, kRed));
    Run();
    ASSERT_NE(dlg->Preview(), nullptr);
    CSheetPreview* preview = dlg->Preview();
    CPreviewCanvas* canvas = preview->Canvas();
    for (int i = 0; i < 10; ++i) {
        Key(preview, '-');
    }
    EXPECT_EQ(canvas->Zoom(), 1);
    Key(preview, '+');
    Key(preview, WXK_NUMPAD_ADD);
    EXPECT_EQ(canvas->Zoom(), 3);
    Key(preview, WXK_NUMPAD_SUBTRACT);
    EXPECT_EQ(canvas->Zoom(), 2);
    for (int i = 0; i < 10; ++i) {
        Key(preview, '=');
    }
    EXPECT_EQ(canvas->Zoom(), 8);
    // Nearest neighbour: a zoomed pixel is a square of one colour.
    const wxImage shown = Rendered();
    EXPECT_EQ(shown.GetSize(), wxSize(40 * 8, 40 * 8));
    EXPECT_EQ(At(shown, 20 * 8, 20 * 8), kRed);
    EXPECT_EQ(At(shown, 20 * 8 + 7, 20 * 8 + 7), kRed);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.SetControlDown(true);
    wheel.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas->Zoom(), 7);
    wheel.m_wheelRotation = 120;
    canvas->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas->Zoom(), 8);
    wheel.SetControlDown(false);  // the plain wheel scrolls
    canvas->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(canvas->Zoom(), 8);
}

TEST_F(SheetPreviewTest, HoveringACellNamesItsIconAndCell) {
    base.Write("icons/a.ico", SolidIco(32, 8, kRed));
    base.Write("icons/b.ico", SolidIco(32, 4, kBlue));
    base.Write("icons/c.ico", SolidIco(32, 8, kGreen));
    Run();
    ASSERT_NE(dlg->Preview(), nullptr);
    CSheetPreview* preview = dlg->Preview();
    CPreviewCanvas* canvas = preview->Canvas();
    canvas->Scroll(0, 0);
    const int zoom = canvas->Zoom();
    const auto hover = [&](int x, int y) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(x * zoom, y * zoom));
        move.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(move);
        return FromWx(preview->GetStatusBar()->GetStatusText());
    };
    // The cell, the file's name and its image first; then the path, whole
    // when there is room and given way in its middle when not.
    const auto expectCell = [&](const std::string& shown, const std::string& front, const std::string& path) {
        ASSERT_EQ(shown.rfind(front + "  ", 0), 0u) << shown << " (" << shown.size() << " characters)";
        const std::string rest = shown.substr(front.size() + 2);
        const size_t dots = rest.find("...");
        if (dots == std::string::npos) {
            EXPECT_EQ(rest, path);
        } else {
            EXPECT_EQ(path.rfind(rest.substr(0, dots), 0), 0u) << rest;
            const std::string tail = rest.substr(dots + 3);
            EXPECT_GE(tail.size(), 1u) << rest;
            EXPECT_EQ(path.substr(path.size() - tail.size()), tail) << rest;
        }
    };
    // What the bar really draws: wx cuts the end of a line too long for it.
    const auto cutByTheBar = [&] {
        wxStatusBar* bar = preview->GetStatusBar();
        bar->Refresh();
        bar->Update();
        Pump(50);
        return bar->GetField(0).IsEllipsized();
    };
    // A new width reaches the status bar when the display has resized the
    // window, which may take a while on a busy machine.
    const auto resize = [&](int width) {
        preview->SetClientSize(width, preview->GetClientSize().y);
        wxStopWatch watch;
        do {
            Pump(20);
        } while (preview->GetStatusBar()->GetSize().x != width && watch.Time() < 3000);
        Pump(50);
    };
    resize(1200);
    // Cells, columns, rows and images counted from 0, as the JSON report does.
    EXPECT_EQ(hover(50, 10), "cell 1 (column 1, row 0)  b.ico  image 0: 32x32, 4 bits  " + InFolder(icons, "b.ico"));
    EXPECT_FALSE(cutByTheBar());
    expectCell(hover(10, 50), "cell 2 (column 0, row 1)  c.ico  image 0: 32x32, 8 bits", InFolder(icons, "c.ico"));
    EXPECT_EQ(hover(41, 79), "cell 3 (column 1, row 1)  empty");
    EXPECT_EQ(hover(200, 10), FromWx(wxString::Format("Zoom %dx", zoom)));  // off the sheet

    // Narrower, the path gives way in its middle, its end stays whole, and
    // so does the front.
    // Where there is no room for a path at all, the front stands alone.
    const std::string front = "cell 1 (column 1, row 0)  b.ico  image 0: 32x32, 4 bits";
    int shortened = 0;
    for (int width = 440; width <= 1000; width += 40) {
        SCOPED_TRACE(width);
        resize(width);
        const std::string narrow = hover(50, 10);
        if (narrow != front) {
            expectCell(narrow, front, InFolder(icons, "b.ico"));
            shortened += narrow.find("...") != std::string::npos;
        }
        EXPECT_FALSE(cutByTheBar()) << narrow;
    }
    EXPECT_GE(shortened, 1) << "no width shortened the path";
}

TEST_F(SheetPreviewTest, ItCountsCellsAndImagesAsTheJsonReportDoes) {
    // Files whose images stand in different places of their directories.
    IcoFile two, three;
    two.images = {SolidImage(16, 4, kRed), SolidImage(32, 8, kRed)};
    three.images = {SolidImage(48, 8, kBlue), SolidImage(16, 8, kBlue), SolidImage(32, 4, kBlue)};
    base.Write("icons/a.ico", BuildIco(two));
    base.Write("icons/b.ico", SolidIco(32, 8, kGreen));
    base.Write("icons/c.ico", BuildIco(three));
    Run();
    ASSERT_NE(dlg->Preview(), nullptr);
    CSheetPreview* preview = dlg->Preview();
    preview->SetClientSize(1200, preview->GetClientSize().y);
    Pump(50);
    const ProcessResult cli = RunCli({"--json", "-s", "32", "-g", "8", "-r", "2", icons, base / "cli.bmp"});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    for (const char* name : {"a.ico", "b.ico", "c.ico"}) {
        SCOPED_TRACE(name);
        // The file's entry of the report: its chosen image and its cell.
        const size_t entry = cli.out.find(std::string("\"") + name);
        ASSERT_NE(entry, std::string::npos) << cli.out;
        const auto number = [&](const std::string& key) {
            const size_t at = cli.out.find("\"" + key + "\":", entry);
            return at == std::string::npos ? -1 : std::atoi(cli.out.c_str() + at + key.size() + 3);
        };
        const int column = number("column"), row = number("row");
        ASSERT_GE(column, 0);
        preview->ShowCell(column, row);
        const std::string shown = FromWx(preview->GetStatusBar()->GetStatusText());
        const std::string expected = "cell " + std::to_string(number("index")) + " (column " + std::to_string(column) +
                                     ", row " + std::to_string(row) + ")  " + name + "  image " +
                                     std::to_string(number("chosen")) + ": 32x32";
        EXPECT_EQ(shown.rfind(expected, 0), 0u) << shown << "\n" << cli.out;
    }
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

TEST_F(SheetPreviewTest, ALongRunMovesTheGaugeOverTheSummaryAndRepaintsTheDialog) {
    for (int i = 0; i < 12; ++i) {
        base.Write("icons/" + std::to_string(i) + ".ico", SolidIco(32, 4, kBlue));
    }
    // A slowed run: 120 ms pass for the gauge with every file, and a little
    // real time so the display gets to draw.
    uint32_t now = 0;
    dlg->SetProgressClock([&now] {
        wxMilliSleep(15);
        return now += 120;
    });
    std::vector<int> values;
    int paintsInRun = 0;
    bool inRun = false;
    auto* label = Control<CFramedLabel>(dlg, Folder);
    label->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        paintsInRun += inRun;
        event.Skip();
    });
    wxGauge* gauge = dlg->ProgressGauge();
    dlg->OnProgressShown([&](int value) {
        inRun = true;
        EXPECT_TRUE(gauge->IsShown());
        EXPECT_EQ(gauge->GetValue(), value);
        values.push_back(value);
        label->Refresh();  // drawn again at the next showing, if the dialog repaints
    });
    Run();
    inRun = false;
    EXPECT_GE(values.size(), 10u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.back(), values.front());
    EXPECT_EQ(values.back(), CRunProgress::kRange);
    EXPECT_GE(paintsInRun, 3);
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_TRUE(Control<wxWindow>(dlg, Summary)->GetRect().Contains(gauge->GetRect()));

    // A run that ends within half a second shows nothing.
    dlg->SetProgressClock([&now] { return now += 10; });
    values.clear();
    Run();
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(gauge->IsShown());
}

TEST(RunProgress, StaysQuietForHalfASecondThenShowsAtMostTenTimesASecond) {
    uint32_t now = 4000000000u;  // the tick count wraps during the run
    CRunProgress progress([&now] { return now; });
    progress.Start();
    int value = -1;
    struct Step {
        uint32_t advance;
        tilora::RunStage stage;
        int done, total;
        bool shown;
        int value;
    };
    const Step steps[] = {
        {100, tilora::RunStage::Survey, 1, 10, false, -1},
        {399, tilora::RunStage::Survey, 2, 10, false, -1},
        {1, tilora::RunStage::Survey, 3, 10, true, 150},
        {99, tilora::RunStage::Survey, 4, 10, false, 150},
        {1, tilora::RunStage::Survey, 5, 10, true, 250},
        {300000000, tilora::RunStage::Sheet, 0, 4, true, 500},
        {100, tilora::RunStage::Sheet, 4, 4, true, 1000},
    };
    for (const Step& s : steps) {
        now += s.advance;
        EXPECT_EQ(progress.Report(s.stage, s.done, s.total, value), s.shown) << s.done;
        EXPECT_EQ(value, s.value) << s.done;
    }
    EXPECT_EQ(CRunProgress::ValueOf(tilora::RunStage::Sheet, 0, 0), 1000);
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
