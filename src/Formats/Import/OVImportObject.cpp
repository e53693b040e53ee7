#include "OVImportObject.h"

#include "OVIncrementalActionRunner.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVProgressDialog.h"
#include "OVQuireText.h"
#include "OVStringResourceMgr.h"
#include "QuireDocumentNotifications.h"

namespace {

void PostImportNotification(const std::string& name)
{
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(name);
}

} // namespace

OVImportObject::OVImportObject(OVQuireText* text, OVIStream* stream, const std::string& name)
    : mText(text), mStream(stream), mName(name)
{}

OVImportObject::~OVImportObject() = default;

int OVImportObject::Import()
{
    const std::string message = GetResourceString(kOrvaneImportProgressStr) + mName;
    OVIncrementalActionRunner runner(std::string(), message, this);
    mProgress = runner.GetDialog();
    PostImportNotification(kDocumentIsBeingOpenedNotification);
    int result = 0;
    try {
        result = runner.Run();
    } catch (...) {
        // Whoever paused for the opening must hear that it ended.
        mProgress = nullptr;
        PostImportNotification(kDocumentHasFinishedOpeningNotification);
        throw;
    }
    mProgress = nullptr;
    // Lines appended one at a time keep the page breaks decided while each
    // was the last; the finished text is laid out afresh.
    if (!IsStopped() && mText)
        mText->CalcTextHeight();
    PostImportNotification(kDocumentHasFinishedOpeningNotification);
    return result;
}

void OVImportObject::OnStopped(bool /*stopped*/) {}

bool OVImportObject::DoStep(int* done)
{
    if (mProgress && mProgress->IsCancelled()) {
        SetStopped(true);
        return false;
    }
    int position = done ? *done : 0;
    const bool more = ImportStep(position);
    if (done)
        *done = position;
    return more;
}
