/*
 * Edits, renumbers and deletes the scene numbers and labels that the scene number manager keeps in
 * the script's text data. Each command follows one order: ask the user where needed, tell the undo
 * manager that numbers will change outside a step, change them, then mark the document modified
 * and update the display. Stopping at a dialog therefore leaves both the numbers and the undo
 * history untouched.
 */
#include "OVSPCommandHndlr.h"

#include "Filter.h"
#include "OVDialogFactory.h"
#include "OVElement.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVStringResource.h"
#include "OVStringResourceMgr.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "OVWaitCursor.h"

namespace {

// The numbered bundle text that prompts for a scene number.
constexpr int kSceneNumberPrompt = 132;

// A one-line input dialog taking any text; the text when the user
// confirmed, nothing when cancelled.
bool AskForText(const std::string& prompt, const std::string& title, std::string& text)
{
    // The text parameter works both ways: its value on entry fills the input field, and the
    // confirmed answer replaces it.
    const Filter anyText(Filter::kTextKind, Filter::kNoMaxLength);
    const OVInputDialogResult answer =
        OVDialogFactory::ShowInputDialog(prompt, title, text, "OK", anyText, false);
    // On cancel the caller's string keeps the value it came with.
    if (answer.GetStatus() != OVInputDialogResult::kConfirmed)
        return false;
    text = answer.mText;
    return true;
}

// Scene numbers and labels live in the paragraph runs that every step of
// the script text keeps a copy of and puts back: changed outside a step,
// they would be undone by the Undo of any step made before them.
void WillChangeNumbers(OVSPText& text)
{
    // Must run after the user has agreed and before the first number changes. A text without an
    // undo manager has no steps to protect, so nothing is done.
    if (OVUndoMgr* undo = text.GetUndoMgr())
        undo->WillChangeOutsideAStep();
}

bool AskYesOrNo(const std::string& message, const std::string& informative)
{
    return OVDialogFactory::ShowMessageBox(message, informative, OVDialogFactory::kYesNoButtons,
                                           kCautionDialogType) == OVDialogFactory::kYesAnswer;
}

} // namespace

void OVSPCommandHndlr::EditSceneNumber()
{
    PostUsageEvent("Edit Scene Number");
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    OVSceneNumberMgr& numbers = text->GetTextData().mSceneNumberMgr;
    // The current number at the selection start is offered for editing, and the answer is written
    // back to the same position.
    std::string number =
        numbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, kSelectionStartPosition);
    if (!AskForText(OVStringResource(kSceneNumberPrompt).GetString(),
                    GetResourceString(kOrvaneEditSceneNumberTitleStr), number))
        return;
    // Placed after the dialog so that cancelling does not disturb the undo history.
    WillChangeNumbers(*text);
    numbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, number, kSelectionStartPosition);
    text->Invalidate();
    document.SetDirty(true);
    text->PostNotification(kSceneNumbersChangedNotification);
}

void OVSPCommandHndlr::Label()
{
    PostUsageEvent("Label");
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    OVSceneNumberMgr& numbers = text->GetTextData().mSceneNumberMgr;
    std::string label = numbers.GetNumberString(OVSceneNumberMgr::kLabel, kSelectionStartPosition);
    if (!AskForText(GetResourceString(kOrvaneLabelPromptStr),
                    GetResourceString(kOrvaneLabelTitleStr), label))
        return;
    // Labels need the same notice as scene numbers, again before the manager changes them.
    WillChangeNumbers(*text);
    numbers.SetNumberString(OVSceneNumberMgr::kLabel, label, kSelectionStartPosition);
    text->RefreshPageDecorations(0);
    document.SetDirty(true);
}

void OVSPCommandHndlr::RenumberScenes(const OVElement& element, bool keepExisting,
                                      const std::string& startText, bool fromCaret)
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    OVSceneNumberMgr& numbers = text->GetTextData().mSceneNumberMgr;
    // Asks only when numbers would be replaced. With keepExisting set, or with no scene numbers in
    // the script yet, renumbering starts at once.
    if (!keepExisting && numbers.HasNumbers(OVSceneNumberMgr::kSceneNumber) &&
        !AskYesOrNo(GetResourceString(kOrvaneRenumberScenesQuestionStr),
                    GetResourceString(kOrvaneRenumberScenesInformativeStr)))
        return;
    WillChangeNumbers(*text);
    {
        // The inner block ends the wait cursor before the document is marked modified and
        // refreshed.
        OVWaitCursor wait;
        // Without fromCaret the numbering starts at offset 0, the top of the text; with it, at the
        // start of the selection.
        numbers.Renumber(element, keepExisting, startText,
                         fromCaret ? kSelectionStartPosition : OVTextPosition(0));
    }
    document.SetDirty(true);
    document.Refresh();
}

void OVSPCommandHndlr::DeleteSceneNumbers(const OVElement& element)
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    // The question is put together from two strings and the element's name, so for an element
    // shown as Action it ends in "Action ?".
    const std::string question = GetResourceString(kOrvaneDeleteSceneNumbersQuestionStr) +
                                 GetResourceString(kOrvaneDeleteSceneNumbersOfElementStr) + " " +
                                 element.GetDisplayName() + " ?";
    if (!AskYesOrNo(question, ""))
        return;
    // Reached only after a Yes, so a refused deletion leaves the undo history as it was.
    WillChangeNumbers(*text);
    // Passing the element limits the deletion to its paragraphs; numbers on paragraphs of other
    // elements stay.
    text->GetTextData().mSceneNumberMgr.ClearSceneNumbers(&element);
    document.SetDirty(true);
    document.Refresh();
}
