// The check's findings and summary as text.
#include "check/checkreport.h"

#include "check/checkformats.h"
#include "preview/timeline.h"

namespace veltrin {

namespace {

// Exactly 1 takes the singular; 0 takes the plural, as in "0 notes".
std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Gives the first line of the place alone; projectFileLine adds the offset inside a text.
int ProjectFileLines::line(const Where& where) const
{
    // A place that already carries its own file line is answered first, before its field is looked
    // at.
    if (where.isFileLine())
        return where.line;
    if (!where.field)
        return 0;  // the mission, or a line of the translation file: no line in the project file
    const Field& field = *where.field;
    if (field.isMissionText())
        return missionTextLine(static_cast<int>(field.text));
    return actionLine(field.action);
    return 0;
}

namespace {

// The project file's line of a finding: its text's first line, and the line of the text it is
// about; 0 where it has none.
int projectFileLine(const ProjectFileLines& lines, const Finding& finding)
{
    const int line = lines.line(finding.where);
    return line > 0 ? line + finding.lineInText : 0;
}

std::string formatFindingAt(const std::string& file, int line, const Finding& finding)
{
    return gnuLine({file, line, finding});
}

}  // namespace

std::string formatFinding(const std::string& project, const ProjectFileLines& lines,
                          const Finding& finding)
{
    return formatFindingAt(project, projectFileLine(lines, finding), finding);
}

// The translation is held by pointer, not copied, so it must outlive this object; null means the
// check ran without one.
FindingPlaces::FindingPlaces(std::string project, const BriefingDocument& source,
                             const TranslatedDocument* translated)
    : project_(std::move(project)), lines_(source), translated_(translated)
{
}

FindingPlaces::Place FindingPlaces::of(const Finding& finding) const
{
    if (translated_) {
        if (finding.where.isTranslationLine())
            return {translated_->translation.path, finding.where.translationLine};
        // A field without an entry, or whose entry has no msgstr line, falls through to the
        // project file. The offset inside the text is not added here, so a finding in the third
        // line of a translated text still points at the start of its msgstr.
        if (finding.where.field)
            if (const TranslatedText* t = translated_->at(*finding.where.field); t && t->msgstrLine > 0)
                return {translated_->translation.path, t->msgstrLine};
    }
    return {project_, projectFileLine(lines_, finding)};
}

std::string formatFinding(const FindingPlaces& places, const Finding& finding)
{
    const FindingPlaces::Place place = places.of(finding);
    return formatFindingAt(place.file, place.line, finding);
}

std::vector<std::string> summaryLines(const CheckSummary& s)
{
    std::string kinds = plural(s.dialogues, "dialogue", "dialogues") + ", " +
                        plural(s.objectives, "objective", "objectives") + ", " +
                        plural(s.waits, "wait", "waits");
    // Listed only when there are some, unlike the three known kinds, which appear even at 0: "2
    // dialogues, 1 objective, 0 waits".
    if (s.otherKinds > 0)
        kinds += ", " + plural(s.otherKinds, "of an unknown kind", "of an unknown kind");
    std::vector<std::string> lines{
        "Actions: " + std::to_string(s.actions) + " of " +
            std::to_string(BriefingDocument::Capacity) + " (" + kinds + ")",
        "String table: " + plural(s.stringTableEntries, "entry", "entries") +
            "; objectives: " + std::to_string(s.objectives),
        "Findings: " + findingCounts(s),
    };
    // The file name and language go through onOneLine because each element must stay a single
    // line; a line break in either would split it.
    if (s.translation)
        lines.push_back("Translation: " + onOneLine(s.translation->file) + " (" +
                        (s.translation->language.empty() ? std::string("no language")
                                                         : onOneLine(s.translation->language)) +
                        ", code page " + std::to_string(s.translation->codePage) + "): " +
                        std::to_string(s.translation->translated) + " of " +
                        plural(s.translation->texts, "text", "texts") + " translated");
    // Tests whether a length is present, not its value, so a length of 0 still gets its line.
    if (s.lengthMilliseconds)
        lines.push_back("Length: " + timelineTime(*s.lengthMilliseconds) + " as the preview plays it");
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
    // The last line is ended too, so further output can follow directly.
    for (const std::string& line : summaryLines(summary))
        out += line + "\n";
    return out;
}

}  // namespace veltrin
