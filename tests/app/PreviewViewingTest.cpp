// Reading the sheet preview: zoom by keys and wheel, the cell under the
// pointer named, and its counts against the JSON report.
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
