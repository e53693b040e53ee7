/*
 * Saves and restores the texts, switches and font of the markers drawn where dialogue or a scene
 * runs over a page. Write() copies the script's settings out as they are. Read() starts from a
 * full set of defaults, lays over it whatever the file gives and replaces the script's settings in
 * one call at the end, so it never mixes in what the script held before. The helpers come in two
 * layers: one changes a plain value, the other wraps it to reach a text or switch of the settings
 * by marker number.
 */
#include "OVXMLMoresAndContinuedsNode.h"

#include "OVFontDesc.h"
#include "OVMoreContinued.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLFontAttributes.h"
#include "XMLValueCodecs.h"

#include <string>

namespace {

const std::string kMoresAndContinueds = "MoresAndContinueds";
const std::string kDialogueBreaks = "DialogueBreaks";
const std::string kSceneBreaks = "SceneBreaks";
const std::string kDialogueBottom = "DialogueBottom";
const std::string kDialogueTop = "DialogueTop";
const std::string kBottomOfPage = "BottomOfPage";
const std::string kTopOfNext = "TopOfNext";
const std::string kAutomaticCharacterContinueds = "AutomaticCharacterContinueds";
const std::string kSceneBottomOfPage = "SceneBottomOfPage";
const std::string kSceneTopOfNext = "SceneTopOfNext";
const std::string kContinuedNumber = "ContinuedNumber";
const std::string kSceneBottom = "SceneBottom";
const std::string kSceneTop = "SceneTop";

// What a script read from a file gets for whatever the file lacks; not the
// settings of a newly made object, which draw every marker without text.
OVMoreContinued ReadingDefaults()
{
    // Each value the reading code may leave alone has to be set here, since Read() passes the
    // result on even when the file has no element at all.
    OVMoreContinued settings;
    OVFontSpec& font = settings.GetFontSpec();
    font.SetBackColor(kColorWhite);
    font.SetTextColor(kColorBlack);
    font.SetFont("Courier Orvane");
    font.SetSize(12);
    settings.SetDialogueBottom("(MORE)");
    settings.SetDialogueTop("(CONT'D)");
    settings.SetSceneBottom("(CONTINUED)");
    settings.SetSceneTop("CONTINUED:");
    settings.SetDialogueBottomOfPage(true);
    settings.SetDialogueTopOfNext(true);
    settings.mAutoCharacterContinued = true;
    settings.SetSceneBottomOfPage(false);
    settings.SetSceneTopOfNext(false);
    settings.SetDrawContinuedNums(false);
    return settings;
}

// An empty text keeps the default.
void ReadText(const OVXML& xml, const std::string& name, std::string& text)
{
    std::string value = xml.GetAttribute(name);
    if (!value.empty())
        text = std::move(value);
}

// Yes or no in any case; anything else keeps the default.
void ReadMoresFlag(const OVXML& xml, const std::string& name, bool& flag)
{
    // A missing attribute reads as an empty text, matches neither word and so counts as "keep".
    const std::string value = xml.GetAttribute(name);
    if (EqualsNoCase(value, "yes"))
        flag = true;
    else if (EqualsNoCase(value, "no"))
        flag = false;
}

void ReadText(const OVXML& xml, const std::string& name, OVMoreContinued& settings, int marker)
{
    // Starts from the current text, so a missing attribute puts the same text back: "(MORE)" stays
    // "(MORE)" unless the file has a text that is not empty.
    std::string text = settings.GetString(marker);
    ReadText(xml, name, text);
    settings.SetString(marker, text);
}

void ReadMoresFlag(const OVXML& xml, const std::string& name, OVMoreContinued& settings, int marker)
{
    // The same round trip for a switch: fetched, perhaps changed, stored again.
    bool flag = settings.GetFlag(marker);
    ReadMoresFlag(xml, name, flag);
    settings.SetFlag(marker, flag);
}

} // namespace

OVXMLMoresAndContinuedsNode::OVXMLMoresAndContinuedsNode(OVXML* xml, OVSPText* text)
    : mXML(xml), mText(text)
{}

