/*
 * Stores which actor reads the narration and each character, and applies that to a script whose
 * actors and characters are already in place. Read starts from a default actor for every character
 * and then lets the file override it, so a rejected assignment leaves the default standing. The
 * narrator's element names are held in upper case and compared that way.
 */
#include "OVXMLCastNode.h"

#include "OVActor.h"
#include "OVCharacter.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"
#include "OVVoicePrefs.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kCast = "Cast";
const std::string kNarrator = "Narrator";
const std::string kCastActor = "Actor";
const std::string kCastElement = "Element";
const std::string kCastType = "Type";
const std::string kMember = "Member";
const std::string kCastCharacter = "Character";

// The narrator's name, and the actor it falls back to.
const std::string kNarratorName = "Narrator";
const std::string kFallbackNarratorActor = "Man 1";

// Works on its own copy of the text, so the caller's string keeps its case.
std::string UpperCased(std::string text)
{
    UpperCaseRange(text.data(), text.data() + text.size());
    return text;
}

} // namespace

OVXMLCastNode::OVXMLCastNode(OVXML* xml, OVSPText* text) : mXML(xml), mText(text) {}

void OVXMLCastNode::Write()
{
    OVSPTextData& data = mText->GetTextData();
    const OVXMLNewNode cast(*mXML, kCast);
    {
        // The inner scope closes "Narrator" before the first "Member" is appended; otherwise the
        // members would be nested inside it.
        const OVXMLNewNode narrator(*mXML, kNarrator);
        mXML->SetAttribute(kCastActor, data.mVoicePrefs.GetNarrator().GetActor());
        const std::set<std::string> read = data.mVoicePrefs.GetNarratorElements();
        if (const OVElementList* elements = mText->GetElementList()) {
            for (const OVElement& element : elements->GetElements()) {
                const std::string name = element.GetName();
                // The set holds upper-case names while the file gets the list's own spelling:
                // "Action" is looked up as "ACTION" and written as "Action".
                if (read.count(UpperCased(name)) == 0)
                    continue;
                const OVXMLNewNode node(*mXML, kCastElement);
                mXML->SetAttribute(kCastType, name);
            }
        }
    }
    for (const OVCharacter& character : data.mCharacters) {
        const OVXMLNewNode member(*mXML, kMember);
        mXML->SetAttribute(kCastCharacter, character.GetName());
        mXML->SetAttribute(kCastActor, character.GetActor());
    }
}

void OVXMLCastNode::Read()
{
    OVSPTextData& data = mText->GetTextData();
    // Comes before the search for "Cast", so it also takes effect for a file without one. With no
    // actors the characters keep what they had.
    if (!data.mActors.empty()) {
        const std::string first = data.mActors.front().GetName();
        for (OVCharacter& character : data.mCharacters)
            character.SetActor(first);
    }

    const OVXMLReadNode cast(*mXML, kCast);
    if (!cast.Exists())
        return;
    // Has to leave the cursor on "Cast", because the search for the first "Member" starts from
    // there.
    ReadNarrator();
    if (!mXML->GoToChild(kMember))
        return;
    do
        ReadMember();
    while (mXML->GoToNextNamedSibling(kMember));
    mXML->GoToParent();
}

void OVXMLCastNode::ReadNarrator()
{
    const OVXMLReadNode narrator(*mXML, kNarrator);
    if (!narrator.Exists())
        return;
    OVSPTextData& data = mText->GetTextData();

    std::string actor = mXML->GetAttribute(kCastActor);
    // Compared with case, unlike the actors of members: if the script has "Deep", the text "deep"
    // gives the fallback.
    const bool known =
        std::any_of(data.mActors.begin(), data.mActors.end(),
                    [&](const OVActor& candidate) { return candidate.GetName() == actor; });
    if (actor.empty() || !known)
        actor = kFallbackNarratorActor;
    OVCharacter character(kNarratorName);
    character.SetActor(actor);
    data.mVoicePrefs.SetNarrator(character);

    // Built from nothing and set as a whole, so the elements read before do not linger.
    std::set<std::string> elements;
    if (mXML->GoToChild(kCastElement)) {
        do {
            // Upper-cased to match the lookup in Write; an "Element" without a type is dropped.
            const std::string type = UpperCased(mXML->GetAttribute(kCastType));
            if (!type.empty())
                elements.insert(type);
        } while (mXML->GoToNextNamedSibling(kCastElement));
        mXML->GoToParent();
    } else {
        // Matches no element: the narrator reads nothing, and the next save
        // writes no "Element" either.
        elements.insert(std::string());
    }
    data.mVoicePrefs.SetNarratorElements(elements);
}

void OVXMLCastNode::ReadMember()
{
    OVSPTextData& data = mText->GetTextData();
    const std::string actor = mXML->GetAttribute(kCastActor);
    // Any case will do here, for the actor as for the character below.
    const bool known =
        std::any_of(data.mActors.begin(), data.mActors.end(), [&](const OVActor& candidate) {
            return EqualsNoCase(candidate.GetName(), actor);
        });
    // The character then keeps the first actor, given at the start of Read.
    if (!known)
        return;
    const std::string name = mXML->GetAttribute(kCastCharacter);
    // Stops at the first character of that name.
    const auto character = std::find_if(
        data.mCharacters.begin(), data.mCharacters.end(),
        [&](const OVCharacter& candidate) { return EqualsNoCase(candidate.GetName(), name); });
    // A cast never adds characters: they come from the script's text.
    if (character != data.mCharacters.end())
        character->SetActor(actor);
}
