/*
 * Folds each outcome reported for a file into one entry. The first report of a record copies its
 * path, name and images; later ones find that entry through the record's address and overwrite its
 * outcome.
 */
#include "RunLog.h"

using namespace tilora;

size_t CRunLog::FileDone(const FileOutcome& outcome) {
    if (!m_keepFiles) {
        return kNotKept;
    }
    // The survey meets every file first, in catalogue order; the sheet pass
    // meets the usable ones again.
    auto [at, isNew] = m_index.try_emplace(&outcome.record, m_files.size());
    // Copies, so the entry can be read without going back to the record.
    if (isNew) {
        FileLog file;
        file.path = outcome.record.m_filePath.Str();
        file.name = outcome.record.m_fileName.Str();
        file.source = outcome.record.m_source;
        file.notDrawn = outcome.record.m_notDrawn;
        for (int i = 0; i < outcome.record.GetSize(); ++i) {
            file.images.push_back(*outcome.record.GetAt(i));
        }
        m_files.push_back(std::move(file));
    }
    FileLog& file = m_files[at->second];
    file.stage = outcome.stage;
    file.reason = outcome.reason;
    file.chosenImage = outcome.chosenImage;
    file.cell = outcome.cell;
    const char* detail = outcome.reason != IconReason::Usable ? outcome.record.m_reasonDetail : nullptr;
    file.detail = detail != nullptr ? detail : "";
    // A later pass at the same size replaces the earlier outcome; other sizes keep theirs.
    if (m_size != 0) {
        file.sizes[m_size] = {outcome.stage, outcome.reason, outcome.chosenImage, outcome.cell};
    }
    return at->second;
}
