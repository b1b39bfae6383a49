#include "support/RecordingView.h"

#include "run/ControlIds.h"

RecordingView::RecordingView() {
    texts[ControlId::IconSize] = "32";
    texts[ControlId::IconGap] = "8";
    texts[ControlId::IconsPerRow] = "16";
    checks[ControlId::ReportAdded] = 1;
    checks[ControlId::ReportFailed] = 1;
    checks[ControlId::SubFolders] = 1;
    // Stale output of an earlier run, which every run must clear.
    added = {"stale added line"};
    failed = {"stale failed line"};
    summary = "stale summary";
}

void RecordingView::ResetList(int listId) {
    calls.push_back("ResetList " + std::to_string(listId));
    (listId == ControlId::AddedList ? added : failed).clear();
}

void RecordingView::AddLine(int listId, const std::string& line) {
    calls.push_back("AddLine " + std::to_string(listId));
    (listId == ControlId::AddedList ? added : failed).push_back(line);
    if (onAddLine) {
        onAddLine(listId, line);
    }
}

void RecordingView::SetSummary(const std::string& text) {
    calls.push_back("SetSummary");
    summary = text;
}

std::string RecordingView::GetSummary() { return summary; }

std::string RecordingView::GetControlText(int controlId) {
    calls.push_back("GetControlText " + std::to_string(controlId));
    return texts[controlId];
}

int RecordingView::GetCheck(int controlId) {
    calls.push_back("GetCheck " + std::to_string(controlId));
    return checks[controlId];
}

void RecordingView::Tell(const std::string& message) {
    calls.push_back("Tell " + message);
    told.push_back(message);
}

void RecordingStore::Store(const RunValues& values) {
    m_view.calls.push_back("Store");
    stored.push_back(values);
}
