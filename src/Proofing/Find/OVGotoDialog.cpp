/*
 * Fills the Go To tab with the entries of its current kind. A change of active document lists
 * everything again, and every notification then updates whether the text pane is active. Scenes,
 * bookmarks and labels are collected into the shared mParDataFinder and announced without
 * arguments, so the window has to read them from there; the other kinds are handed over as lists.
 */
#include "OVGotoDialog.h"

#include "FrontScript.h"
#include "OVDisplayMgr.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVTextDisplay.h"
#include "PaneNotifications.h"
#include "SplitViewNotifications.h"

namespace {

constexpr const char* kGotoActiveDocumentChanged = "Active Document Changed";

OVTextDisplay* GotoActiveTextDisplay()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    return manager ? manager->GetFrontTextPane() : nullptr;
}

} // namespace

OVGotoDialog::OVGotoDialog()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        centre->AddObserver(this, kGotoActiveDocumentChanged);
        centre->AddObserver(this, SplitViewNotifications::kSwitchPanelType);
        centre->AddObserver(this, kPaneActivatedNotification);
    }
}

OVGotoDialog::~OVGotoDialog()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

std::vector<std::string> OVGotoDialog::MakeGoToKinds()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    if (manager && manager->GetFrontTextPane() && !manager->IsFrontScriptWindow())
        return {"Page"};
    // A name's place is its kind number, so the order must match the constants: "Scene" is at 1,
    // as kSceneKind is. Script notes, number 6, lie past the end.
    return {"Page", "Scene", "Paragraph", "Bookmark", "Revision", "Header label"};
}

void OVGotoDialog::Notify(const OVNotification& notification)
{
    if (notification.GetName() == kGotoActiveDocumentChanged)
        Refresh();
    // Done after Refresh, which may change the current kind, as a window may let the pane's state
    // depend on that kind.
    UpdateTextPaneActive();
}

void OVGotoDialog::UpdateTextPaneActive()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    SetTextPaneActive(manager && manager->GetFrontTextPane(),
                      manager && manager->IsFrontScriptWindow());
}

void OVGotoDialog::Refresh()
{
    // The kinds go first because a current kind beyond the new names falls back to Page;
    // GetGoToType must be asked only after that.
    SetGoToKinds(MakeGoToKinds());
    UpdateDefaultButton();
    OVTextDisplay* display = GotoActiveTextDisplay();
    OVScript* script = GetFrontScript();
    switch (GetGoToType()) {
    case kPageKind: {
        // Handed over even when empty, so that the labels of the former document do not stay
        // listed.
        std::vector<std::string> labels;
        auto* text = display ? dynamic_cast<OVQuireText*>(display->GetTextInterface()) : nullptr;
        if (text) {
            const std::int32_t count = text->GetPageCount(true);
            for (std::int32_t page = 0; page < count; ++page)
                labels.push_back(text->GetPageLabelForIndex(page, true));
        }
        SetPageLabels(labels);
        break;
    }
    case kSceneKind:
        // Collected before the window is told, since the call that follows carries no data.
        mParDataFinder.CollectAll(OVSceneNumberMgr::kSceneNumber, display);
        UpdateScenes();
        break;
    case kParagraphKind:
        // A gap anywhere between script, text and element list gives an empty list instead of an
        // access through null.
        SetElements(script && script->GetText() && script->GetText()->GetElementList()
                        ? *script->GetText()->GetElementList()
                        : OVElementList());
        break;
    case kBookmarkKind:
        mParDataFinder.CollectAll(OVSceneNumberMgr::kBookmark, display);
        UpdateBookmarks();
        break;
    case kRevisionKind:
        SetRevisions(script && script->GetText()
                         ? script->GetText()->GetTextData().mRevisionMgr.GetRevisions()
                         : std::vector<OVRevisionObject>());
        break;
    case kHeaderLabelKind:
        mParDataFinder.CollectAll(OVSceneNumberMgr::kLabel, display);
        UpdateLabels();
        break;
    case kScriptNoteKind: {
        // Without a script or a note manager the markers are emptied in the same way.
        OVScriptNoteMgr* notes =
            script && script->GetText() ? script->GetText()->GetScriptNoteMgr() : nullptr;
        SetNoteMarkers(notes ? notes->GetNoteMarkers() : std::vector<OVNoteMarker>());
        break;
    }
    default:
        break;
    }
}
