#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run/ConversionRun.h"
#include "run/RunValues.h"
#include "run/RunView.h"

namespace tilora {

// A view for runs under test: the controls are plain fields the test sets
// (Values reads them as the dialog reads its own), and every list line, summary and message the run produces is kept, along
// with a log of the calls in the order they came.
class RecordingView : public CRunView {
public:
    // The controls as the dialog starts them, with valid layout values.
    RecordingView();

    void ResetList(RunList list) override;
    void AddLine(RunList list, const std::string& line) override;
    void SetSummary(const std::string& text) override;
    std::string GetSummary() override;
    void Tell(const std::string& message) override;
    void Progress(RunStage stage, int done, int total) override;
    void IconPlaced(const std::string& path, int cell) override;
    void RunStarted(const RunValues& values) override;
    void FolderSkipped(const SkippedFolder& folder) override;
    void FileDone(const FileOutcome& outcome) override;
    void SheetDone(const SheetResult& result) override;
    // The run's values from the fields, as a front end hands them to the run.
    RunValues Values() const;

    // One FileDone call, with the record's path copied.
    struct Outcome {
        RunStage stage;
        std::string path;
        IconReason reason;
        int chosenImage;
        int cell;
        bool listed;
    };

    std::map<RunField, std::string> texts;
    std::map<RunField, int> checks;
    std::vector<std::string> added;    // the added list
    std::vector<std::string> failed;   // the failed list
    std::string summary;
    std::vector<std::string> told;     // message boxes
    std::vector<std::string> placed;   // the path of each cell, in cell order
    std::vector<std::string> progress; // e.g. "Survey 3/5"
    std::vector<RunValues> started;    // RunStarted
    std::vector<SkippedFolder> skipped; // FolderSkipped
    std::vector<Outcome> outcomes;     // FileDone, in the order of the calls
    std::vector<SheetResult> sheets;   // SheetDone
    std::vector<std::string> calls;    // e.g. "ResetList Failed", "Store", "Tell No icon file"
    // Called after each line is appended, e.g. to fail on the n-th one.
    std::function<void(RunList list, const std::string& line)> onAddLine;
};

// A settings store that keeps what it was given and logs the call into the
// view's call log, so tests can see where in the run it came.
class RecordingStore : public CRunSettingsStore {
public:
    explicit RecordingStore(RecordingView& view) : m_view(view) {}
    void Store(const RunValues& values) override;

    std::vector<RunValues> stored;

private:
    RecordingView& m_view;
};

// A run of the values set in the view's fields (RecordingView::Values).
RunOutcome RunConversion(RecordingView& view, CIconFileList& catalogue, CRunSettingsStore* store,
                         const RunSeams& seams = RunSeams());

}  // namespace tilora
