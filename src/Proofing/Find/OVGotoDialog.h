#pragma once

#include "OVElementList.h"
#include "OVNoteMarker.h"
#include "OVObserver.h"
#include "OVParDataFinder.h"
#include "OVRevisionObject.h"

#include <string>
#include <vector>

// The logic of the Go To tab of the Find/Replace window: the kinds it
// offers, and the lists of the chosen kind kept in step with the front
// document. The window implements the abstract operations.
class OVGotoDialog : public OVObserver
{
public:
    // Go To kinds, by number.
    static constexpr int kPageKind = 0;
    static constexpr int kSceneKind = 1;
    static constexpr int kParagraphKind = 2;
    static constexpr int kBookmarkKind = 3;
    static constexpr int kRevisionKind = 4;
    static constexpr int kHeaderLabelKind = 5;
    // Stepped through when chosen, but never offered in the kind list.
    static constexpr int kScriptNoteKind = 6;

    // Registers for "Active Document Changed", "switch panel type" and
    // "Pane Activated".
    OVGotoDialog();
    ~OVGotoDialog() override;

    OVGotoDialog(const OVGotoDialog&) = delete;
    OVGotoDialog& operator=(const OVGotoDialog&) = delete;

    void Notify(const OVNotification& notification) override;

    // The kind names offered: all six, or "Page" alone while a text display
    // of a window other than a script window is active.
    static std::vector<std::string> MakeGoToKinds();

    // Offers the kinds, updates the default button and lists what the
    // current kind shows.
    void Refresh();
    void UpdateTextPaneActive();

    OVParDataFinder& GetParDataFinder() { return mParDataFinder; }

    virtual void SetPageLabels(const std::vector<std::string>& labels) = 0;
    virtual void UpdateScenes() = 0;
    virtual void SetRevisions(const std::vector<OVRevisionObject>& revisions) = 0;
    virtual void SetElements(const OVElementList& elements) = 0;
    virtual void UpdateBookmarks() = 0;
    virtual void UpdateLabels() = 0;
    virtual void SetNoteMarkers(const std::vector<OVNoteMarker>& markers) = 0;
    virtual int GetGoToType() = 0;
    // A current kind beyond the names falls back to Page.
    virtual void SetGoToKinds(const std::vector<std::string>& kinds) = 0;
    virtual void UpdateDefaultButton() = 0;
    virtual void SetTextPaneActive(bool hasTextDisplay, bool isScriptWindow) = 0;

protected:
    OVParDataFinder mParDataFinder;
};
