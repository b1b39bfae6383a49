#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run/RunSizes.h"
#include "run/RunView.h"

// What tilora-cli keeps of a run beyond its lists, for the JSON report and
// --explain: the values the run went by, the sub-folders it could not search,
// each file's last outcome, and how the sheet came out.
// A file's last outcome at one size of a run of several.
struct SizeLog {
    tilora::RunStage stage = tilora::RunStage::Survey;
    tilora::IconReason reason = tilora::IconReason::Usable;
    int chosenImage = -1;
    int cell = -1;
    bool Added() const { return stage == tilora::RunStage::Sheet && reason == tilora::IconReason::Usable; }
};

struct FileLog {
    std::string path;  // as opened
    std::string name;  // lower-cased, as listed
    std::vector<tilora::IconEntryInfo> images;
    tilora::RunStage stage = tilora::RunStage::Survey;  // where it last got to
    tilora::IconReason reason = tilora::IconReason::Usable;
    int chosenImage = -1;
    int cell = -1;
    std::string detail;  // the decoder's word on the failure, or empty
    uint8_t source = 0;     // its row in the table of sources
    uint32_t notDrawn = 0;  // what its reader left out of the drawing (sheet/decode/SvgFeatures.h)
    bool Added() const { return stage == tilora::RunStage::Sheet && reason == tilora::IconReason::Usable; }
    std::map<int, SizeLog> sizes;  // by icon size, in a run of several sizes
};

class CRunLog {
public:
    void Started(const tilora::RunValues& values) { m_values = values; }
    void FolderSkipped(const tilora::SkippedFolder& folder) { m_skipped.push_back(folder); }
    // Off: no file is logged, for runs whose outputs name no file (no JSON
    // report, no index header, no explained lines); the log then holds
    // nothing per file, so a long run's memory does not grow with it.
    void KeepFiles(bool keep) { m_keepFiles = keep; }
    // Gives the file's place in files(), or kNotKept.
    static constexpr size_t kNotKept = static_cast<size_t>(-1);
    size_t FileDone(const tilora::FileOutcome& outcome);
    void SheetDone(const tilora::SheetResult& result) {
        m_sheet = result;
        if (m_size != 0) {
            m_sheets.push_back(result);
        }
    }
    // A run of several sizes reports this size now.
    void SizeStarted(int iconSize) { m_size = iconSize; }

    const std::optional<tilora::RunValues>& Values() const { return m_values; }
    const std::vector<FileLog>& Files() const { return m_files; }
    const std::vector<tilora::SkippedFolder>& Skipped() const { return m_skipped; }
    const std::optional<tilora::SheetResult>& Sheet() const { return m_sheet; }
    // The sheets of a run of several sizes, in its order; empty for a run of one.
    const std::vector<tilora::SheetResult>& Sheets() const { return m_sheets; }
    bool SeveralSizes() const { return m_values && tilora::HasSeveralSizes(*m_values); }

private:
    std::optional<tilora::RunValues> m_values;
    std::vector<FileLog> m_files;
    std::vector<tilora::SkippedFolder> m_skipped;
    std::map<const tilora::CIconFileInfo*, size_t> m_index;  // the run's records, while it lasts
    std::optional<tilora::SheetResult> m_sheet;
    std::vector<tilora::SheetResult> m_sheets;
    int m_size = 0;  // the size being reported; 0 in a run of one size
    bool m_keepFiles = true;
};
