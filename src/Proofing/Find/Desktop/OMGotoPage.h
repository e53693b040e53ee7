#pragma once

#include "OVGotoDialog.h"

class OMFindController;

// The Go To tab's operations on the Find/Replace window.
class OMGotoPage : public OVGotoDialog
{
public:
    explicit OMGotoPage(OMFindController* controller);
    ~OMGotoPage() override;

    // Page and scene targets are typed, the paragraph's element comes from
    // the Find tab's list: nothing to fill.
    void SetPageLabels(const std::vector<std::string>& labels) override;
    void UpdateScenes() override;
    void SetElements(const OVElementList& elements) override;
    void SetRevisions(const std::vector<OVRevisionObject>& revisions) override;
    void UpdateBookmarks() override;
    void UpdateLabels() override;
    void SetNoteMarkers(const std::vector<OVNoteMarker>& markers) override;
    int GetGoToType() override;
    void SetGoToKinds(const std::vector<std::string>& kinds) override;
    void UpdateDefaultButton() override;
    // Active while a text display is, for the Page kind or in a script
    // window.
    void SetTextPaneActive(bool hasTextDisplay, bool isScriptWindow) override;

private:
    std::vector<std::string> CollectedNames() const;

    OMFindController* mController;
};
