#pragma once

#include <map>
#include <string>
#include <vector>

#include "run/RunView.h"

// The run's view on a terminal: the controls are the values the command line
// settled on, the two lists are gathered to be printed once the run ends (the
// run fills them interleaved), and messages go straight to stderr.
class CCliView : public tilora::CRunView {
public:
    using RunField = tilora::RunField;
    using RunList = tilora::RunList;

    void SetText(RunField field, const std::string& text) { m_texts[field] = text; }
    void SetCheck(RunField field, int state) { m_checks[field] = state; }

    void ResetList(RunList list) override;
    void AddLine(RunList list, const std::string& line) override;
    void SetSummary(const std::string& text) override { m_summary = text; }
    std::string GetSummary() override { return m_summary; }
    std::string GetText(RunField field) override { return m_texts[field]; }
    int GetCheck(RunField field) override { return m_checks[field]; }
    void Tell(const std::string& message) override;

    // The added list under its header, the failed list under its header, the
    // summary; each block ends with a line feed and blocks are set apart by
    // an empty line.
    std::string Report() const;

private:
    std::vector<std::string>& List(RunList list);

    std::map<RunField, std::string> m_texts;
    std::map<RunField, int> m_checks;
    std::vector<std::string> m_added;
    std::vector<std::string> m_failed;
    std::string m_summary;
};
