// Where the project file's lines start.
#include "projectfile/projectlines.h"

#include <string_view>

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

}  // namespace

ProjectLines::ProjectLines(const BriefingDocument& document)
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

int ProjectLines::actionLine(int action) const
{
    if (action >= 0 && action < static_cast<int>(actionLines_.size()))
        return actionLines_[action];
    return 0;
}

}  // namespace veltrin
