#include "SceneViewsInstall.h"

#include "OMIndexCardPane.h"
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
    if (script == nullptr)
        return nullptr;
    // The outline is not built yet: only index cards have a pane.
    if (panelType != OVView::kIndexCardPanel)
        return nullptr;
    return new OMSceneView(std::make_unique<OMIndexCardPane>(script));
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
