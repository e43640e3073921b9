// The check's findings and summary as text: one line a finding in the form compilers use, so that
// editors and build pipelines read it, and the summary under them.
#pragma once

#include <string>
#include <vector>

#include "check/briefingcheck.h"
#include "projectfile/projectlines.h"

namespace veltrin {

// The line of the project file a finding points at.
class ProjectFileLines : public ProjectLines {
public:
    using ProjectLines::ProjectLines;
    // 0 for the mission itself, which has no line.
    int line(const Where& where) const;
};

// "PROJECT:LINE: error: text [rule]", or "PROJECT: error: text [rule]" for the mission itself; the
// line is that of the finding's line in its text.
std::string formatFinding(const std::string& project, const ProjectFileLines& lines,
                          const Finding& finding);

// Where each finding of a check points, with or without a translation. With one, a finding about
// a shown text that the translation has an entry for points at the line where the entry's msgstr
// starts in the translation file, so that an editor jumps to the translated text; one about the
// translation file itself at its line there; every other at the project file's line.
class FindingPlaces {
public:
    FindingPlaces(std::string project, const BriefingDocument& source,
                  const TranslatedDocument* translated = nullptr);
    struct Place {
        std::string file;
        int line = 0;  // 0 for the mission itself
    };
    Place of(const Finding& finding) const;

private:
    std::string project_;
    ProjectFileLines lines_;
    const TranslatedDocument* translated_;
};

// "FILE:LINE: error: text [rule]" at the finding's place.
std::string formatFinding(const FindingPlaces& places, const Finding& finding);

// The summary, one line each: the actions by kind out of 256, the string table and the objectives,
// the counts of findings.
std::vector<std::string> summaryLines(const CheckSummary& summary);
std::string formatSummary(const CheckSummary& summary);  // summaryLines joined, each ended by "\n"
// The counts of findings as the summary gives them: "1 error, 2 warnings, 0 notes".
std::string findingCounts(const CheckSummary& summary);

}  // namespace veltrin
