/*
 * Passes what the Go To logic gathers on to the controller as lists of plain strings. Revisions
 * and note markers arrive as arguments, while bookmarks and labels are read from the base's
 * paragraph data finder, which must have been filled for that kind just before the call.
 */
#include "OMGotoPage.h"

#include "OMFindController.h"

OMGotoPage::OMGotoPage(OMFindController* controller) : mController(controller) {}

OMGotoPage::~OMGotoPage() = default;

void OMGotoPage::SetPageLabels(const std::vector<std::string>& /*labels*/) {}

void OMGotoPage::UpdateScenes() {}

void OMGotoPage::SetElements(const OVElementList& /*elements*/) {}

void OMGotoPage::SetRevisions(const std::vector<OVRevisionObject>& revisions)
{
    std::vector<std::string> names;
    for (const OVRevisionObject& revision : revisions)
        names.push_back(revision.GetName());
    mController->SetRevisions(names);
}

// Bookmarks and labels share the one finder, so these are the names of whichever kind was
// collected last.
std::vector<std::string> OMGotoPage::CollectedNames() const
{
    std::vector<std::string> names;
    for (const OVParDataObject& item : mParDataFinder.GetItems())
        names.push_back(item.GetName());
    return names;
}

void OMGotoPage::UpdateBookmarks()
{
    mController->SetBookmarks(CollectedNames());
}

void OMGotoPage::UpdateLabels()
{
    mController->SetLabels(CollectedNames());
}

void OMGotoPage::SetNoteMarkers(const std::vector<OVNoteMarker>& markers)
{
    std::vector<std::string> names;
    for (const OVNoteMarker& marker : markers) {
        // A zero shortcut leaves the brackets empty: '*' with the name Draft gives "[*] - Draft",
        // zero gives "[] - Draft".
        const char shortcut = marker.GetMarker();
        names.push_back("[" + (shortcut ? std::string(1, shortcut) : std::string()) + "] - " +
                        marker.GetName());
    }
    mController->SetNoteKinds(names);
}

int OMGotoPage::GetGoToType()
{
    return mController->GetGoToType();
}

void OMGotoPage::SetGoToKinds(const std::vector<std::string>& kinds)
{
    mController->SetGoToKinds(kinds);
}

void OMGotoPage::UpdateDefaultButton()
{
    mController->UpdateDefaultButton();
}

void OMGotoPage::SetTextPaneActive(bool hasTextDisplay, bool isScriptWindow)
{
    // Outside a script window, the answer depends on the kind current at the time of the call.
    mController->SetTextPaneActive(hasTextDisplay &&
                                   (GetGoToType() == kPageKind || isScriptWindow));
}
