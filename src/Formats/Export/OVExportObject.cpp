/*
 * Runs an export from start to finish. Export hands this object to an incremental runner; the
 * private DoStep looks for a cancel and then calls the subclass's DoStep, which does the writing
 * into mStream. ExportToBuffer does the same and then gives access to the bytes collected in the
 * stream's memory.
 */
#include "OVExportObject.h"

#include "OVIncrementalActionRunner.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVMemStreamIMP.h"
#include "OVMultiPageText.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVProgressDialog.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"

OVExportObject::OVExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name)
    : mText(dynamic_cast<OVMultiPageText*>(text)), mStream(stream), mName(name)
{
    if (OVSPText* script = GetScriptText())
        script->ExpandAllDualDialogues();
}

// Reaches into the text once more, so the text must outlive the exporter.
OVExportObject::~OVExportObject()
{
    if (OVSPText* script = GetScriptText())
        script->CollapseAllDualDialogues();
}

OVSPText* OVExportObject::GetScriptText() const
{
    return dynamic_cast<OVSPText*>(mText);
}

// The stream must be one over memory; with any other the export still runs, but the answer is 0
// and data is null. The pointer leads into the memory object, so the caller must take the bytes
// while that object and the exporter still exist.
int OVExportObject::ExportToBuffer(const char*& data)
{
    Export();
    data = nullptr;
    if (!mStream)
        return 0;
    auto* store = dynamic_cast<OVMemStreamIMP*>(mStream->GetIMP());
    if (!store)
        return 0;
    data = store->GetMemObject().GetData();
    return mStream->GetSize();
}

int OVExportObject::Export()
{
    const std::string message = GetResourceString(kOrvaneExportTextStr) + mName;
    OVIncrementalActionRunner runner(std::string(), message, this);
    mProgress = runner.GetDialog();
    // Declared after the runner and so destroyed before it: mProgress is null again by the time
    // the runner goes, even when Run throws.
    struct StForget
    {
        OVProgressDialog*& mProgress;
        ~StForget() { mProgress = nullptr; }
    } forget{mProgress};
    runner.Run();
    return 0;
}

void OVExportObject::OnStopped(bool /*stopped*/) {}

void OVExportObject::Write(const std::string& bytes)
{
    if (!bytes.empty())
        mStream->WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::string OVExportObject::ToFileText(std::string roman)
{
    // Quotes are straightened while each is still a single Mac OS Roman byte; in UTF-8 a curly
    // quote takes three.
    StraightenQuotesInRange(roman.data(), roman.data() + roman.size());
    return OVMacRoman::ToUtf8(roman);
}

bool OVExportObject::DoStep(int* done)
{
    if (mProgress && mProgress->IsCancelled()) {
        SetStopped(true);
        return false;
    }
    // With a null done the step starts from 0 and the position it reaches is dropped.
    int position = done ? *done : 0;
    const bool more = DoStep(position);
    if (done)
        *done = position;
    return more;
}
