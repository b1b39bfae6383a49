#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProgressLine.h"
#include "RunLog.h"
#include "run/RunView.h"

// The run's view on a terminal: the lists are gathered to be printed once the
// run ends (the run fills them interleaved), and messages go straight to stderr. It keeps
// the run's log for the JSON report, and shows progress when given a line.
class CCliView : public tilora::CRunView {
public:
    using RunList = tilora::RunList;

    // --explain: list lines say why a file failed, and added files sharing a
    // name show their path.
    void SetExplain(bool explain) { m_explain = explain; }
    // Whether the run's files are logged one by one: the JSON report, the
    // index header and explained lines need them.
    void KeepFileLog(bool keep) { m_log.KeepFiles(keep); }
    void SetProgress(std::unique_ptr<CProgressLine> progress) { m_progress = std::move(progress); }

    void ResetList(RunList list) override;
    void AddLine(RunList list, const std::string& line) override;
    void SetSummary(const std::string& text) override { m_summary = text; }
    std::string GetSummary() override { return m_summary; }
    void Tell(const std::string& message) override;
    void Progress(tilora::RunStage stage, int done, int total) override;
    void RunStarted(const tilora::RunValues& values) override { m_log.Started(values); }
    // Said on stderr at once, and kept for the report.
    void FolderSkipped(const tilora::SkippedFolder& folder) override;
    void FileDone(const tilora::FileOutcome& outcome) override;
    void SheetDone(const tilora::SheetResult& result) override { m_log.SheetDone(result); }
    // Each size of a run of several gets its own lists and summary.
    void SizeStarted(int iconSize) override;

    // Takes the progress line off the terminal before anything else is printed.
    void ClearProgress();

    // The added list under its header, the failed list under its header, the
    // summary; each block ends with a line feed and blocks are set apart by
    // an empty line.
    std::string Report() const;
    // The summary alone, ended by a line feed.
    std::string SummaryBlock() const;
    const CRunLog& Log() const { return m_log; }

private:
    // A list line and, when it is a file's, the file's place in the log and
    // why it failed there.
    struct ListEntry {
        std::string line;
        int file = -1;
        tilora::IconReason reason = tilora::IconReason::Usable;
    };
    // What one size of a run shows: its lists and its summary.
    struct Section {
        int iconSize = 0;
        std::vector<ListEntry> added;
        std::vector<ListEntry> failed;
        std::string summary;
    };

    std::vector<ListEntry>& List(RunList list);
    // Says on stderr, once per file, what its reader left out of its drawing.
    void WarnNotDrawn(const tilora::CIconFileInfo& record);
    std::vector<std::string> Lines(const Section& section, RunList list) const;
    std::string Explained(const ListEntry& entry, RunList list, int iconSize,
                          const std::map<std::string, int>& addedNames) const;
    std::string Block(const Section& section) const;
    static std::string SummaryOf(const std::string& summary);
    Section Current() const;

    std::vector<ListEntry> m_added;
    std::vector<ListEntry> m_failed;
    std::string m_summary;
    int m_size = 0;                  // the size being reported in a run of several
    std::vector<Section> m_sections; // the sizes reported before it
    bool m_explain = false;
    std::set<const tilora::CIconFileInfo*> m_warned;  // files whose left-out features are told
    std::unique_ptr<CProgressLine> m_progress;
    CRunLog m_log;
};
