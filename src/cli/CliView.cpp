#include "CliView.h"

#include "run/RunTexts.h"

using tilora::RunText::ListHeader;

namespace {

void AppendBlock(std::string& out, const std::string& header, const std::vector<std::string>& lines) {
    out += header + "\n";
    for (const std::string& line : lines) {
        out += line + "\n";
    }
}

}  // namespace

std::vector<std::string>& CCliView::List(RunList list) { return list == RunList::Added ? m_added : m_failed; }

void CCliView::ResetList(RunList list) { List(list).clear(); }

void CCliView::AddLine(RunList list, const std::string& line) { List(list).push_back(line); }

void CCliView::Tell(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::string CCliView::Report() const {
    std::string out;
    AppendBlock(out, ListHeader(RunList::Added), m_added);
    out += "\n";
    AppendBlock(out, ListHeader(RunList::Failed), m_failed);
    out += "\n" + m_summary;
    // The summary of a written sheet has no closing line feed; a terminal wants one.
    if (m_summary.empty() || m_summary.back() != '\n') {
        out += "\n";
    }
    return out;
}
