#pragma once

#include "OVPrintContext.h"

#include <cstdint>
#include <string>

class OVGraphics;

// Something that prints itself page by page into a print job. Subclasses
// draw the pages; this class runs the job, the page loop, its progress
// display and its error message.
class OVPrintObject
{
public:
    OVPrintObject(const OVPrintContext& context, const std::string& jobName);
    OVPrintObject(const OVPrintObject&) = delete;
    OVPrintObject& operator=(const OVPrintObject&) = delete;
    virtual ~OVPrintObject();

    // Begins the job, prints the pages and ends the job; false when the job
    // could not begin, when a page failed, or when it could not end. A job
    // whose pages failed is not ended, so that the context abandons it.
    bool Print();
    // Print's answer.
    bool Run();

    // The graphics of the page being printed.
    OVGraphics GetGraphics();

    const std::string& GetJobName() const { return mJobName; }
    OVPrintContext& GetPrintContext() { return mPrintContext; }

protected:
    // Prints page after page until PrintPage says the last one is done,
    // with a progress display. An exception from a page ends the loop with
    // a message box; the progress display is taken down and DidPrint runs
    // all the same. False after such an exception.
    virtual bool PrintPages();
    virtual void WillPrint();
    virtual void DidPrint();
    // Draws the page; true when it was the last one.
    virtual bool PrintPage(std::int32_t pageIndex) = 0;
    // The name in the progress caption.
    virtual std::string GetDocumentName() = 0;
    // The total of the progress display.
    virtual std::int32_t GetPageCount() = 0;

private:
    std::string mJobName;
    OVPrintContext mPrintContext;
};
