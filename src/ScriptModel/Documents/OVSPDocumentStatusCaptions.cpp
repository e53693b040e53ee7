/*
 * Builds the status line's captions: what Tab and Return will do at the caret, and which shortcuts
 * reach elements and macros. GetShortcutTitle finds the element at the caret and joins the two
 * hints. Each hint tries the special wording for characters and scene headings first, then the
 * pop-up's own caption, and last what the element itself leads to. The state of the pop-up is read
 * afresh through Completion wherever it is needed, so no caption depends on an earlier call.
 */
#include "OVSPDocument.h"

#include "OVAdditionalStrings.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVMacroObject.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"

namespace {

// The pop-up's state as the status line reads it; without the typing aids
// nothing is being completed and no option is on.
struct Completion
{
    Completion()
    {
        if (const OVScribefillHandoff* handoff = OVScribefillHandoff::GetInstalled()) {
            mActive = handoff->GetSessionState() == OVScribefillHandoff::kCompleting;
            // Read whether or not the pop-up is completing, so mList can name a list while mActive
            // is false. The Tab captions use that to name the list that comes next.
            mList = handoff->GetSessionElementType();
            mGuesses = handoff->GuessesCharacter();
            mTabsToExtension = handoff->TabsToCharacterExtension();
            mGuessed = handoff->GetGuessedCharacter();
        }
    }
    bool Active(int list) const { return mActive && mList == list; }
    // The pop-up's own words while it completes; empty otherwise.
    std::string Caption(OVSPText& text, const OVElement& element) const
    {
        // Looked up again because the words depend on the text and element passed in, which the
        // copied state does not hold.
        const OVScribefillHandoff* handoff = OVScribefillHandoff::GetInstalled();
        return mActive && handoff ? handoff->GetStatusCaption(text, element) : std::string();
    }

    bool mActive = false;
    int mList = -1;
    bool mGuesses = false;
    bool mTabsToExtension = false;
    std::string mGuessed;
};

// The display name of the element the name names; empty when none does.
std::string DisplayNameOf(OVElementList& list, const std::string& name)
{
    if (name.empty())
        return std::string();
    const OVElement* element = list.FindByName(name);
    // An unknown name gives an empty string, which leaves the hint with its label alone.
    return element ? element->GetDisplayName() : std::string();
}

} // namespace

std::string OVSPDocument::GetShortcutTitle()
{
    // The fallback for each case without a hint: no text, a selected range, or a caret inside a
    // paragraph.
    std::string caption = GetResourceString(kAdditionalStatusNoHintStr);
    OVSPText* text = GetSPText();
    if (!text)
        return caption;
    const OVGenericRange<int> selection = text->GetSelection();
    if (selection.mStart != selection.mEnd)
        return caption;
    OVElement element = text->GetElementCopyAt(selection.mStart);
    // Where the text has no element, the hints are worked out as for Action; if the list has no
    // Action either, the empty element is used.
    if (element == gEmptyElement) {
        if (const OVElement* action = GetScript()->GetElementList().GetAction())
            element = *action;
    }
    const std::string hints = GetTabHint(element) + ", " + GetReturnHint(element);
    const OVGenericRange<int> paragraph = text->GetParagraphTextRange(selection.mStart);
    // Inside a paragraph Tab and Return type; an empty "()" still leads on.
    const bool emptyParentheses = element.GetTypeCode() == OVElement::kParentheticalType &&
                                  paragraph.mEnd - paragraph.mStart == 2;
    // With "()" at 10 to 12 and the caret at 11, the caret is not at the end, but the length of 2
    // lets the hints through. Only the length is tested, not the characters.
    if (selection.mStart != paragraph.mEnd && !emptyParentheses)
        return caption;
    return hints;
}

std::string OVSPDocument::GetTabHint(const OVElement& element)
{
    // Needs a text: GetShortcutTitle has already returned when there is none.
    OVSPText& text = *GetSPText();
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(text.GetSelection().mStart);
    const bool empty = paragraph.mStart == paragraph.mEnd;
    const Completion completion;
    std::string hint = " " + GetResourceString(kAdditionalStatusTabLabelStr) + " ";
    const int type = element.GetTypeCode();
    // A character element gets special wording only while guessing or tabbing to extensions is on;
    // otherwise it goes through the general steps below. Scene headings have no such condition.
    if (type == OVElement::kCharacterType && (completion.mGuesses || completion.mTabsToExtension))
        return hint + GetCharacterTabCaption(empty);
    if (type == OVElement::kSceneHeadingType)
        return hint + GetSceneHeadingTabCaption(empty);
    // A pop-up with no words for this element leaves the element's own.
    if (const std::string caption = completion.Caption(text, element); !caption.empty())
        return hint + caption;
    OVElementList& list = GetScript()->GetElementList();
    // The next element may differ between an empty and a filled paragraph, so that is passed
    // along. If the list has no element of that type, the hint ends after its label.
    if (const OVElement* next = list.FindByType(element.GetNextTypeCode(false, empty)))
        hint += next->GetDisplayName();
    return hint;
}

