// The check's findings and summary as text: one line a finding in the form compilers use, so that
// editors and build pipelines read it, and the summary under them.
#pragma once

#include <string>
#include <vector>

#include "check/briefingcheck.h"

namespace veltrin {

// The line of the project file on which each action and each mission text starts, as this program
// saves the document: line 1 holds LastAction, action i starts on line i + 2 when no text before
// it holds a line break, and the terrain, description, victory and defeat texts follow the last
// action line, each one line further down than the one before plus the line breaks it holds
// (CR LF, a lone LF or a lone CR, as the item reader reads them). A first-release file ends
// before its mission texts; their lines are then where the next save puts them.
class ProjectFileLines {
public:
    explicit ProjectFileLines(const BriefingDocument& document);
    // 0 for the mission itself, which has no line.
    int line(const Where& where) const;

private:
    std::vector<int> actionLines_;
    int missionTextLines_[4] = {};
};

// "PROJECT:LINE: error: text [rule]", or "PROJECT: error: text [rule]" for the mission itself.
std::string formatFinding(const std::string& project, const ProjectFileLines& lines,
                          const Finding& finding);

// The summary, one line each: the actions by kind out of 256, the string table and the objectives,
// the counts of findings.
std::vector<std::string> summaryLines(const CheckSummary& summary);
std::string formatSummary(const CheckSummary& summary);  // summaryLines joined, each ended by "\n"
// The counts of findings as the summary gives them: "1 error, 2 warnings, 0 notes".
std::string findingCounts(const CheckSummary& summary);

}  // namespace veltrin
