#include "OVPageUpDownNavigator.h"

#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVRectangleRangeSpec.h"
#include "OVScrollable.h"
#include "OVTextPane.h"
#include "OVTextPosition.h"
#include "OVVisibleRangeSpec.h"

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
    // The view in the text's own coordinates, where points and offsets meet.
    const OVGenericRange<int> visible = text->GetRange(OVVisibleRangeSpec());
    const int scale = text->GetScale() > 0 ? text->GetScale() : OVTextInterface::kActualSizeScale;
    const int viewHeight = static_cast<int>(static_cast<long long>(text->GetViewBounds().mHeight) *
                                            OVTextInterface::kActualSizeScale / scale);
    const OVTextPosition movingEnd(GetMovingEnd());
    const OVGenericRect<int> caret = text->GetCaretRect(false, false, movingEnd);
    OVGenericPoint<int> point{caret.mX, caret.mY};
    const auto offsetAt = [text](const OVGenericPoint<int>& at) {
        const OVGenericRange<int> r =
            text->GetRange(OVRectangleRangeSpec(OVGenericRect<int>{at.mX, at.mY, 0, 0}));
        return std::min(r.mStart, r.mEnd);
    };
    const int a = offsetAt(point);
    if (a < visible.mStart)
        point.mY += viewHeight;
    else if (a > visible.mEnd)
        point.mY -= viewHeight;
    MoveTo(offsetAt(point));
    return true;
}
