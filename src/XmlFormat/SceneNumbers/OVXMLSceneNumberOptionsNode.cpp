/*
 * Saves and restores the margins, positions and font of scene numbers. Writing records every
 * setting, while reading treats the manager's present values as the defaults: the helpers parse
 * into a local first and store it only when the file's text is usable. They all read at the
 * cursor, so they must run while Read holds the element open.
 */
#include "OVXMLSceneNumberOptionsNode.h"

#include "OVFontDesc.h"
#include "OVNumberText.h"
#include "OVSceneNumberMgr.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLFontAttributes.h"
#include "XMLValueCodecs.h"

namespace {

const std::string kSceneNumberOptions = "SceneNumberOptions";
const std::string kShowNumbersOnLeft = "ShowNumbersOnLeft";
const std::string kShowNumbersOnRight = "ShowNumbersOnRight";
const std::string kLeftLocation = "LeftLocation";
const std::string kRightLocation = "RightLocation";

} // namespace

OVXMLSceneNumberOptionsNode::OVXMLSceneNumberOptionsNode(OVXML* xml, OVSceneNumberMgr* numbers)
    : mXML(xml), mNumbers(numbers)
{}

void OVXMLSceneNumberOptionsNode::Write()
{
    OVXMLNewNode node(*mXML, kSceneNumberOptions);
    // The attributes go through the cursor, which is on the new element for as long as the node
    // above lives.
    mXML->SetAttribute(kShowNumbersOnLeft, BoolToString(mNumbers->mDrawLeftSceneNum));
    mXML->SetAttribute(kShowNumbersOnRight, BoolToString(mNumbers->mDrawRightSceneNum));
    mXML->SetAttribute(kLeftLocation, PointsToInchesText(mNumbers->mLeftSceneNumIndent));
    mXML->SetAttribute(kRightLocation, PointsToInchesText(mNumbers->mRightSceneNumIndent));
    WriteFontSpec(*mXML, OVFontDesc(mNumbers->GetNumberFontSpec()));
}

void OVXMLSceneNumberOptionsNode::Read()
{
    const OVXMLReadNode node(*mXML, kSceneNumberOptions);
    if (!node.Exists())
        return;
    ReadFlag(kShowNumbersOnLeft, mNumbers->mDrawLeftSceneNum);
    ReadFlag(kShowNumbersOnRight, mNumbers->mDrawRightSceneNum);
    ReadLocation(kLeftLocation, mNumbers->mLeftSceneNumIndent);
    ReadLocation(kRightLocation, mNumbers->mRightSceneNumIndent);
    ReadFont();
}

void OVXMLSceneNumberOptionsNode::ReadFlag(const std::string& name, bool& flag)
{
    // The text is checked first because StringToBool alone would turn a missing or misspelt value
    // into its default and overwrite the flag.
    const std::string text = mXML->GetAttribute(name);
    if (IsBoolString(text))
        flag = StringToBool(text, false);
}

void OVXMLSceneNumberOptionsNode::ReadLocation(const std::string& name, std::int32_t& points)
{
    const std::string text = mXML->GetAttribute(name);
    // Parsed into a local so that a rejected text cannot touch the stored indent. Zero is
    // accepted, a negative length is not.
    int read = 0;
    if (!text.empty() && ParseLengthToPoints(text, read) && read >= 0)
        points = read;
}

void OVXMLSceneNumberOptionsNode::ReadFont()
{
    OVFontDesc read;
    ReadFontSpec(*mXML, read);
    // Starts from the manager's current font, so that fields the file does not name survive the
    // copy; the merged font then goes back through the setter.
    OVFontSpec font = mNumbers->GetNumberFontSpec();
    CopyFontDesc(font, read);
    mNumbers->SetNumberFontSpec(font);
}
