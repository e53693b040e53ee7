/*
 * Saves and restores a document window's frame and mode through one child element of the cursor's
 * node. Writing takes a snapshot of the state from the document and spells it out as attributes;
 * reading builds a new state from those attributes and hands it over when its size is usable. The
 * scoped node objects move the cursor, so attribute calls made through mXML while one is alive act
 * on "WindowState".
 */
#include "OVXMLWindowStateNode.h"

#include "OVGenericRect.h"
#include "OVQuireDocument.h"
#include "OVWindowState.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <cstdint>
#include <string>

namespace {

const std::string kWindowState = "WindowState";
const std::string kLeft = "Left";
const std::string kTop = "Top";
const std::string kWindowWidth = "Width";
const std::string kWindowHeight = "Height";
const std::string kMode = "Mode";

constexpr std::int32_t kMaximizedMode = 1;

// A mode that is neither maximized nor minimized is written as "Normal", so the attribute has a
// text for unknown numbers too.
std::string ModeToString(std::int32_t mode)
{
    if (mode == kMaximizedMode)
        return "Maximized";
    if (mode == OVWindowState::kMinimizedMode)
        return "Minimized";
    return "Normal";
}

// The comparison is exact: "maximized" in lower case, like a missing attribute, ends as normal
// mode.
std::int32_t StringToMode(const std::string& text)
{
    if (text == "Maximized")
        return kMaximizedMode;
    if (text == "Minimized")
        return OVWindowState::kMinimizedMode;
    return OVWindowState::kNormalMode;
}

// Missing, unreadable, zero and negative values all read as 0.
int PositiveAttribute(const OVXML& xml, const std::string& name)
{
    const int value = xml.GetIntAttribute(name);
    return value > 0 ? value : 0;
}

} // namespace

OVXMLWindowStateNode::OVXMLWindowStateNode(OVXML* xml, OVQuireDocument* document)
    : mXML(xml), mDocument(document)
{}

void OVXMLWindowStateNode::Write()
{
    // A local copy, which keeps the location reference below valid until the last attribute is
    // set.
    const OVWindowState state = mDocument->GetWindowState();
    const OVGenericRect<int>& location = state.GetLocation();
    const OVXMLNewNode node(*mXML, kWindowState);
    mXML->SetIntAttribute(kLeft, location.mX);
    mXML->SetIntAttribute(kTop, location.mY);
    mXML->SetIntAttribute(kWindowWidth, location.mWidth);
    mXML->SetIntAttribute(kWindowHeight, location.mHeight);
    mXML->SetAttribute(kMode, ModeToString(state.GetMode()));
}

void OVXMLWindowStateNode::Read()
{
    const OVXMLReadNode node(*mXML, kWindowState);
    if (!node.Exists())
        return;
    const OVGenericRect<int> location(
        PositiveAttribute(*mXML, kLeft), PositiveAttribute(*mXML, kTop),
        PositiveAttribute(*mXML, kWindowWidth), PositiveAttribute(*mXML, kWindowHeight));
    const OVWindowState state(StringToMode(mXML->GetAttribute(kMode)), location, true);
    // Left and top may be 0, so the size alone decides: 0, 0, 800, 600 is applied, while 10, 10,
    // 800, 0 is dropped together with its mode.
    if (location.mWidth > 0 && location.mHeight > 0)
        mDocument->SetWindowState(state);
}
