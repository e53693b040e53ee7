/*
 * Prints the selected pages of a text, one for each call of PrintPage. The constructor lays the
 * text out and gives the page count to the navigator, whose current page, not the index passed in,
 * decides what is drawn. A null text counts as zero pages.
 */
#include "OVPrintQuireObject.h"

#include "OVOrvaneStrings.h"
#include "OVPageRangeSpec.h"
#include "OVQuirePrinter.h"
#include "OVQuireText.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVStringResourceMgr.h"

OVPrintQuireObject::OVPrintQuireObject(const OVPrintContext& context, const std::string& jobName,
                                       OVQuireText* text, const std::string& range)
    : OVPrintObject(context, jobName), mText(text),
      mNavigator(text ? text->GetPageCount(true) : 0, false, range, text)
{}

OVPrintQuireObject::~OVPrintQuireObject() = default;

bool OVPrintQuireObject::PrintPage(std::int32_t)
{
    if (!mText || !mNavigator.HasCurrent())
        return true;
    const std::int32_t start =
        mText->GetRange(OVRangeSpecStartOrEnd(0, OVPageRangeSpec(mNavigator.GetCurrent()))).mStart;
    {
        OVQuirePrinter printer;
        printer.DrawPage(mText, GetPrintContext(), start);
    }
    mNavigator.Next();
    // True means that the page just drawn was the last one selected.
    return !mNavigator.HasCurrent();
}

std::string OVPrintQuireObject::GetDocumentName()
{
    return GetResourceString(kOrvaneTextDocumentPrintNameStr);
}

std::int32_t OVPrintQuireObject::GetPageCount()
{
    return mNavigator.GetSelectedCount();
}
