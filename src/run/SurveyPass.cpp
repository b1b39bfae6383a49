#include "run/SurveyPass.h"

#include "run/ReadAhead.h"
#include "sheet/source/FileSource.h"
#include "sheet/source/SourceReader.h"

namespace tilora {

namespace {

// Per worker: what the surveys of one file need.
struct SurveyScratch {
    SurveyTile tile;
    CIconFileInfo probe;  // takes the images listed again at the sizes after the first
    CSourceReaders work;  // a file's picture, decoded once for all its sizes
};

}  // namespace

int RunSurveyPass(CIconFileList& catalogue, const std::vector<int32_t>& sizes, const ImageModes& modes,
                  const AheadPlan& plan, CSizeOutcomes& outcomes, CSurveyTiles& tiles,
                  const std::function<void(int index)>& done, CRunView& view) {
    std::vector<const char*> paths;
    std::vector<FileSource> sources;
    paths.reserve(static_cast<size_t>(catalogue.GetSize()));
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
        sources.push_back(FileSource::Of(*catalogue.GetAt(i)));
    }
    // Per slot and size: the tile the survey made of the slot's file.
    std::vector<std::vector<std::vector<uint8_t>>> keptTiles(plan.window,
                                                             std::vector<std::vector<uint8_t>>(sizes.size()));
    std::vector<SurveyScratch> scratch(CReadAhead::WorkersFor(paths.size()));
    // Each file's survey needs nothing of the others, so the workers survey
    // the files as they read them; what is reported stays in catalogue order.
    CReadAhead files(
        std::move(paths),
        [&](size_t index, size_t slot, size_t worker, IconReason read, std::span<uint8_t> file) {
            CIconFileInfo& record = *catalogue.GetAt(static_cast<int>(index));
            record.m_usable = 0;
            CSourceReader& source = scratch[worker].work.For(FileSource::Of(record));
            scratch[worker].work.NewFile();
            bool any = false;
            for (size_t k = 0; k < sizes.size(); ++k) {
                SizeOutcome& outcome = outcomes.At(index, k);
                if (read != IconReason::Usable) {
                    outcome.survey = read;
                    continue;
                }
                CIconFileInfo& target = k == 0 ? record : scratch[worker].probe;
                if (k > 0) {
                    target.DeleteEntries();
                }
                SurveyTile& kept = scratch[worker].tile;
                outcome.survey = source.Survey(file, sizes[k], modes, target, plan.ahead[k] ? &kept : nullptr);
                outcome.chosenImage = target.m_chosenImage;
                if (plan.ahead[k]) {
                    keptTiles[slot][k].swap(kept.tile);
                }
                any = any || outcome.survey == IconReason::Usable;
            }
            record.m_usable = any ? 1 : 0;
            record.m_chosenImage = outcomes.At(index, 0).chosenImage;
            return any ? IconReason::Usable : outcomes.At(index, 0).survey;
        },
        plan.window, std::move(sources));
    int usableCount = 0;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const CReadAhead::File file = files.Next();
        for (size_t k = 0; k < sizes.size(); ++k) {
            if (outcomes.At(static_cast<size_t>(i), k).survey == IconReason::Usable) {
                tiles.Keep(i, k, file.bytes, keptTiles[file.slot][k]);
            }
        }
        usableCount += file.reason == IconReason::Usable ? 1 : 0;
        done(i);
        view.Progress(RunStage::Survey, i + 1, catalogue.GetSize());
    }
    return usableCount;
}

}  // namespace tilora
