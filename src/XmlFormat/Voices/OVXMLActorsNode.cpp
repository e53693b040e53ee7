/*
 * Stores the script's actors as attributes of one element each and rebuilds the list from them.
 * Voices pass through the speech engine in both directions, identifier to display name on writing
 * and back on reading. Speed and pitch are stored as names that OVVoiceSpec translates both ways.
 */
#include "OVXMLActorsNode.h"

#include "OVActor.h"
#include "OVSPText.h"
#include "OVTextToSpeechEngine.h"
#include "OVVoiceSpec.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kActors = "Actors";
const std::string kActorElement = "Actor";
const std::string kActorName = "Name";
const std::string kMacVoice = "MacVoice";
const std::string kWinVoice = "WinVoice";
const std::string kSpeed = "Speed";
const std::string kPitch = "Pitch";

// The voice's display name for the file, so that another machine finds its
// voice of that name; the identifier itself when no installed voice has it.
std::string VoiceToText(const std::string& voice)
{
    // A script can be saved by a program that never started speech.
    if (!OVTextToSpeechEngine::HasInstance())
        return voice;
    return OVTextToSpeechEngine::Instance()->GetVoiceNameOrId(voice);
}

// The identifier of the installed voice of that display name; the text
// itself when none has it.
std::string TextToVoice(const std::string& text)
{
    // With no engine there is nothing to look the name up in. The text then stands as the
    // identifier, and VoiceToText hands it back the same way if the script is saved without an
    // engine.
    if (!OVTextToSpeechEngine::HasInstance())
        return text;
    return OVTextToSpeechEngine::Instance()->GetVoiceForNameOrName(text);
}

} // namespace

OVXMLActorsNode::OVXMLActorsNode(OVXML* xml, OVSPText* text) : mXML(xml), mText(text) {}

void OVXMLActorsNode::Write()
{
    OVXMLFactory* factory = OVXMLFactory::Instance();
    const OVXMLNewNode actors(*mXML, kActors);
    for (const OVActor& actor : mText->GetTextData().mActors) {
        const std::string name = actor.GetName();
        const OVVoiceSpec voice = actor.GetVoiceSpec();
        // Closed at the end of each turn, so the next actor becomes a sibling and not a child.
        const OVXMLNewNode node(*mXML, kActorElement);
        mXML->SetAttribute(kActorName, name);
        mXML->SetAttribute(kMacVoice, factory->CleanText(VoiceToText(voice.GetMacVoice())));
        mXML->SetAttribute(kWinVoice, factory->CleanText(VoiceToText(voice.GetWindowsVoice())));
        mXML->SetAttribute(kSpeed, OVVoiceSpec::GetRateName(voice.GetRate()));
        mXML->SetAttribute(kPitch, OVVoiceSpec::GetPitchName(voice.GetPitch()));
    }
}

void OVXMLActorsNode::Read()
{
    const OVXMLReadNode actors(*mXML, kActors);
    if (!actors.Exists())
        return;
    std::vector<OVActor>& list = mText->GetTextData().mActors;
    // Emptied before looking for an "Actor": an "Actors" element with no children leaves the
    // script without actors.
    list.clear();
    if (!mXML->GoToChild(kActorElement))
        return;
    do {
        const std::string name = mXML->GetAttribute(kActorName);
        // Searches the actors read so far, by exact name. The first "Deep" wins over a second one,
        // while "deep" counts as another actor.
        const bool known = std::any_of(list.begin(), list.end(), [&](const OVActor& actor) {
            return actor.GetName() == name;
        });
        // In this loop "continue" goes on to the condition below, so the cursor still moves to the
        // next actor.
        if (name.empty() || known)
            continue;
        // Gender and age are not among the attributes Write stores, hence the two constants.
        const OVVoiceSpec voice(TextToVoice(mXML->GetAttribute(kMacVoice)),
                                TextToVoice(mXML->GetAttribute(kWinVoice)),
                                OVVoiceSpec::GetRateFromName(mXML->GetAttribute(kSpeed)),
                                OVVoiceSpec::GetPitchFromName(mXML->GetAttribute(kPitch)),
                                OVVoiceSpec::kMale, OVVoiceSpec::kAdult);
        list.emplace_back(name, voice);
    } while (mXML->GoToNextNamedSibling(kActorElement));
    // The walk left the cursor on the last "Actor"; this brings it back to "Actors".
    mXML->GoToParent();
}
