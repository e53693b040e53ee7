#include "OMRTView.h"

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
    // The controller keeps only whether a ruler is to show: the ruler view
    // and its model come with the rulers, and there is nothing to refresh
    // until then.
}
