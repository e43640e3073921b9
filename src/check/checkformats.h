// The check's findings in the forms that build pipelines read: the compiler form (gnu), GitHub's
// workflow commands and step summary, and SARIF 2.1.0 for code-scanning tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/briefingcheck.h"

namespace veltrin {

enum class CheckFormat { Gnu, GitHub, Sarif };

// The format of that name ("gnu", "github", "sarif"), or no value.
std::optional<CheckFormat> checkFormatNamed(std::string_view name);

// A finding as reported: the project's path as given, the line of the project file (0 for the
// mission itself), and the finding with its text as UTF-8.
struct ReportedFinding {
    std::string project;
    int line = 0;
    Finding finding;
};

// A text on one line: CR, LF and tab as \r, \n and \t, other control characters as \xNN, so that
// no path or text can split the line of a finding.
std::string onOneLine(std::string_view text);

// "PROJECT:LINE: error: text [rule]", or "PROJECT: error: text [rule]" without a line.
std::string gnuLine(const ReportedFinding& reported);

// "::error file=PROJECT,line=LINE,title=RULE::text" ("warning", "notice" for a note), escaped as
// the workflow commands want it.
std::string githubCommand(const ReportedFinding& reported);

// A Markdown table of every finding (the annotations of a step are capped), for the file that
// GITHUB_STEP_SUMMARY names, then the summary lines given.
std::string githubStepSummary(const std::vector<ReportedFinding>& findings,
                              const std::vector<std::string>& summary);

// A whole SARIF 2.1.0 log of one run: the tool with every rule of the check (and any other rule a
// finding names), and the findings as results in the given order, each at its project's line (a
// finding about the mission at the project's first).
std::string sarifLog(const std::vector<ReportedFinding>& findings);

}  // namespace veltrin
