#pragma once

#include "OVObserver.h"
#include "OVScrollable.h"
#include "QuireDocumentRef.h"

class OVQuireText;

// Scrolls a text through its engine document: positions, maxima and steps,
// bringing positions, ranges and rectangles into view with margins,
// following the caret, and telling the views when the position moved. It
// hears "Check to see if max scroll changed" from its own text only.
// Positions and maxima are document units, whatever the text's height: the
// engine's 16-bit scroll-bar values never leave this class.
class OVQuireTextScroller : public OVScrollable, public OVObserver
{
public:
    // The text owns the scroller.
    explicit OVQuireTextScroller(OVQuireText* text);
    ~OVQuireTextScroller() override;

    OVQuireTextScroller(const OVQuireTextScroller&) = delete;
    OVQuireTextScroller& operator=(const OVQuireTextScroller&) = delete;

    void ScrollToSelection() override;
    void ScrollToCaret() override;
    // As ScrollToCaret, for a typed key: the view moves by what brings the
    // caret's line in and no further, whatever the text's kind, and moves
    // the pixels it showed where its surface can.
    void ScrollToTypedCaret();
    bool CanScroll() const override;
    void SetCanScroll(bool canScroll) override;
    bool CanAutoScroll() const override;
    void SetCanAutoScroll(bool canAutoScroll) override;
    void ScrollRangeIntoView(int mode, const OVRangeSpec& range) override;
    void ScrollByUnits(std::int32_t h, std::int32_t v) override;
    void ScrollBy(std::int32_t dx, std::int32_t dy) override;
    void ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range) override;
    OVGenericPoint<int> GetScrollPosition() const override;
    void ScrollTo(const OVGenericPoint<int>& point) override;
    void SetScrollPosition(const OVGenericPoint<int>& point) override;
    OVGenericPoint<int> GetScrollMax() const override;
    std::int32_t GetVerticalScrollStep() const override;
    std::int32_t GetHorizontalScrollStep() const override;

    void Notify(const OVNotification& notification) override;

    // Moves the document's scroll position to the point (document units),
    // building the lines down to the view's bottom there; no draw-prep
    // scope, so that a display preparing to draw may call it.
    static void ScrollDocumentTo(quire_document_ref document, const OVGenericPoint<int>& point,
                                 std::int16_t drawMode);

private:
    void SetExtendedBit(std::uint32_t bit, bool set);
    // The end of the selection the caret is followed at.
    std::int32_t CaretFollowOffset() const;
    // Brings the caret in by the least scroll; false when nothing moved.
    bool ScrollCaretIn(OVGenericPoint<int>& before);
    void PostScrollPositionChanged();

    OVQuireText* mText;
};
