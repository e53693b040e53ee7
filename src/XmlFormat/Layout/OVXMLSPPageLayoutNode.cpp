/*
 * Adds a script's own settings to the common page layout. The base class handles the shared
 * attributes and the paper, reaching the text through GetText; the overrides then handle the
 * sentence-break flag and the cast-list child on the same element. Both directions run the base
 * first and end with the child. A missing flag reads as on, while a missing child leaves the
 * legacy cast-list setting as it was.
 */
#include "OVXMLSPPageLayoutNode.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVElementNames.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "ScriptUtilities.h"
#include "XMLValueCodecs.h"

#include <string>

namespace {

const std::string kBreakAtSentences = "BreakDialogueAndActionAtSentences";
const std::string kScriptLayoutAutoCastList = "AutoCastList";
const std::string kAddParentheses = "AddParentheses";
const std::string kScriptLayoutAutomaticallyGenerate = "AutomaticallyGenerate";
const std::string kScriptLayoutCastListElement = "CastListElement";

} // namespace

OVXMLSPPageLayoutNode::OVXMLSPPageLayoutNode(OVXML* xml, OVSPText* text)
    : OVXMLPageLayoutNode(xml), mText(text)
{}

OVXMLSPPageLayoutNode::~OVXMLSPPageLayoutNode() = default;

OVMultiPageText* OVXMLSPPageLayoutNode::GetText() const
{
    return mText;
}

void OVXMLSPPageLayoutNode::Write()
{
    OVXMLPageLayoutNode::Write();
    OVXML& xml = GetXML();
    // Set before the child is opened: from then on the cursor is on "AutoCastList" and attributes
    // land there.
    xml.SetAttribute(kBreakAtSentences, BoolToString(mText->GetBreakPagesAtSentenceEnd()));

    // The cast list has been automatic for a long time; these values only
    // keep older readers of the file from converting anything.
    const OVXMLNewNode autoCastList(xml, kScriptLayoutAutoCastList);
    xml.SetAttribute(kAddParentheses, BoolToString(true));
    xml.SetAttribute(kScriptLayoutAutomaticallyGenerate, BoolToString(true));
    xml.SetAttribute(kScriptLayoutCastListElement, kCastListElementName);
}

void OVXMLSPPageLayoutNode::Read()
{
    OVXMLPageLayoutNode::Read();
    mText->SetBreakPagesAtSentenceEnd(StringToBool(GetXML().GetAttribute(kBreakAtSentences), true));
    ReadAutoCastList();
}

void OVXMLSPPageLayoutNode::ReadAutoCastList()
{
    OVXML& xml = GetXML();
    const OVXMLReadNode autoCastList(xml, kScriptLayoutAutoCastList);
    if (!autoCastList.Exists())
        return;
    OVElementList* elements = mText->GetElementList();
    std::string name = xml.GetAttribute(kScriptLayoutCastListElement);
    // A name the script's element list does not know leaves the legacy setting untouched.
    if (!elements || !elements->FindByName(name))
        return;
    // A standard element never held the cast list itself: the setting
    // meant the script's cast-list element.
    if (IsStandardElementName(name)) {
        // The list's own display name is preferred; the constant serves when the script has no
        // such element.
        const OVElement* castList = elements->FindByDisplayName(kCastListElementName);
        name = castList ? castList->GetDisplayName() : kCastListElementName;
    }
    mText->GetTextData().mLegacyAutoCastListElement = name;
}
