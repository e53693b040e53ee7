/*
 * Saves and restores the zoom, selection and invisible-character setting of a text view. Reading
 * always sets all three, from the element or from fixed defaults, so nothing of the text's earlier
 * view is left over. The selection needs the text's length to be limited properly, so the text's
 * content has to be in place before Read is called.
 */
#include "OVXMLTextStateNode.h"

#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "TextZoom.h"
#include "XMLValueCodecs.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

const std::string kTextState = "TextState";
const std::string kScaling = "Scaling";
const std::string kSelection = "Selection";
const std::string kShowInvisibles = "ShowInvisibles";

// What GetIntAttribute answers for a missing or unreadable value.
constexpr int kTextStateNoNumber = -1;

} // namespace

OVXMLTextStateNode::OVXMLTextStateNode(OVXML* xml, OVTextInterface* text) : mXML(xml), mText(text)
{}

OVXMLTextStateNode::~OVXMLTextStateNode() = default;

void OVXMLTextStateNode::Write()
{
    OVXMLNewNode node(*mXML, kTextState);
    mXML->SetIntAttribute(kScaling, ScaleToPercent(mText->GetScale()));
    const OVGenericRange<int> selection = mText->GetRange(OVSelectionRangeSpec());
    // Both offsets share one attribute, written as a point with the start first and the end
    // second.
    mXML->SetAttribute(kSelection, PointToString({selection.mStart, selection.mEnd}));
    mXML->SetAttribute(kShowInvisibles, BoolToString(mText->GetShowInvisibles()));
}

void OVXMLTextStateNode::Read()
{
    OVXMLReadNode node(*mXML, kTextState);
    if (!node.Exists()) {
        mText->SetScale(OVTextInterface::kActualSizeScale);
        mText->SetSelection(OVRangeSpec(0, 0), false);
        mText->SetShowInvisibles(false);
        return;
    }

    const int percent = mXML->GetIntAttribute(kScaling);
    // The missing value is caught before the conversion, which would otherwise take -1 as a
    // percentage.
    mText->SetScale(percent == kTextStateNoNumber ? OVTextInterface::kActualSizeScale
                                                  : PercentToScale(percent));

    // A file edited by hand, or written for a longer text, may name offsets
    // the text does not have: the selection stops at the text's end.
    const std::pair<int, int> stored = StringToPoint(mXML->GetAttribute(kSelection));
    const int length = mText->GetTextLength();
    // Each offset is limited on its own and the pair is then put in order. In a text of 100, a
    // stored 120 and 80 become 100 and 80, and so select 80 to 100; 120 and 150 both become 100, a
    // caret at the end.
    const int first = std::min(stored.first, length);
    const int second = std::min(stored.second, length);
    mText->SetSelection(OVRangeSpec(std::min(first, second), std::max(first, second)), false);
    // Posted after the selection is set, so that an observer asking the text for it gets the new
    // range.
    OVNotificationCenter::Instance()->Post(kSelectionChangedNotification,
                                           static_cast<const void*>(mText));

    mText->SetShowInvisibles(StringToBool(mXML->GetAttribute(kShowInvisibles), false));
}
