#pragma once

#include "OMView.h"

#include <memory>

class OMHostedScenePane;

// A pane of the script window that shows a scene pane (index cards or the
// outline) in place of the script text.
class OMSceneView : public OMView
{
public:
    // Takes the pane and shows its view controller.
    explicit OMSceneView(std::unique_ptr<OMHostedScenePane> pane);
    ~OMSceneView() override;

    std::int16_t GetPanelType() const override;
    OVDisplayPane* GetDisplayPane() override;
    void Refresh() override;
    QWidget* GetNativeView() const override;
    bool Activate() override;
    bool IsActive() const override;
    // The pane's items show the script's present texts before a second
    // pane is made from it.
    void PrepareForSplit() override;
    // Ends the in-place editing of the given pane when it is a scene view.
    void EndEditing(OMView* pane) override;

    OMHostedScenePane* GetScenePane() const { return mScenePane.get(); }

private:
    std::unique_ptr<OMHostedScenePane> mScenePane;
};
