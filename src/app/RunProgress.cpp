/*
 * Limits how often the gauge moves and maps a stage's count onto its range. Start comes before
 * Report: it sets the time the quiet period is measured from.
 */
#include "RunProgress.h"

#include <algorithm>

CRunProgress::CRunProgress(Clock clock) : m_clock(std::move(clock)) {}

void CRunProgress::Start() {
    m_start = m_clock();
    m_shown = false;
}

bool CRunProgress::Report(tilora::RunStage stage, int done, int total, int& value) {
    const uint32_t now = m_clock();
    // Unsigned differences stay right when the tick count wraps.
    if (now - m_start < kQuietMs || (m_shown && now - m_lastShown < kStepMs)) {
        return false;
    }
    m_shown = true;
    m_lastShown = now;
    value = ValueOf(stage, done, total);
    return true;
}

int CRunProgress::ValueOf(tilora::RunStage stage, int done, int total) {
    const int half = kRange / 2;
    // Multiplied in 64 bits so large counts cannot overflow. 30 of 120 gives 125 in the survey,
    // 625 after it; a total of zero counts as a finished half.
    const int part = total > 0 ? static_cast<int>(static_cast<int64_t>(std::clamp(done, 0, total)) * half / total) : half;
    return stage == tilora::RunStage::Survey ? part : half + part;
}
