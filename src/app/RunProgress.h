#pragma once

#include <cstdint>
#include <functional>

#include "run/RunView.h"

// When and what the dialog shows of a run's progress. Both passes fill one
// gauge, the survey its first half and the sheet pass its second. A run
// that ends within half a second shows nothing; after that the gauge moves
// at most ten times a second, so showing it never slows the run down.
class CRunProgress {
public:
    // Milliseconds from any fixed point; tests step it by hand.
    using Clock = std::function<uint32_t()>;

    static constexpr int kRange = 1000;
    static constexpr uint32_t kQuietMs = 500;
    static constexpr uint32_t kStepMs = 100;

    explicit CRunProgress(Clock clock);

    // A run begins.
    void Start();
    // A pass has done done files of total. True when the gauge is to show
    // value now.
    bool Report(tilora::RunStage stage, int done, int total, int& value);

    // The share of the whole run that done of total in a stage stands for.
    static int ValueOf(tilora::RunStage stage, int done, int total);

private:
    Clock m_clock;
    uint32_t m_start = 0;
    uint32_t m_lastShown = 0;
    bool m_shown = false;
};
