/*
 * Turns a panel type into a new pane for a split view. Script panes are built here over the owner
 * window's document, while index card and outline requests go to the one maker that
 * SetSceneViewMaker installs for all factories. Until a maker is set those types give null, as an
 * unknown type does.
 */
#include "OMViewFactory.h"

#include "OMDocument.h"
#include "OMScriptView.h"
#include "OMScriptViewController.h"
#include "OMSplitView.h"
#include "OVMultiPageText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPWindow.h"
#include "OVView.h"

#include <utility>

namespace {

OMViewFactory::SceneViewMaker& SceneMaker()
{
    // Built on the first call, so a maker can be installed even during another file's static
    // initialisation.
    static OMViewFactory::SceneViewMaker maker;
    return maker;
}

// A script pane over a new view of the owner window's script text.
OMView* CreateScriptView(OMSplitView& splitView)
{
    OVSPWindow* window = splitView.GetOwnerWindow();
    OVSPDocument* document = window != nullptr ? window->GetSPDocument() : nullptr;
    // A split view with no owner window has no script to show, so SetOwnerWindow must come before
    // the first script pane.
    if (document == nullptr)
        return nullptr;
    auto text = std::dynamic_pointer_cast<OVSPText>(document->GetTextPtr());
    if (text == nullptr)
        return nullptr;
    auto* macDocument = dynamic_cast<OMDocument*>(document->GetPlatformDocument());
    return new OMScriptView(new OMScriptViewController(text), macDocument);
}

} // namespace

OMView* OMViewFactory::CreateView(std::int16_t panelType, OMSplitView& splitView) const
{
    switch (panelType) {
    case OVView::kScriptPanel:
        return CreateScriptView(splitView);
    case OVView::kIndexCardPanel:
    case OVView::kOutlinePanel:
        return SceneMaker() ? SceneMaker()(panelType, splitView) : nullptr;
    default:
        return nullptr;
    }
}

void OMViewFactory::SetSceneViewMaker(SceneViewMaker maker)
{
    SceneMaker() = std::move(maker);
}
