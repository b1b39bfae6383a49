/*
 * Plays the front end for a conversion under test, with no window. Values turns the text and check
 * fields into RunValues, RunConversion passes them to the run, and the callbacks append what the
 * run reports to public members that a test reads afterwards. RecordingStore writes into its
 * view's call log, so the order of view and store calls can be compared, and the view must outlive
 * the store. Progress, FileDone and IconPlaced fill lists of their own and leave that log alone.
 */
#include "support/RecordingView.h"

#include "common/ParseInt.h"

namespace tilora {

RecordingView::RecordingView() {
    texts[RunField::IconSize] = "32";
    texts[RunField::IconGap] = "8";
    texts[RunField::IconsPerRow] = "16";
    checks[RunField::ReportAdded] = 1;
    checks[RunField::ReportFailed] = 1;
    checks[RunField::SubFolders] = 1;
    // Stale output of an earlier run, which every run must clear.
    added = {"stale added line"};
    failed = {"stale failed line"};
    summary = "stale summary";
}

void RecordingView::ResetList(RunList list) {
    calls.push_back(std::string("ResetList ") + ListName(list));
    (list == RunList::Added ? added : failed).clear();
}

void RecordingView::AddLine(RunList list, const std::string& line) {
    calls.push_back(std::string("AddLine ") + ListName(list));
    (list == RunList::Added ? added : failed).push_back(line);
    // The hook comes last, so when it throws, its line is already in the list and the log. An
    // unset hook has to be skipped, as calling an empty std::function throws.
    if (onAddLine) {
        onAddLine(list, line);
    }
}

void RecordingView::SetSummary(const std::string& text) {
    calls.push_back("SetSummary");
    summary = text;
}

std::string RecordingView::GetSummary() { return summary; }

RunValues RecordingView::Values() const {
    const auto text = [&](RunField field) {
        const auto found = texts.find(field);
        // A field the test never set reads as empty text, and a check as 0; find leaves the maps
        // unchanged, which this const method needs.
        return found != texts.end() ? found->second : std::string();
    };
    const auto check = [&](RunField field) {
        const auto found = checks.find(field);
        return found != checks.end() ? found->second : 0;
    };
    RunValues values;
    values.iconSize = ParseInt(text(RunField::IconSize).c_str());
    values.iconGap = ParseInt(text(RunField::IconGap).c_str());
    values.iconsPerRow = ParseInt(text(RunField::IconsPerRow).c_str());
    values.reportAdded = check(RunField::ReportAdded);
    values.reportFailed = check(RunField::ReportFailed);
    values.subFolders = check(RunField::SubFolders);
    values.anyDepth = check(RunField::AnyDepth);
    values.scaleDown = check(RunField::ScaleDown);
    values.bitmapFile = text(RunField::BitmapFile);
    values.folder = text(RunField::Folder);
    ParseSheetFormat(text(RunField::SheetFormat), values.format);
    ParseColour(text(RunField::Background), values.background);
    SourceSet::Parse(text(RunField::Sources), values.sources);
    ParseColour(text(RunField::SvgColour), values.svgColour);
    return values;
}

void RecordingView::Progress(RunStage stage, int done, int total) {
    progress.push_back((stage == RunStage::Survey ? "Survey " : "Sheet ") + std::to_string(done) + "/" +
                       std::to_string(total));
}

void RecordingView::RunStarted(const RunValues& values) {
    calls.push_back("RunStarted");
    started.push_back(values);
}

void RecordingView::FolderSkipped(const SkippedFolder& folder) {
    calls.push_back("FolderSkipped");
    skipped.push_back(folder);
}

void RecordingView::FileDone(const FileOutcome& outcome) {
    outcomes.push_back({outcome.stage, outcome.record.m_filePath.Str(), outcome.reason, outcome.chosenImage,
                        outcome.cell, outcome.listed});
}

void RecordingView::SheetDone(const SheetResult& result) {
    calls.push_back("SheetDone");
    sheets.push_back(result);
}

void RecordingView::IconPlaced(const std::string& path, int cell) {
    // Cells must arrive as 0, 1, 2 and so on, each equal to the number placed so far. Cell 2 after
    // a single icon is kept as "cell 2 out of order: ..." and so spoils a comparison with the
    // expected paths. A negative cell becomes a huge size_t and lands there too.
    if (static_cast<size_t>(cell) == placed.size()) {
        placed.push_back(path);
    } else {
        placed.push_back("cell " + std::to_string(cell) + " out of order: " + path);
    }
}

void RecordingView::Tell(const std::string& message) {
    calls.push_back("Tell " + message);
    told.push_back(message);
}

void RecordingStore::Store(const RunValues& values) {
    m_view.calls.push_back("Store");
    stored.push_back(values);
}

RunOutcome RunConversion(RecordingView& view, CIconFileList& catalogue, CRunSettingsStore* store,
                         const RunSeams& seams) {
    // The fifth argument selects the overload that does the run. The values are read once, before
    // it starts, so a field changed from onAddLine does not alter them.
    return RunConversion(view, catalogue, store, view.Values(), seams);
}

}  // namespace tilora
