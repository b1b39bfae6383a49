/*
 * Draws a run's progress on one line by starting each write with a carriage return. Update decides
 * whether a call is shown and passes the text to Show, whose record of the shown length lets later
 * calls and Clear blank out what is there.
 */
#include "ProgressLine.h"

namespace {

constexpr std::chrono::milliseconds kInterval(100);

// 100000 as "100,000": easier to read while it changes.
std::string Grouped(int value) {
    std::string digits = std::to_string(value);
    // Skipping the sign keeps "-100000" from becoming "-,100,000"; 4812 gets one comma at index 1,
    // giving "4,812".
    const size_t start = digits[0] == '-' ? 1 : 0;
    for (size_t at = digits.size(); at > start + 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

}  // namespace

CProgressLine::CProgressLine(std::FILE* out, std::chrono::milliseconds delay, Clock::time_point start)
    : m_out(out), m_delay(delay), m_start(start), m_lastShown(start) {}

std::string CProgressLine::Text(tilora::RunStage stage, int done, int total) {
    return std::string(stage == tilora::RunStage::Survey ? "surveying " : "pasting ") + Grouped(done) + " / " +
           Grouped(total);
}

void CProgressLine::Update(tilora::RunStage stage, int done, int total, Clock::time_point now) {
    if (m_out == nullptr || now - m_start <= m_delay) {
        return;
    }
    // With nothing on the line the interval is not checked, so the first text past the delay
    // appears at once.
    if (m_shownLength > 0 && stage == m_shownStage && now - m_lastShown < kInterval) {
        return;
    }
    m_lastShown = now;
    m_shownStage = stage;
    Show(Text(stage, done, total));
}

void CProgressLine::Show(const std::string& text) {
    // Blanks over what is left of a longer line before.
    std::string line = "\r" + text;
    if (text.size() < m_shownLength) {
        line.append(m_shownLength - text.size(), ' ');
    }
    std::fputs(line.c_str(), m_out);
    std::fflush(m_out);
    // Counts the text without its padding, as those blanks need no erasing later.
    m_shownLength = text.size();
}

void CProgressLine::Clear() {
    if (m_out == nullptr || m_shownLength == 0) {
        return;
    }
    std::fputs(("\r" + std::string(m_shownLength, ' ') + "\r").c_str(), m_out);
    std::fflush(m_out);
    m_shownLength = 0;
}
