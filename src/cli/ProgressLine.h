#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "run/RunView.h"

// How far a run has come, on one line of a terminal rewritten in place
// ("surveying 4,812 / 100,000"). Quick runs show nothing: the line appears
// only once the run has taken longer than the delay, and then at most every
// tenth of a second, or at once when a new pass starts. Clear takes it away
// again.
class CProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // out null: never shows anything (not a terminal, or --quiet).
    CProgressLine(std::FILE* out, std::chrono::milliseconds delay, Clock::time_point start = Clock::now());

    void Update(tilora::RunStage stage, int done, int total, Clock::time_point now = Clock::now());
    void Clear();

    // The line's text: "surveying 4,812 / 100,000" or "pasting 12 / 18".
    static std::string Text(tilora::RunStage stage, int done, int total);

private:
    void Show(const std::string& text);

    std::FILE* m_out;
    std::chrono::milliseconds m_delay;
    Clock::time_point m_start;
    Clock::time_point m_lastShown;
    size_t m_shownLength = 0;  // 0: nothing on the line
    tilora::RunStage m_shownStage = tilora::RunStage::Survey;
};
