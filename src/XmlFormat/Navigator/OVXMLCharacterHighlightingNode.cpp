/*
 * Moves the character highlight list between the script text and XML. Writing asks the script for
 * its highlights, or falls back on the entries stored in the text data; reading fills a fresh list
 * and stores it in the text data in one assignment. Names are unique in what is read, with the
 * first entry of a name winning.
 */
#include "OVXMLCharacterHighlightingNode.h"

#include "OVCharacterHighlightList.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLValueCodecs.h"

#include <string>

namespace {

const std::string kCharacterHighlighting = "CharacterHighlighting";
const std::string kHighlightedCharacter = "Character";
const std::string kHighlightName = "Name";
const std::string kHighlightColor = "Color";
const std::string kVisible = "Visible";

const OVColor kWhite(65535, 65535, 65535);

} // namespace

OVXMLCharacterHighlightingNode::OVXMLCharacterHighlightingNode(OVXML* xml, OVSPText* text)
    : mXML(xml), mText(text)
{}

void OVXMLCharacterHighlightingNode::Write()
{
    // Null when the text has no script or its script is of another class; both take the stored
    // entries below.
    OVScript* script = dynamic_cast<OVScript*>(mText->GetScript());
    const OVCharacterHighlightList highlights =
        script ? script->GetCharacterHighlights() : mText->GetTextData().mCharacterHighlighting;
    const OVXMLNewNode node(*mXML, kCharacterHighlighting);
    for (int index = 0; index < highlights.GetCount(); ++index) {
        const CharacterHighlightInfo info = highlights.GetEntry(index);
        OVXMLNewNode character(*mXML, kHighlightedCharacter);
        character.SetAttribute(kHighlightName, info.mName);
        character.SetAttribute(kHighlightColor, ColorToString(info.mColor));
        character.SetAttribute(kVisible, BoolToString(info.mVisible));
    }
}

void OVXMLCharacterHighlightingNode::Read()
{
    const OVXMLReadNode node(*mXML, kCharacterHighlighting);
    if (!node.Exists())
        return;
    OVCharacterHighlightList highlights;
    if (mXML->GoToChild(kHighlightedCharacter)) {
        do {
            const std::string name = mXML->GetAttribute(kHighlightName);
            // In a do-while loop, continue jumps to the condition, so a skipped entry still
            // advances to the next sibling.
            if (name.empty() || highlights.Contains(name))
                continue;
            const std::string color = mXML->GetAttribute(kHighlightColor);
            // The colour text is checked before it is converted, so white stands in for a bad one
            // while the entry keeps its name and visibility.
            highlights.AddEntry(name, StringToBool(mXML->GetAttribute(kVisible), false),
                                IsColorString(color) ? StringToColor(color) : kWhite);
        } while (mXML->GoToNextNamedSibling(kHighlightedCharacter));
        mXML->GoToParent();
    }
    // Assigned after the loop, also when no entry was found, so an empty element clears the old
    // highlighting.
    mText->GetTextData().mCharacterHighlighting = highlights;
}
