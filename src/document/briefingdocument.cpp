// List operations of the briefing document.
#include "document/briefingdocument.h"

#include <utility>

namespace veltrin {

void BriefingDocument::NewBriefing()
{
    for (int i = 0; i <= LastAction; ++i)
        Actions[i] = BriefingAction{};
    LastAction = 0;
    CurAction = 0;
}

bool BriefingDocument::AddAction()
{
    if (LastAction == Capacity - 1)
        return false;
    // The slot behind the last action is already cleared; taking it into use is all there is.
    ++LastAction;
    return true;
}

bool BriefingDocument::DeleteAction()
{
    if (LastAction == 0)
        return false;
    const int freed = LastAction;
    --LastAction;
    for (int i = CurAction; i < freed; ++i)
        Actions[i] = std::move(Actions[i + 1]);
    if (CurAction > 0)
        --CurAction;
    Actions[freed] = BriefingAction{};
    return true;
}

bool BriefingDocument::BumpUp()
{
    if (CurAction == 0)
        return false;
    std::swap(Actions[CurAction - 1], Actions[CurAction]);
    --CurAction;
    return true;
}

bool BriefingDocument::BumpDown()
{
    if (CurAction == LastAction)
        return false;
    std::swap(Actions[CurAction], Actions[CurAction + 1]);
    ++CurAction;
    return true;
}

}  // namespace veltrin
