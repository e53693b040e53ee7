/*
 * Links the Find tab to the front script and to the search. Element flags are copied from the
 * script into the window's check boxes and written back from there, with the element name as the
 * key. Everything else is passed straight to the controller, which holds the texts, options and
 * histories, so this page keeps no copy that could go stale.
 */
#include "OMFindReplacePage.h"

#include "OMFindController.h"
#include "OVDocFindReplace.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVSet.h"

#include <vector>

OMFindReplacePage::OMFindReplacePage(OMFindController* controller) : mController(controller) {}

OMFindReplacePage::~OMFindReplacePage() = default;

void OMFindReplacePage::FillElements()
{
    std::vector<OMFindController::ElementEntry> entries;
    OVSPText* text = GetFrontScriptText();
    if (text && text->GetElementList()) {
        OVSet& set = text->GetTextData().mElementsUseList;
        for (const OVElement& element : text->GetElementList()->GetElements())
            entries.push_back({element.GetName(), set.GetFlag(element.GetName())});
    }
    // Also runs with no front script: the empty vector then replaces the entries of the script
    // shown before.
    mController->SetElements(entries);
}

void OMFindReplacePage::EnableButtons(bool enable)
{
    mController->EnableButtons(enable);
}

void OMFindReplacePage::SaveElements()
{
    // The script is looked up afresh, so flags go to whichever one is in front now, not the one
    // the list was filled from. With none, only the find buffer is updated.
    if (OVSPText* text = GetFrontScriptText())
        for (const OMFindController::ElementEntry& entry : mController->GetElements())
            text->GetTextData().mElementsUseList.SetFlag(entry.mDescription, entry.mFind);
    mController->UpdateFindPasteboard();
}

void OMFindReplacePage::UpdateFindHistory()
{
    mController->UpdateFindHistory();
}

void OMFindReplacePage::UpdateReplaceHistory()
{
    mController->UpdateReplaceHistory();
}

std::string OMFindReplacePage::GetFindText()
{
    return mController->GetFindText();
}

std::string OMFindReplacePage::GetReplaceText()
{
    return mController->GetReplaceText();
}

bool OMFindReplacePage::GetMatchCase()
{
    return mController->GetMatchCase();
}

bool OMFindReplacePage::GetWholeWords()
{
    return mController->GetWholeWords();
}

bool OMFindReplacePage::GetFindBackwards()
{
    return mController->GetFindBackwards();
}

// The controller keeps ownership through its unique_ptr, so callers must not delete the result or
// use it after the window is gone.
OVFindReplace* OMFindReplacePage::GetFindReplace()
{
    return mController->GetFindReplace();
}

void OMFindReplacePage::SetResultsLabel(const std::string& text)
{
    mController->SetResultsLabel(text);
}
