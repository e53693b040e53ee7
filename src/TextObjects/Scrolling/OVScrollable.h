#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"

#include <cstdint>

class OVRangeSpec;

// What a scrolling view asks of its content: positions and maxima, steps,
// and bringing a position, a range or a rectangle into view.
class OVScrollable
{
public:
    // Modes of ScrollRangeIntoView.
    static constexpr int kScrollWithMargins = 1;
    static constexpr int kScrollIfHidden = 2;
    static constexpr int kScrollTopToTarget = 3;

    OVScrollable() = default;
    virtual ~OVScrollable();

    virtual void ScrollToSelection() = 0;
    // Follows the caret when auto-scrolling is allowed.
    virtual void ScrollToCaret() = 0;
    virtual bool CanScroll() const = 0;
    virtual void SetCanScroll(bool canScroll) = 0;
    virtual bool CanAutoScroll() const = 0;
    virtual void SetCanAutoScroll(bool canAutoScroll) = 0;
    virtual void ScrollRangeIntoView(int mode, const OVRangeSpec& range) = 0;
    virtual void ScrollByUnits(std::int32_t h, std::int32_t v) = 0;
    virtual void ScrollBy(std::int32_t dx, std::int32_t dy) = 0;
    // rect in document coordinates.
    virtual void ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range) = 0;
    virtual OVGenericPoint<int> GetScrollPosition() const = 0;
    virtual void ScrollTo(const OVGenericPoint<int>& point) = 0;
    virtual void SetScrollPosition(const OVGenericPoint<int>& point) = 0;
    virtual OVGenericPoint<int> GetScrollMax() const = 0;
    virtual std::int32_t GetVerticalScrollStep() const = 0;
    virtual std::int32_t GetHorizontalScrollStep() const = 0;

protected:
    OVScrollable(const OVScrollable&) = default;
    OVScrollable& operator=(const OVScrollable&) = default;
};
