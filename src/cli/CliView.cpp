/*
 * Gathers a run's list lines, summary and log entries as they are reported, and builds the printed
 * text from them on request, while warnings go to stderr at once. A list line arrives first as
 * bare text; the file outcome that follows ties the newest line of its list to the log, which lets
 * it be explained later. Starting a size files the previous one away, so the latest is held apart
 * and joined to the others whenever text is built.
 */
#include "CliView.h"

#include <algorithm>
#include <cstdio>

#include "CliTexts.h"
#include "common/Platform.h"
#include "common/ShownName.h"
#include "run/RunTexts.h"
#include "sheet/decode/SvgFeatures.h"

using namespace tilora;

namespace {

void AppendBlock(std::string& out, const std::string& header, const std::vector<std::string>& lines) {
    out += header + "\n";
    for (const std::string& line : lines) {
        out += line + "\n";
    }
}

constexpr size_t kNameColumn = RunText::kListNameColumn;

// The path below the icon folder, as the scan joined it.
std::string RelativePath(const std::string& path, const std::string& folder) {
    // Only a match at position 0 counts. With folder "icons", "icons/a/x.ico" leaves "/a/x.ico"
    // and then "a/x.ico"; a folder that ends in its separator leaves nothing to drop.
    if (path.rfind(folder, 0) != 0) {
        return path;
    }
    std::string rest = path.substr(folder.size());
    return !rest.empty() && IsPathSeparator(rest[0]) ? rest.substr(1) : rest;
}

}  // namespace

std::vector<CCliView::ListEntry>& CCliView::List(RunList list) { return list == RunList::Added ? m_added : m_failed; }

void CCliView::ResetList(RunList list) { List(list).clear(); }

void CCliView::AddLine(RunList list, const std::string& line) { List(list).push_back({line, -1}); }

