// "Create bitmap" in the dialog: the run, its progress over the summary box,
// and the preview of the sheet it wrote.
#include <memory>
#include <optional>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "AppTexts.h"
#include "ControlIds.h"
#include "PreviewPlacement.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "TopWindow.h"
#include "run/ConversionRun.h"
#include "settings/SettingsRunStore.h"

using namespace tilora;

void CTiloraDlg::PlaceGauge() {
    // Over the middle of the summary box, which a run empties when it
    // starts: no control of the dialog moves for it.
    const wxRect summary = m_summary->GetRect();
    m_gauge = new wxGauge(this, wxID_ANY, CRunProgress::kRange);
    const int height = m_gauge->GetBestSize().y;
    m_gauge->SetSize(summary.x + summary.width / 8, summary.y + (summary.height - height) / 2, summary.width * 3 / 4,
                     height);
    m_gauge->Hide();
}

void CTiloraDlg::OnCreateBitmap(wxCommandEvent&) {
    // While the gauge repaints, input waits; this only guards against a
    // run being started from inside a run all the same.
    if (m_running) {
        return;
    }
    m_running = true;
    m_cells.clear();
    m_skippedFolders = 0;
    // The sheet's path and cell only count when the run writes a sheet.
    const RunValues values = ControlValues();
    const std::string sheetPath = values.bitmapFile;
    const int cellSize = values.iconSize + values.iconGap;
    RunOutcome outcome;
    {
        // The run blocks the dialog until the sheet is written.
        wxBusyCursor busy;
        m_progress.Start();
        std::optional<CSettingsRunStore> store;
        if (m_settingsPlace) {
            store.emplace(*m_settingsPlace);
        }
        outcome = RunConversion(*this, m_catalogue, store ? &*store : nullptr, values);
    }
    m_gauge->Hide();
    m_running = false;
    NoteSkippedFolders();
    if (outcome == RunOutcome::Written) {
        ShowPreview(sheetPath, cellSize);
    } else if (m_preview) {
        m_preview->MarkOld();
    }
}

void CTiloraDlg::Progress(RunStage stage, int done, int total) {
    int value = 0;
    if (!m_progress.Report(stage, done, total, value)) {
        return;
    }
    m_gauge->SetValue(value);
    m_gauge->Show();
    // Paint and size events only: clicks and keys wait until the run is
    // over, so nothing can change the run's inputs or start another run.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
    } else {
        // Outside any loop (a test's own driving): a loop just for this.
        std::unique_ptr<wxEventLoopBase> own(wxTheApp->GetTraits()->CreateEventLoop());
        own->YieldFor(wxEVT_CATEGORY_UI);
    }
    if (m_progressShown) {
        m_progressShown(value);
    }
}

void CTiloraDlg::FolderSkipped(const SkippedFolder&) { ++m_skippedFolders; }

void CTiloraDlg::NoteSkippedFolders() {
    if (m_skippedFolders == 0) {
        return;
    }
    // Below whatever the run put there, which may end with its line or not.
    std::string summary = GetSummary();
    if (!summary.empty() && summary.back() != '\n') {
        summary += '\n';
    }
    SetSummary(summary + AppText::FoldersSkipped(m_skippedFolders));
}

void CTiloraDlg::IconPlaced(const std::string& path, int cell) {
    if (cell >= 0) {
        if (static_cast<size_t>(cell) >= m_cells.size()) {
            m_cells.resize(static_cast<size_t>(cell) + 1);
        }
        m_cells[static_cast<size_t>(cell)].path = path;
    }
}

void CTiloraDlg::FileDone(const FileOutcome& outcome) {
    if (outcome.stage != RunStage::Sheet || outcome.cell < 0 || outcome.chosenImage < 0 ||
        outcome.chosenImage >= outcome.record.GetSize()) {
        return;
    }
    if (static_cast<size_t>(outcome.cell) >= m_cells.size()) {
        m_cells.resize(static_cast<size_t>(outcome.cell) + 1);
    }
    const IconEntryInfo& image = *outcome.record[outcome.chosenImage];
    m_cells[static_cast<size_t>(outcome.cell)].image =
        AppText::PreviewImage(outcome.chosenImage, image.width, image.Rows() > 0 ? image.Rows() : image.width,
                              image.bitCount, image.format == ImageFormat::Png);
}

void CTiloraDlg::ShowPreview(const std::string& sheetPath, int cellSize) {
    if (m_preview) {
        // The new sheet comes to the front, though a click may have sent its
        // window behind the dialog; the keyboard stays with the dialog.
        if (m_preview->ShowSheet(sheetPath, cellSize, std::move(m_cells))) {
            app_platform::BringToFront(*m_preview);
        }
        return;
    }
    auto* preview = new CSheetPreview(this, m_previewMemory);
    if (!preview->ShowSheet(sheetPath, cellSize, std::move(m_cells))) {
        preview->Destroy();
        return;
    }
    const wxRect workArea =
        wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this)))).GetClientArea();
    std::vector<wxRect> buttons;
    for (wxWindow* child : GetChildren()) {
        if (dynamic_cast<wxButton*>(child) != nullptr && child->IsShown()) {
            buttons.push_back(child->GetScreenRect());
        }
    }
    const wxRect place = PlacePreview(workArea, GetScreenRect(), preview->GetSize(), buttons);
    if (place.GetSize() != preview->GetSize()) {
        preview->SetSize(place.GetSize());
    }
    preview->Move(place.GetPosition());
    // The keyboard stays with the dialog.
    preview->ShowWithoutActivating();
    m_preview = preview;
}
