#include "OMRTView.h"

#include "OVRuler.h"

namespace {

// How often the ruler follows the text.
constexpr OVTicks kRulerPeriod = 2500;

} // namespace

OMRTView::OMRTView(OMQuireTextViewController* controller) : OMTextView(controller, nullptr)
{
    OVTimeHandler::Schedule(this, OVTimeHandler::GetTicks(), kRulerPeriod);
}

OMRTView::~OMRTView()
{
    // Before the view goes: the handler must not run into a half-gone pane.
    OVTimeHandler::Cancel(this);
}

void OMRTView::OnTime()
{
    // The ruler takes the paragraph settings at the selection from the text.
    if (OVRuler* ruler = GetRuler())
        ruler->Update();
}
