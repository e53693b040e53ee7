/*
 * Carries out the commands that lock, unlock, relock, adjust and relabel the pages of a script,
 * and sets the state of their menu items. The handlers reach the text through the script document
 * and leave the work to the locked page manager in its text data, so menu items and commands read
 * the same locks. A question answered with anything but agreement ends an unlock, relock, adjust
 * or relabel before it changes the pages. After a change the document is marked modified, and
 * observers of the script or of the text are told.
 */
#include "OVSPCommandHndlr.h"

#include "Filter.h"
#include "OVApp.h"
#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVDialogFactory.h"
#include "OVLockedPageMgr.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVStringResource.h"
#include "OVStringResourceMgr.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "OVWaitCursor.h"

namespace {

// The numbered bundle text that prompts for a locked page's label.
constexpr int kLockedPageNumberPrompt = 137;

// A warning with Yes and No; true when the user chose Yes.
bool Confirm(const OVStringResourceID& message, const std::string& informative = std::string())
{
    // Just the Yes answer counts as agreement; any other result of the dialog is taken as a
    // refusal.
    return OVDialogFactory::ShowMessageBox(GetResourceString(message), informative,
                                           OVDialogFactory::kYesNoButtons,
                                           kCautionDialogType) == OVDialogFactory::kYesAnswer;
}

// Posts under the script's own sender, so observers that follow this script are reached. Without a
// notification center nothing is posted; with one, the document must have a script, because it is
// used without a test.
void PostScriptChanged(OVSPDocument& document)
{
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(kScriptChangedNotification, document.GetScript()->GetSender());
}

bool UsesPlainMenuTitles()
{
    // Without an application object the answer is false, and the menu title then comes from the
    // string resources.
    const OVApp* app = OVApp::GetApp();
    return app != nullptr && app->KeepsCommandTitles();
}

} // namespace

bool OVSPCommandHndlr::IsFreeForLocking()
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    return !document.IsSecure() && !OVCollabFactory::IsDocumentShared(&document);
}

bool OVSPCommandHndlr::UpdateLockingCommand(OVCommandUIObject& item)
{
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    // A document without text answers false even for the ids handled below and leaves the item
    // alone.
    if (!text)
        return false;
    const OVLockedPageMgr& pages = text->GetTextData().mLockedPageMgr;
    switch (item.GetTag()) {
    case kLockPagesCommandId:
        // Locking also needs the page view; the other items of this method do not ask for it.
        item.SetEnabled(IsFreeForLocking() && text->IsPageView());
        // The title follows the lock state while the command id stays 2500. Without locked pages
        // it is the Lock Pages string; with them, UsesPlainMenuTitles picks between the fixed
        // title and the other string.
        if (!pages.HasLockedPages())
            item.SetText(GetResourceString(kOrvaneLockPagesMenuStr));
        else if (UsesPlainMenuTitles())
            item.SetText("Lock \"A\" Pages");
        else
            item.SetText(GetResourceString(kOrvaneUnlockPagesMenuStr));
        return true;
    case kUnlockAPagesCommandId:
        // Locked pages alone are not enough here: with no A pages among them the item stays
        // disabled.
        item.SetEnabled(IsFreeForLocking() && pages.HasAPages());
        return true;
    case kUnlockAllPagesCommandId:
    case kRelockPagesCommandId:
    case kAdjustLockedPageCommandId:
        item.SetEnabled(IsFreeForLocking() && pages.HasLockedPages());
        return true;
    case kEditLockedPageNumberCommandId:
        // The order of the tests matters: the label at the selection start is looked up only once
        // locked pages are known to exist. A page whose label has no page number still disables
        // the item.
        item.SetEnabled(
            IsFreeForLocking() && pages.HasLockedPages() &&
            pages.HasPageNumber(pages.GetPageLabelAt(text->GetOffset(kSelectionStartPosition))));
        return true;
    default:
        return false;
    }
}

bool OVSPCommandHndlr::UpdateLockedPagesCommand(OVCommandUIObject& item)
{
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    // The id is not looked at, so a caller must pass only items 2505 and 2506. A missing text
    // disables the item.
    item.SetEnabled(text && text->GetTextData().mLockedPageMgr.HasLockedPages());
    return true;
}

void OVSPCommandHndlr::LockPages()
{
    PostUsageEvent("Lock Pages");
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    OVLockedPageMgr& pages = text->GetTextData().mLockedPageMgr;
    // Read before LockPages runs, because afterwards a first lock could no longer be told from a
    // repeated one.
    const bool wasLocked = pages.HasLockedPages();
    document.Clear();
    pages.LockPages();
    const OVRevisionMgr& revisions = text->GetTextData().mRevisionMgr;
    // A repeated lock only reports what it did. A first lock offers revision mode only while that
    // mode is off, which matters because the command is a toggle and would switch an active mode
    // off. Answering No keeps the new lock.
    if (wasLocked) {
        OVDialogFactory::ShowMessageBox(GetResourceString(kOrvanePagesRelockedStr), "",
                                        OVDialogFactory::kOKButtons, kCautionDialogType);
    } else if (!revisions.GetRevisionMode() &&
               Confirm(kOrvaneTurnOnRevisionModeQuestionStr,
                       GetResourceString(kOrvaneTurnOnRevisionModeInformativeStr))) {
        ToggleRevisionMode();
    }
    // Collapses the selection to a caret at its start: a selection from 120 to 180 becomes a caret
    // at 120.
    const std::int32_t start = text->GetOffset(kSelectionStartPosition);
    text->Select(OVRangeSpec(start, start), false);
    document.SetDirty(true);
}

