#include "OVPageUpDownNavigator.h"

#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVRectangleRangeSpec.h"
#include "OVScrollable.h"
#include "OVTextPane.h"
#include "OVTextPosition.h"

#include <algorithm>

OVPageUpDownNavigator::~OVPageUpDownNavigator() = default;

bool OVPageUpDownNavigator::IsScrolledToTop() const
{
    OVScrollable* scrollable = GetPane() ? GetPane()->GetScrollable() : nullptr;
    return !scrollable || scrollable->GetScrollPosition().mY == 0;
}

bool OVPageUpDownNavigator::IsScrolledToBottom() const
{
    OVScrollable* scrollable = GetPane() ? GetPane()->GetScrollable() : nullptr;
    return !scrollable || scrollable->GetScrollPosition().mY == scrollable->GetScrollMax().mY;
}

void OVPageUpDownNavigator::PlaceCaret(int offset)
{
    if (GetPane())
        GetPane()->SetSelection(OVRangeSpec(offset, offset), true);
}

bool OVPageUpDownNavigator::HandleKey()
{
    ScrollOnePage();
    auto* text = dynamic_cast<OVQuireText*>(GetText());
    if (!text)
        return true;
    // Where the moving end now shows, in the view's own coordinates, in
    // which the engine also finds the offset at a point. A place the scroll
    // took out of the view moves by the view's height, back to where it was
    // on the screen.
    const OVGenericRect<int> view = text->GetViewBounds();
    const OVGenericRect<int> caret = text->GetCaretRect(true, true, OVTextPosition(GetMovingEnd()));
    OVGenericPoint<int> point{caret.mX, caret.mY};
    if (caret.mY + caret.mHeight <= view.mY)
        point.mY += view.mHeight;
    else if (caret.mY >= view.mY + view.mHeight)
        point.mY -= view.mHeight;
    const OVGenericRange<int> at =
        text->GetRange(OVRectangleRangeSpec(OVGenericRect<int>{point.mX, point.mY, 0, 0}));
    MoveTo(std::min(at.mStart, at.mEnd));
    return true;
}
