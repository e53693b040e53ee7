/*
 * Drives one print job from start to finish. Print opens the document on the context, hands the
 * page loop to PrintPages and closes the document only when that loop succeeded. The loop brackets
 * the drawing of a page with BeginPage and EndPage; the subclass draws in between, through
 * GetGraphics.
 */
#include "OVPrintObject.h"

#include "OVDialogFactory.h"
#include "OVGraphics.h"
#include "OVProgressUpdater.h"
#include "OVStringResource.h"

namespace {

// The progress caption, before the document name.
constexpr int kPrintingCaptionText = 65028;

const char* const kUnknownPrintingError = "An unknown printing error has occurred.";

// Takes the progress display down however the loop ends.
class StProgressDisplay
{
public:
    StProgressDisplay(OVProgressUpdater& updater, const std::string& caption, int total)
        : mUpdater(updater)
    {
        mUpdater.Begin(caption, true, total, false);
    }
    ~StProgressDisplay() { Stop(); }
    StProgressDisplay(const StProgressDisplay&) = delete;
    StProgressDisplay& operator=(const StProgressDisplay&) = delete;

    void Stop()
    {
        if (mShown) {
            mShown = false;
            mUpdater.End();
        }
    }

private:
    OVProgressUpdater& mUpdater;
    bool mShown = true;
};

} // namespace

OVPrintObject::OVPrintObject(const OVPrintContext& context, const std::string& jobName)
    : mJobName(jobName), mPrintContext(context)
{}

OVPrintObject::~OVPrintObject() = default;

bool OVPrintObject::Print()
{
    if (!mPrintContext.BeginDocument(mJobName))
        return false;
    if (!PrintPages())
        return false;
    return mPrintContext.EndDocument();
}

bool OVPrintObject::Run()
{
    return Print();
}

OVGraphics OVPrintObject::GetGraphics()
{
    return mPrintContext.GetGraphics();
}

bool OVPrintObject::PrintPages()
{
    OVProgressUpdater progress;
    // Declared after the updater it refers to, so it is destroyed first and can still call End on
    // it.
    StProgressDisplay display(
        progress, OVStringResource(kPrintingCaptionText).GetString() + " " + GetDocumentName(),
        GetPageCount());
    // Runs outside the try, so an exception from it reaches the caller without a message box,
    // while the destructor of the display still takes the progress down.
    WillPrint();
    bool printed = true;
    try {
        bool done = false;
        // The last-page answer comes after the drawing, so at least one page is printed whatever
        // GetPageCount says. With three pages, PrintPage gets 0, 1 and 2 and the display is told
        // 1, 2 and 3.
        for (std::int32_t page = 0; !done; ++page) {
            mPrintContext.BeginPage();
            done = PrintPage(page);
            mPrintContext.EndPage();
            progress.Update(page + 1);
        }
    } catch (...) {
        printed = false;
        OVDialogFactory::ShowMessageBox(kUnknownPrintingError, std::string(),
                                        OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
    }
    // Stopped here so that the display is gone before DidPrint runs; the Stop in the destructor
    // then finds mShown false and does nothing.
    display.Stop();
    DidPrint();
    return printed;
}

void OVPrintObject::WillPrint() {}

void OVPrintObject::DidPrint() {}