void CCliView::Tell(const std::string& message) {
    ClearProgress();
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CCliView::FolderSkipped(const SkippedFolder& folder) {
    m_log.FolderSkipped(folder);
    ClearProgress();
    std::fputs(CliText::CannotSearch(folder.path, folder.error).c_str(), stderr);
    std::fflush(stderr);
}

void CCliView::Progress(RunStage stage, int done, int total) {
    if (m_progress) {
        m_progress->Update(stage, done, total);
    }
}

void CCliView::ClearProgress() {
    if (m_progress) {
        m_progress->Clear();
    }
}

void CCliView::WarnNotDrawn(const CIconFileInfo& record) {
    // The set holds addresses, so a record has to stay in place between outcomes. One with nothing
    // left out is not remembered and can still be warned about later.
    if (record.m_notDrawn == 0 || !m_warned.insert(&record).second) {
        return;
    }
    ClearProgress();
    std::fputs(CliText::NotDrawnWarning(record.m_filePath.Str(), SvgFeatureWords(record.m_notDrawn)).c_str(), stderr);
    std::fflush(stderr);
}

void CCliView::FileDone(const FileOutcome& outcome) {
    WarnNotDrawn(outcome.record);
    const size_t file = m_log.FileDone(outcome);
    if (outcome.listed) {
        const bool added = outcome.stage == RunStage::Survey && outcome.reason == IconReason::Usable;
        std::vector<ListEntry>& list = List(added ? RunList::Added : RunList::Failed);
        // The outcome is taken to describe the line added last, so a listed file's AddLine must
        // come before its FileDone, with no other line for that list between them.
        if (!list.empty()) {
            list.back().file = file == CRunLog::kNotKept ? -1 : static_cast<int>(file);
            list.back().reason = outcome.reason;
        }
    }
}

void CCliView::SizeStarted(int iconSize) {
    m_log.SizeStarted(iconSize);
    // At the first size m_size is still 0 and nothing is filed. For sizes 16 and 32, the second
    // call stores 16 and leaves 32 to Current().
    if (m_size != 0) {
        m_sections.push_back(Current());
    }
    m_size = iconSize;
    m_added.clear();
    m_failed.clear();
    m_summary.clear();
}

CCliView::Section CCliView::Current() const {
    // Until SizeStarted is called the size comes from the log's values, or is 0 when the log has
    // none.
    return {m_size != 0 ? m_size : (m_log.Values() ? m_log.Values()->iconSize : 0), m_added, m_failed, m_summary};
}

std::string CCliView::Explained(const ListEntry& entry, RunList list, int iconSize,
                                const std::map<std::string, int>& addedNames) const {
    if (entry.file < 0 || !m_log.Values()) {
        return entry.line;
    }
    const FileLog& file = m_log.Files()[static_cast<size_t>(entry.file)];
    // What the file's drawing left out follows everything else on its line.
    const std::string notDrawn =
        file.notDrawn != 0 ? CliText::NotDrawnExplained(SvgFeatureWords(file.notDrawn)) : std::string();
    if (list == RunList::Failed) {
        // The decoder's own words, where it gave them, belong to the reason they came with.
        const std::string detail = entry.reason == file.reason ? file.detail : std::string();
        const std::string reason = RunText::Reason(entry.reason, iconSize, m_log.Values()->Modes());
        return entry.line + RunText::ExplainedReason(CliText::WithDetail(reason, detail)) + notDrawn;
    }
    // at() throws on an unknown name, but Lines has counted every added entry that has a log
    // index, so this name is present.
    if (addedNames.at(file.name) < 2) {
        return entry.line + notDrawn;
    }
    // Same-named files from several folders: the path tells them apart.
    std::string line = ShownName(RelativePath(file.path, m_log.Values()->folder));
    if (line.size() < kNameColumn) {
        line.append(kNameColumn - line.size(), ' ');
    }
    // The shown name fills the line up to the column, or past it when longer: were the column 10,
    // a 4-character name would be cut at 10 and a 14-character one at 14. substr throws if the
    // line is shorter than the cut.
    return line + entry.line.substr(std::max(kNameColumn, ShownName(file.name).size())) + notDrawn;
}

std::vector<std::string> CCliView::Lines(const Section& section, RunList list) const {
    const std::vector<ListEntry>& entries = list == RunList::Added ? section.added : section.failed;
    // Counted within one size, since a file added at both 16 and 32 would otherwise look like two
    // files sharing a name.
    std::map<std::string, int> addedNames;
    for (const ListEntry& entry : section.added) {
        if (entry.file >= 0) {
            ++addedNames[m_log.Files()[static_cast<size_t>(entry.file)].name];
        }
    }
    std::vector<std::string> lines;
    for (const ListEntry& entry : entries) {
        lines.push_back(m_explain ? Explained(entry, list, section.iconSize, addedNames) : entry.line);
    }
    return lines;
}

std::string CCliView::SummaryOf(const std::string& summary) {
    // The summary of a written sheet has no closing line feed; a terminal wants one.
    if (summary.empty() || summary.back() != '\n') {
        return summary + "\n";
    }
    return summary;
}

std::string CCliView::SummaryBlock() const {
    if (m_size == 0) {
        return SummaryOf(m_summary);
    }
    std::string out;
    std::vector<Section> sections = m_sections;
    sections.push_back(Current());
    for (const Section& section : sections) {
        out += (out.empty() ? "" : "\n") + CliText::SizeHeading(section.iconSize) + SummaryOf(section.summary);
    }
    return out;
}

std::string CCliView::Block(const Section& section) const {
    std::string out;
    AppendBlock(out, RunText::ListHeader(RunList::Added), Lines(section, RunList::Added));
    out += "\n";
    AppendBlock(out, RunText::ListHeader(RunList::Failed), Lines(section, RunList::Failed));
    out += "\n" + SummaryOf(section.summary);
    return out;
}

std::string CCliView::Report() const {
    if (m_size == 0) {
        return Block(Current());
    }
    // Each size in turn, under its heading, set apart by an empty line.
    std::string out;
    // Works on a copy, so a second call does not list the current size twice.
    std::vector<Section> sections = m_sections;
    sections.push_back(Current());
    for (const Section& section : sections) {
        out += (out.empty() ? "" : "\n") + CliText::SizeHeading(section.iconSize) + Block(section);
    }
    return out;
}
