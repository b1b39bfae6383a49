// The progress gauge of long runs, over the summary while the dialog keeps
// repainting, and how often it moves.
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
