// The survey pass of a run (CSheetRun::Survey).
#include "run/ReadAhead.h"
#include "run/SheetRun.h"
#include "sheet/source/FileSource.h"
#include "sheet/source/SourceReader.h"

namespace tilora {

namespace {

// Per worker: what the surveys of one file need.
struct SurveyScratch {
    SurveyTile tile;
    CIconFileInfo probe;  // takes the images listed again at the sizes after the first
    CSourceReaders readers;  // a file's picture, decoded once for all its sizes
};

}  // namespace

struct CSheetRun::SurveyWork {
    // Per slot and size: the tile the survey made of the slot's file.
    std::vector<std::vector<std::vector<uint8_t>>> keptTiles;
    std::vector<SurveyScratch> scratch;  // per worker
};

void CSheetRun::Survey() {
    const int count = m_catalogue.GetSize();
    std::vector<const char*> paths;
    std::vector<FileSource> sources;
    paths.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        paths.push_back(m_catalogue.GetAt(i)->m_filePath.Text());
        sources.push_back(FileSource::Of(*m_catalogue.GetAt(i)));
    }
    SurveyWork work {std::vector<std::vector<std::vector<uint8_t>>>(
                         m_plan.window, std::vector<std::vector<uint8_t>>(m_sizes.size())),
                     std::vector<SurveyScratch>(CReadAhead::WorkersFor(paths.size()))};
    // The first size is told as the passes go.
    if (m_keepPlaces) {
        m_view.SizeStarted(m_sizes[0]);
    }
    // Each file's survey needs nothing of the others, so the workers survey
    // the files as they read them; what is reported stays in catalogue order.
    CReadAhead files(
        std::move(paths),
        [&](size_t index, size_t slot, size_t worker, IconReason read, std::span<uint8_t> bytes) {
            return SurveyFile({index, slot, worker, read, bytes}, work);
        },
        m_plan.window, std::move(sources));
    for (int i = 0; i < count; ++i) {
        const CReadAhead::File file = files.Next();
        for (size_t k = 0; k < m_sizes.size(); ++k) {
            if (m_outcomes.At(static_cast<size_t>(i), k).survey == IconReason::Usable) {
                m_tiles.Keep(i, k, file.bytes, work.keptTiles[file.slot][k]);
            }
        }
        m_cells += file.reason == IconReason::Usable ? 1 : 0;
        m_reports[0].Survey(i);
        m_view.Progress(RunStage::Survey, i + 1, count);
    }
}

// On a worker: surveys one file at every size and keeps its outcomes; gives
// the file's, Usable when it is usable at any size.
IconReason CSheetRun::SurveyFile(const AheadFile& file, SurveyWork& work) {
    CIconFileInfo& record = *m_catalogue.GetAt(static_cast<int>(file.index));
    record.m_usable = 0;
    SurveyScratch& scratch = work.scratch[file.worker];
    scratch.readers.NewFile();
    CSourceReader& source = scratch.readers.For(FileSource::Of(record));
    bool any = false;
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        SizeOutcome& outcome = m_outcomes.At(file.index, k);
        if (file.read != IconReason::Usable) {
            outcome.survey = file.read;
            continue;
        }
        CIconFileInfo& target = k == 0 ? record : scratch.probe;
        if (k > 0) {
            target.DeleteEntries();
        }
        SurveyTile* keep = m_plan.ahead[k] ? &scratch.tile : nullptr;
        outcome.survey = source.Survey(file.bytes, m_sizes[k], m_modes, target, keep);
        outcome.chosenImage = target.m_chosenImage;
        if (keep != nullptr) {
            work.keptTiles[file.slot][k].swap(keep->tile);
        }
        any = any || outcome.survey == IconReason::Usable;
    }
    record.m_usable = any ? 1 : 0;
    record.m_chosenImage = m_outcomes.At(file.index, 0).chosenImage;
    return any ? IconReason::Usable : m_outcomes.At(file.index, 0).survey;
}

}  // namespace tilora