// Callers must have made sure that the document has a text, since it is used here without a test.
// The answer tells them whether to mark the document modified.
bool OVSPCommandHndlr::UnlockPages(bool all)
{
    if (!Confirm(all ? kOrvaneUnlockAllPagesQuestionStr : kOrvaneUnlockAPagesQuestionStr))
        return false;
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    // Made after the question, so the wait cursor does not cover the dialog; it lasts through the
    // redraw and the notification.
    OVWaitCursor wait;
    text->GetTextData().mLockedPageMgr.UnlockPages(all);
    // The whole text is invalidated, since removing locks can move page breaks well away from the
    // selection.
    text->InvalidateRange(kDocumentRangeSpec);
    document.Clear();
    PostScriptChanged(document);
    return true;
}

void OVSPCommandHndlr::UnlockAPages()
{
    PostUsageEvent("Unlock 'A' Pages");
    // The text is tested first, so a document without one shows no question and UnlockPages can
    // rely on it. A refusal returns before the document is marked modified.
    if (!GetSPDocumentOfHandler().GetSPText() || !UnlockPages(false))
        return;
    GetSPDocumentOfHandler().Clear();
    GetSPDocumentOfHandler().SetDirty(true);
}

void OVSPCommandHndlr::UnlockAllPages()
{
    PostUsageEvent("Unlock All Pages");
    if (!GetSPDocumentOfHandler().GetSPText() || !UnlockPages(true))
        return;
    GetSPDocumentOfHandler().Clear();
    GetSPDocumentOfHandler().SetDirty(true);
}

void OVSPCommandHndlr::RelockPages()
{
    PostUsageEvent("Relock pages");
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    // The question comes last, so the user is not asked about relocking when no pages are locked.
    if (!text || !text->GetTextData().mLockedPageMgr.HasLockedPages() ||
        !Confirm(kOrvaneRelockPagesQuestionStr))
        return;
    text->GetTextData().mLockedPageMgr.RelockPages(kSelectionStartPosition);
    document.Clear();
    document.SetDirty(true);
    PostScriptChanged(document);
}

void OVSPCommandHndlr::AdjustCurrentLockedPage()
{
    PostUsageEvent("Adjust locked page");
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text || !text->GetTextData().mLockedPageMgr.HasLockedPages() ||
        !Confirm(kOrvaneAdjustLockedPageQuestionStr))
        return;
    // The manager gets the start of the paragraph, not the caret: with the caret at 510 in a
    // paragraph that starts at 480, it gets 480.
    const std::int32_t paragraph = text->GetRange(kParagraphRangeSpec).mStart;
    text->GetTextData().mLockedPageMgr.AdjustCurrentLockedPage(OVTextPosition(paragraph));
    document.Clear();
    document.SetDirty(true);
    PostScriptChanged(document);
}

void OVSPCommandHndlr::EditLockedPageNumber()
{
    PostUsageEvent("Edit Locked Page #");
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text || !text->GetTextData().mLockedPageMgr.HasLockedPages())
        return;
    // The filter sets no maximum length, and the confirmed text reaches the manager without a
    // further check.
    const Filter anyText(Filter::kTextKind, Filter::kNoMaxLength);
    const OVInputDialogResult answer = OVDialogFactory::ShowInputDialog(
        OVStringResource(kLockedPageNumberPrompt).GetString(),
        GetResourceString(kOrvaneLockedPageNumberTitleStr), "", "OK", anyText, false);
    // Cancelling leaves before the label, the modified mark or the display is touched.
    if (answer.GetStatus() != OVInputDialogResult::kConfirmed)
        return;
    text->GetTextData().mLockedPageMgr.EditLockedPageNumber(kSelectionStartPosition, answer.mText);
    text->Invalidate();
    document.SetDirty(true);
    // A changed page label is announced with the same notification as a changed scene number.
    text->PostNotification(kSceneNumbersChangedNotification);
}

// Holds the guard and the question that AddLockedPage and UnlockPage share. The notification goes
// out before the caller marks the document modified, so an observer cannot count on that mark yet.
bool OVSPCommandHndlr::AddOrUnlockPage(bool add)
{
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    if (!text || !text->GetTextData().mLockedPageMgr.HasLockedPages() ||
        !Confirm(add ? kOrvaneLockNewPageQuestionStr : kOrvaneUnlockPageQuestionStr))
        return false;
    OVLockedPageMgr& pages = text->GetTextData().mLockedPageMgr;
    if (add)
        pages.AddLockedPageAt(kSelectionStartPosition);
    else
        pages.UnlockPageAt(kSelectionStartPosition);
    text->PostNotification(kScriptChangedNotification);
    return true;
}

void OVSPCommandHndlr::AddLockedPage()
{
    PostUsageEvent("Lock New Page");
    if (AddOrUnlockPage(true))
        GetSPDocumentOfHandler().SetDirty(true);
}

void OVSPCommandHndlr::UnlockPage()
{
    PostUsageEvent("Unlock Page");
    if (AddOrUnlockPage(false))
        GetSPDocumentOfHandler().SetDirty(true);
}