void OVXMLMoresAndContinuedsNode::Write()
{
    const OVMoreContinued* settings = mText->GetMoreContinued();
    // Without settings no element is written at all, and reading such a document gives the script
    // the reading defaults.
    if (!settings)
        return;
    const OVXMLNewNode node(*mXML, kMoresAndContinueds);
    WriteFontSpec(*mXML, OVFontDesc(settings->GetFontSpec()));
    {
        // The block closes this element before "SceneBreaks" is opened; without it the scene
        // settings would end up inside "DialogueBreaks".
        OVXMLNewNode dialogue(*mXML, kDialogueBreaks);
        dialogue.SetAttribute(kDialogueBottom, settings->GetDialogueBottom());
        dialogue.SetAttribute(kDialogueTop, settings->GetDialogueTop());
        dialogue.SetAttribute(kBottomOfPage, BoolToString(settings->GetDialogueBottomOfPage()));
        dialogue.SetAttribute(kTopOfNext, BoolToString(settings->GetDialogueTopOfNext()));
        dialogue.SetAttribute(kAutomaticCharacterContinueds,
                              BoolToString(settings->mAutoCharacterContinued));
    }
    // Needs no block of its own: locals are destroyed in reverse order, so this element closes
    // before the outer one.
    OVXMLNewNode scene(*mXML, kSceneBreaks);
    scene.SetAttribute(kSceneBottomOfPage, BoolToString(settings->GetSceneBottomOfPage()));
    scene.SetAttribute(kSceneTopOfNext, BoolToString(settings->GetSceneTopOfNext()));
    scene.SetAttribute(kContinuedNumber, BoolToString(settings->GetDrawContinuedNums()));
    scene.SetAttribute(kSceneBottom, settings->GetSceneBottom());
    scene.SetAttribute(kSceneTop, settings->GetSceneTop());
}

void OVXMLMoresAndContinuedsNode::Read()
{
    OVMoreContinued settings = ReadingDefaults();
    const OVXMLReadNode node(*mXML, kMoresAndContinueds);
    if (node.Exists()) {
        // The whole font comes from the file over an empty description, not
        // field by field over the defaults above.
        OVFontDesc font;
        // Must run while the cursor is on the outer element, before the sections below move it. A
        // "FontSpec" that gives only a size of 14 leaves the font name of an empty OVFontDesc, not
        // "Courier Orvane".
        ReadFontSpec(*mXML, font);
        settings.GetFontSpec() = font;
        {
            // Scoped like its counterpart in Write(): the cursor has to be back on the outer
            // element before "SceneBreaks" is looked up.
            const OVXMLReadNode dialogue(*mXML, kDialogueBreaks);
            if (dialogue.Exists()) {
                // The unqualified name is the attribute's name in the file, the qualified one the
                // marker's number in the settings.
                ReadText(*mXML, kDialogueBottom, settings, OVMoreContinued::kDialogueBottom);
                ReadText(*mXML, kDialogueTop, settings, OVMoreContinued::kDialogueTop);
                // A marker's number selects both its text and its switch, so "BottomOfPage" goes
                // to the same marker as the text "DialogueBottom".
                ReadMoresFlag(*mXML, kBottomOfPage, settings, OVMoreContinued::kDialogueBottom);
                ReadMoresFlag(*mXML, kTopOfNext, settings, OVMoreContinued::kDialogueTop);
                // This switch belongs to no marker and is a public field, so the plain helper
                // changes it in place.
                ReadMoresFlag(*mXML, kAutomaticCharacterContinueds,
                              settings.mAutoCharacterContinued);
            }
        }
        const OVXMLReadNode scene(*mXML, kSceneBreaks);
        if (scene.Exists()) {
            ReadMoresFlag(*mXML, kSceneBottomOfPage, settings, OVMoreContinued::kSceneBottom);
            ReadMoresFlag(*mXML, kSceneTopOfNext, settings, OVMoreContinued::kSceneTop);
            // Also tied to no marker, but reached through a getter and a setter, hence the local
            // copy.
            bool numbers = settings.GetDrawContinuedNums();
            ReadMoresFlag(*mXML, kContinuedNumber, numbers);
            settings.SetDrawContinuedNums(numbers);
            ReadText(*mXML, kSceneBottom, settings, OVMoreContinued::kSceneBottom);
            ReadText(*mXML, kSceneTop, settings, OVMoreContinued::kSceneTop);
        }
    }
    // Outside the test for the element, so that a document without it still resets the script to
    // the defaults.
    mText->SetMoreContinued(settings);
}
