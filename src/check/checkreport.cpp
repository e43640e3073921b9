// The check's findings and summary as text.
#include "check/checkreport.h"

#include "check/checkformats.h"
#include "preview/timeline.h"

namespace veltrin {

namespace {

// Line breaks as the item reader reads them: CR LF, a lone LF or a lone CR.
int lineBreaks(std::string_view text)
{
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++breaks;
    }
    return breaks;
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

ProjectFileLines::ProjectFileLines(const BriefingDocument& document)
{
    int line = 2;
    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        actionLines_.push_back(line);
        // Only the four texts of an action line can hold a line break; the writer keeps them.
        line += 1 + lineBreaks(a.Caption) + lineBreaks(a.Text) + lineBreaks(a.Cut) +
                lineBreaks(a.Sound);
    }
    const std::string* texts[] = {&document.TerrainText, &document.DescriptionText,
                                  &document.VictoryText, &document.DefeatText};
    for (int t = 0; t < 4; ++t) {
        missionTextLines_[t] = line;
        line += 1 + lineBreaks(*texts[t]);
    }
}

int ProjectFileLines::line(const Where& where) const
{
    if (where.isFileLine())
        return where.line;
    if (!where.field)
        return 0;  // the mission has no line in the project file
    const Field& field = *where.field;
    if (field.isMissionText())
        return missionTextLines_[static_cast<int>(field.text)];
    if (field.action >= 0 && field.action < static_cast<int>(actionLines_.size()))
        return actionLines_[field.action];
    return 0;
}

std::string formatFinding(const std::string& project, const ProjectFileLines& lines,
                          const Finding& finding)
{
    return gnuLine({project, lines.line(finding.where), finding});
}

std::vector<std::string> summaryLines(const CheckSummary& s)
{
    std::string kinds = plural(s.dialogues, "dialogue", "dialogues") + ", " +
                        plural(s.objectives, "objective", "objectives") + ", " +
                        plural(s.waits, "wait", "waits");
    if (s.otherKinds > 0)
        kinds += ", " + plural(s.otherKinds, "of an unknown kind", "of an unknown kind");
    std::vector<std::string> lines{
        "Actions: " + std::to_string(s.actions) + " of " +
            std::to_string(BriefingDocument::Capacity) + " (" + kinds + ")",
        "String table: " + plural(s.stringTableEntries, "entry", "entries") +
            "; objectives: " + std::to_string(s.objectives),
        "Findings: " + findingCounts(s),
    };
    if (s.lengthSeconds)
        lines.push_back("Length: " + timelineTime(*s.lengthSeconds) + " as the preview plays it");
    return lines;
}

std::string findingCounts(const CheckSummary& s)
{
    return plural(s.errors, "error", "errors") + ", " + plural(s.warnings, "warning", "warnings") +
           ", " + plural(s.notes, "note", "notes");
}

std::string formatSummary(const CheckSummary& summary)
{
    std::string out;
    for (const std::string& line : summaryLines(summary))
        out += line + "\n";
    return out;
}

}  // namespace veltrin
