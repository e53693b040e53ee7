#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVParagraphDesc.h"
#include "OVTabstop.h"

#include <cstdint>
#include <vector>

class OVParagraphSpec;
class OVRangeSpec;

// What a ruler reads and changes through the pane it serves: the paragraph
// under the selection, its tab stops, the page's text rectangle and the
// guide line a ruler drag shows in the view.
class OVRulerClient
{
public:
    virtual ~OVRulerClient() = default;

    // Thousandths: 1000 is actual size.
    virtual std::int32_t GetScale() const = 0;
    virtual OVParagraphDesc GetParagraphSpec(const OVRangeSpec& range) const = 0;
    virtual void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range) = 0;
    // The text's wrap rectangle at the display scale.
    virtual OVGenericRect<int> GetPageRect() const = 0;
    virtual std::vector<OVTabstop> GetTabstops(const OVRangeSpec& range) const = 0;
    virtual void SetTabstop(const OVTabstop& tab, const OVRangeSpec& range) = 0;
    // The default tab spacing, in inches.
    virtual double GetRulerSpacing(const OVRangeSpec& range) const = 0;
    virtual OVGenericPoint<int> GetDocumentScrollPosition() = 0;
    // A vertical guide at x (view coordinates) until HideGuide.
    virtual void ShowGuide(int x) = 0;
    virtual void HideGuide() = 0;
    // What was double-clicked: kRulerTabClicked, kRulerMarkerClicked, or
    // kRulerNothingClicked for any other place.
    virtual void RulerDoubleClicked(int what) = 0;
    // Whether the ruler is to draw again after it took the paragraph.
    virtual bool IsActive() const = 0;
    // A read-only text takes no drag from its ruler.
    virtual bool IsReadOnly() const = 0;
    // The senders whose "Selection Changed", "Scroll Position Changed",
    // "Appearance Changed" and "Paragraph Style Changed" concern the ruler;
    // none lets the client itself stand as the one sender.
    virtual std::vector<const void*> GetRulerSenders() const { return {}; }

    static constexpr int kRulerNothingClicked = 0;
    static constexpr int kRulerTabClicked = 2;
    static constexpr int kRulerMarkerClicked = 3;
};
