#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"

#include <string>

class OVGraphics;

// The platform side of one print job: a document of pages drawn in order.
// A job runs BeginDocument, then for each page BeginPage, GetGraphics and
// drawing, EndPage, and finally EndDocument. Rectangles are in points.
class OVPrintContextImp
{
public:
    OVPrintContextImp() = default;
    OVPrintContextImp(const OVPrintContextImp&) = delete;
    OVPrintContextImp& operator=(const OVPrintContextImp&) = delete;
    virtual ~OVPrintContextImp();

    // False when the platform refuses the job; the caller then abandons it.
    virtual bool BeginDocument(const std::string& jobName) = 0;
    virtual bool EndDocument() = 0;
    virtual void BeginPage() = 0;
    virtual void EndPage() = 0;
    // Draws on the current page.
    virtual OVGraphics GetGraphics() = 0;
    // The same rectangle as GetPaperRectangle.
    virtual OVGenericRect<int> GetPaperSize() = 0;
    virtual OVGenericRect<int> GetPaperRectangle() = 0;
    // Where the page's top-left corner lies on the sheet.
    virtual OVGenericPoint<int> GetPageOrigin() = 0;
    virtual void SetPaperRect(const OVGenericRect<int>& rect) = 0;
    // True when the output goes to a file or a preview rather than a printer.
    virtual bool IsPreviewOrFile() = 0;
    // Why the output file of a job that failed could not be written: the
    // system's error number, 0 when unknown or for output of another kind.
    virtual int GetOutputErrorNumber() const { return 0; }
};
