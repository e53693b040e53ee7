/*
 * Runs a callback whenever the watched summary view posts that its editing ended, from
 * construction until destruction.
 */
#include "OMEditingEndWatch.h"

#include "OMSceneSummaryEditView.h"
#include "OVNotificationCenter.h"

#include <string>
#include <utility>

OMEditingEndWatch::OMEditingEndWatch(const OMSceneSummaryEditView* field,
                                     std::function<void()> ended)
    : mEnded(std::move(ended))
{
    // Passing the field as sender matches the pointer the view posts with, so other views do not
    // trigger the callback.
    OVNotificationCenter::Instance()->AddObserver(
        this, OMSceneSummaryEditView::kDidEndEditingNotification, field);
}

OMEditingEndWatch::~OMEditingEndWatch()
{
    // The centre may already be gone when a window closes at quit.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

void OMEditingEndWatch::Notify(const OVNotification&)
{
    mEnded();
}
