/*
 * Registers a function with the view factory that builds a scene view for a split view, and clears
 * it again on removal.
 */
#include "SceneViewsInstall.h"

#include "OMIndexCardPane.h"
#include "OMOutlinePane.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OMViewFactory.h"
#include "OVSPWindow.h"
#include "OVView.h"

#include <memory>

namespace {

OMView* MakeSceneViewFor(std::int16_t panelType, OMSplitView& splitView)
{
    OVSPWindow* window = splitView.GetOwnerWindow();
    OVScript* script = window != nullptr ? window->GetScript() : nullptr;
    // Null is also the answer for a split view without a window. Any panel type other than the
    // index card gets an outline pane.
    if (script == nullptr)
        return nullptr;
    if (panelType == OVView::kIndexCardPanel)
        return new OMSceneView(std::make_unique<OMIndexCardPane>(script));
    return new OMSceneView(std::make_unique<OMOutlinePane>(script));
}

} // namespace

void InstallSceneViews()
{
    OMViewFactory::SetSceneViewMaker(MakeSceneViewFor);
}

void RemoveSceneViews()
{
    OMViewFactory::SetSceneViewMaker(nullptr);
}
