/*
 * Turns the tab's buttons into searches on the object the window supplies, and notifications into
 * updates of the tab. Each button first saves the element flags, then resets the search and reads
 * the texts and options afresh from the window. Find and Replace All also rebuild a script
 * search's element filter, which must follow the saving because it is made from those flags. The
 * histories are updated last, even when there is no search object.
 */
#include "OVFindReplaceDialog.h"

#include "FrontScript.h"
#include "OVDisplayMgr.h"
#include "OVDocFindReplace.h"
#include "OVFindReplace.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVScript.h"
#include "OVStringUtilities.h"
#include "OVTextDisplay.h"
#include "PaneNotifications.h"
#include "SplitViewNotifications.h"

namespace {

constexpr const char* kFindActiveDocumentChanged = "Active Document Changed";
constexpr const char* kFindElementsChanged = "elements changed";

} // namespace

OVFindReplaceDialog::OVFindReplaceDialog()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        centre->AddObserver(this, kFindActiveDocumentChanged);
        centre->AddObserver(this, kPaneActivatedNotification);
        centre->AddObserver(this, SplitViewNotifications::kSwitchPanelType);
        centre->AddObserver(this, kFindElementsChanged);
    }
}

OVFindReplaceDialog::~OVFindReplaceDialog()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

OVSPText* OVFindReplaceDialog::GetFrontScriptText()
{
    OVScript* script = GetFrontScript();
    return script ? script->GetText() : nullptr;
}

void OVFindReplaceDialog::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kFindActiveDocumentChanged) {
        // The last result belongs to the document that was in front, so it is cleared along with
        // the old element list.
        SetResultsLabel("");
        FillElements();
        UpdateButtons();
    } else if (name == kPaneActivatedNotification ||
               name == SplitViewNotifications::kSwitchPanelType) {
        UpdateButtons();
    } else if (name == kFindElementsChanged) {
        FillElements();
    }
}

void OVFindReplaceDialog::UpdateButtons()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    // A missing manager counts as no active pane and disables the buttons.
    EnableButtons(manager && manager->GetFrontTextPane() != nullptr);
}

void OVFindReplaceDialog::FindWithOptions(OVFindReplace& search)
{
    // Set before the search and cleared only on success, so every unsuccessful outcome leaves it
    // showing.
    SetResultsLabel(kNotFoundText);
    if (search.FindNext(GetFindText(), GetMatchCase(), GetWholeWords(),
                        GetFindBackwards() ? OVFindReplace::kBackward : OVFindReplace::kForward,
                        false))
        SetResultsLabel("");
}

void OVFindReplaceDialog::Find()
{
    SaveElements();
    OVFindReplace* search = GetFindReplace();
    if (search) {
        search->ResetSearch();
        if (auto* doc = dynamic_cast<OVDocFindReplace*>(search))
            doc->BuildElementFilter();
        FindWithOptions(*search);
    }
    UpdateFindHistory();
}

void OVFindReplaceDialog::Replace()
{
    SaveElements();
    if (OVFindReplace* search = GetFindReplace()) {
        search->ResetSearch();
        // The current selection is dealt with before moving on. The outcome is not looked at: the
        // next match is searched for either way.
        search->ReplaceSelection(GetFindText(), GetReplaceText());
        FindWithOptions(*search);
    }
    UpdateFindHistory();
    UpdateReplaceHistory();
}

void OVFindReplaceDialog::ReplaceAll()
{
    SaveElements();
    int replaced = 0;
    if (OVFindReplace* search = GetFindReplace()) {
        search->ResetSearch();
        if (auto* doc = dynamic_cast<OVDocFindReplace*>(search))
            doc->BuildElementFilter();
        replaced =
            search->ReplaceAll(GetFindText(), GetReplaceText(), GetMatchCase(), GetWholeWords());
    }
    // The count also stays zero without a search object, which therefore reads as not found; three
    // replacements show "3 replaced".
    SetResultsLabel(replaced > 0 ? FormatString("%d replaced", replaced) : kNotFoundText);
    UpdateFindHistory();
    UpdateReplaceHistory();
}
