#pragma once

#include <map>
#include <string>
#include <vector>

#include "run/RunView.h"

// The run's view on a terminal: the controls are the values the command line
// settled on, the two lists are gathered to be printed once the run ends (the
// run fills them interleaved), and messages go straight to stderr.
class CCliView : public CRunView {
public:
    void SetText(int controlId, const std::string& text) { m_texts[controlId] = text; }
    void SetCheck(int controlId, int state) { m_checks[controlId] = state; }

    void ResetList(int listId) override;
    void AddLine(int listId, const std::string& line) override;
    void SetSummary(const std::string& text) override { m_summary = text; }
    std::string GetSummary() override { return m_summary; }
    std::string GetControlText(int controlId) override { return m_texts[controlId]; }
    int GetCheck(int controlId) override { return m_checks[controlId]; }
    void Tell(const std::string& message) override;

    // The added list under its header, the failed list under its header, the
    // summary; each block ends with a line feed and blocks are set apart by
    // an empty line.
    std::string Report() const;

private:
    std::vector<std::string>& List(int listId);

    std::map<int, std::string> m_texts;
    std::map<int, int> m_checks;
    std::vector<std::string> m_added;
    std::vector<std::string> m_failed;
    std::string m_summary;
};
