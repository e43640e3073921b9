// The line of the project file on which each action and each mission text starts, as this program
// saves the document; the check's findings and the translations' references point at them.
#pragma once

#include <vector>

#include "document/briefingdocument.h"

namespace veltrin {

// Line 1 holds LastAction, action i starts on line i + 2 when no text before it holds a line
// break, and the terrain, description, victory and defeat texts follow the last action line, each
// one line further down than the one before plus the line breaks it holds (CR LF, a lone LF or a
// lone CR, as the item reader reads them). A first-release file ends before its mission texts;
// their lines are then where the next save puts them.
class ProjectLines {
public:
    explicit ProjectLines(const BriefingDocument& document);
    // 0 for an action beyond LastAction.
    int actionLine(int action) const;
    // The terrain (0), description, victory and defeat (3) texts.
    int missionTextLine(int text) const { return missionTextLines_[text]; }

private:
    std::vector<int> actionLines_;
    int missionTextLines_[4] = {};
};

}  // namespace veltrin
