#include "OVImportObject.h"

#include "OVCaretHider.h"
#include "OVIncrementalActionRunner.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVProgressDialog.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVTextLocker.h"
#include "OVTextProcessor.h"
#include "OVTextProcessorRegistry.h"
#include "QuireDocumentNotifications.h"
#include "StHeldProcessorNotices.h"

#include <optional>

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
    std::optional<OVIncrementalActionRunner> runner;
    runner.emplace(std::string(), message, this);
    mProgress = runner->GetDialog();
    // A stopped import leaves no document (its caller keeps one only when
    // the stream was read to its end), so the writer may stop a long one.
    if (mProgress)
        mProgress->AllowCancel();
    PostImportNotification(kDocumentIsBeingOpenedNotification);
    int result = 0;
    try {
        // A text lays out (a script also paginates with its page-break
        // rules) whenever a step places, hides or shows the caret or
        // redraws: once per run or line over a text that keeps growing.
        // Locked (a script also with its caret held off), the steps only
        // write; the text is laid out once, below.
        // The text's processors are given the whole text once, below, as
        // after a file's read, not every line as it is written.
        std::optional<OVTextLocker> locker;
        std::optional<OVCaretHider> caret;
        std::optional<StHeldProcessorNotices> held;
        if (mText) {
            locker.emplace(mText, false);
            if (dynamic_cast<OVSPText*>(mText))
                caret.emplace(*mText);
            held.emplace(mText);
        }
        result = runner->Run();
    } catch (...) {
        // Whoever paused for the opening must hear that it ended.
        mProgress = nullptr;
        PostImportNotification(kDocumentHasFinishedOpeningNotification);
        throw;
    }
    mProgress = nullptr;
    if (mText)
        OVTextProcessor::GetRegistry().InvalidateText(mText);
    // Lines appended one at a time keep the page breaks decided while each
    // was the last; the finished text is laid out afresh.
    if (!IsStopped() && mText) {
        // Each step wrote at the end and left the caret there; a script's
        // writer starts at the top, where the view opens, as with a script
        // file opened. Announced, so that the window's pane, which keeps its
        // own selection until it is activated, takes it too.
        if (dynamic_cast<OVSPText*>(mText))
            mText->Select(OVRangeSpec(0), false);
        mText->CalcTextHeight();
        // A rich text's saved image holds where its caret was last drawn:
        // drawn once now, where the last step's drawing put it.
        if (!dynamic_cast<OVSPText*>(mText))
            mText->DrawAfterLockedWrites();
    }
    PostImportNotification(kDocumentHasFinishedOpeningNotification);
    // A message about the file comes once its progress window is gone, not
    // under it.
    runner.reset();
    ReportAfterProgress();
    return result;
}

void OVImportObject::OnStopped(bool /*stopped*/) {}

void OVImportObject::ReportAfterProgress() {}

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