std::string OVSPDocument::GetReturnHint(const OVElement& element)
{
    OVSPText& text = *GetSPText();
    const std::int32_t caret = text.GetSelection().mStart;
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(caret);
    const bool empty = paragraph.mStart == paragraph.mEnd;
    const Completion completion;
    const std::string hint = GetResourceString(kAdditionalStatusReturnLabelStr);
    const int type = element.GetTypeCode();
    if (type == OVElement::kCharacterType && (completion.mGuesses || completion.mTabsToExtension))
        return hint + GetCharacterReturnCaption(empty);
    if (type == OVElement::kSceneHeadingType)
        return hint + GetSceneHeadingReturnCaption(empty, element);
    if (const std::string caption = completion.Caption(text, element); !caption.empty())
        return hint + caption;
    // The type is read from the text at the caret and not from the element passed in, which may be
    // the Action substitute. Empty paragraphs and parentheticals go on to the new-element wording.
    if (!empty && text.GetElementTypeAt(caret) != OVElement::kParentheticalType)
        return hint + DisplayNameOf(GetScript()->GetElementList(), element.GetReturnKey());
    return hint + GetResourceString(kAdditionalStatusNewElementStr);
}

std::string OVSPDocument::GetSceneHeadingTabCaption(bool emptyParagraph)
{
    // The tests for an active pop-up must come before those that look at mList alone. A filled
    // heading whose pop-up is closed on the location list gives "Time of Day List", and one closed
    // on the intro list gives "Location List"; with the pop-up open, both would give a "Select"
    // caption.
    const Completion completion;
    if (completion.Active(OVScribefillHandoff::kSceneIntroList))
        return "Select Scene Intro";
    if (!emptyParagraph && completion.Active(OVScribefillHandoff::kLocationList))
        return "Select Location";
    if (completion.Active(OVScribefillHandoff::kTimeOfDayList))
        return "Select Time of Day";
    if (!emptyParagraph && completion.mList == OVScribefillHandoff::kLocationList)
        return "Time of Day List";
    if (!emptyParagraph && completion.mList == OVScribefillHandoff::kSceneIntroList)
        return "Location List";
    return "Action";
}

std::string OVSPDocument::GetCharacterTabCaption(bool emptyParagraph)
{
    const Completion completion;
    if (completion.Active(OVScribefillHandoff::kCharacterList))
        return "Select Character";
    // A guessed name counts only while the paragraph is empty, and it does so even when the pop-up
    // is not completing.
    if (emptyParagraph && !completion.mGuessed.empty())
        return "Select Character";
    if (completion.Active(OVScribefillHandoff::kExtensionList))
        return "Select Extension";
    if (emptyParagraph)
        return "Transition";
    // The extension list is offered once: if it is already the current list but no longer
    // completing, Tab leads on to the parenthetical.
    if (completion.mList != OVScribefillHandoff::kExtensionList && completion.mTabsToExtension)
        return "Extensions List";
    return "Parenthetical";
}

std::string OVSPDocument::GetCharacterReturnCaption(bool emptyParagraph)
{
    // Follows the order of the Tab captions, with the element that comes after the choice added.
    // The last case is always "Dialogue" and does not consult the element's return key.
    const Completion completion;
    if (completion.Active(OVScribefillHandoff::kCharacterList))
        return "Select Character, Dialogue";
    if (emptyParagraph && !completion.mGuessed.empty())
        return "Select Character, Dialogue";
    if (completion.Active(OVScribefillHandoff::kExtensionList))
        return "Select Extension, Dialogue";
    if (emptyParagraph)
        return "Select Element";
    return "Dialogue";
}

std::string OVSPDocument::GetSceneHeadingReturnCaption(bool emptyParagraph,
                                                       const OVElement& element)
{
    const Completion completion;
    if (completion.Active(OVScribefillHandoff::kSceneIntroList))
        return "Select Scene Intro, Action";
    if (!emptyParagraph && completion.Active(OVScribefillHandoff::kLocationList))
        return "Select Location, Action";
    if (completion.Active(OVScribefillHandoff::kTimeOfDayList))
        return "Select Time of Day, Action";
    // With nothing being completed, the wording comes from the element's own return key, so it
    // follows changes to the elements.
    return DisplayNameOf(GetScript()->GetElementList(), element.GetReturnKey());
}

std::string OVSPDocument::GetElementShortcutsCaption()
{
    std::string caption;
    // Entries follow the order of the element list and each ends in a blank, so the caption has
    // one trailing blank unless the list is empty.
    for (const OVElement& element : GetScript()->GetElementList().GetElements())
        caption += "[" + element.GetShortcut() + "] " + element.GetDisplayName() + " ";
    return caption;
}

std::string OVSPDocument::GetMacroShortcutsCaption(bool shift, bool control, bool option)
{
    std::string caption;
    OVSPText* text = GetSPText();
    if (!text)
        return caption;
    for (const OVMacroObject& macro : text->GetTextData().mMacroList) {
        // Macros without a shortcut are passed over. With Control and Option but not Shift, the
        // default macro INT, whose shortcut is "0111", appears as "[1] INT ".
        if (!macro.GetShortcut().empty() && macro.MatchesModifiers(shift, control, option))
            caption += "[" + macro.GetShortcutKey() + "] " + macro.GetName() + " ";
    }
    return caption;
}
