#pragma once

#include "OVObserver.h"

#include <functional>

class OMSceneSummaryEditView;

// Calls back each time one summary edit view ends editing, so whoever shows
// the view commits its text; stops listening when destroyed.
class OMEditingEndWatch : public OVObserver
{
public:
    OMEditingEndWatch(const OMSceneSummaryEditView* field, std::function<void()> ended);
    ~OMEditingEndWatch() override;

    OMEditingEndWatch(const OMEditingEndWatch&) = delete;
    OMEditingEndWatch& operator=(const OMEditingEndWatch&) = delete;

    void Notify(const OVNotification& notification) override;

private:
    std::function<void()> mEnded;
};
