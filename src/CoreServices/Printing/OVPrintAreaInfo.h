#pragma once

#include "OVGenericRect.h"

#include <memory>

class OVPlatformDocument;
class OVPrintAreaImp;
class OVPrintContext;

// The rects of the printed page, in points: the paper (the whole sheet at
// 0, 0), the page (what the printer can mark, in paper coordinates) and the
// printable rect (the paper less half an inch on every side), either of the
// default print settings or of a document or print job. Made for a question
// or two; the platform object comes from the print factory, and every call
// asserts that there is one.
class OVPrintAreaInfo
{
public:
    OVPrintAreaInfo();
    virtual ~OVPrintAreaInfo();

    OVPrintAreaImp* GetImp() const { return mImp.get(); }

    // The defaults, computed on first use.
    OVGenericRect<int> GetPaperRect();
    OVGenericRect<int> GetPrintableRect();
    OVGenericRect<int> GetPageRect();
    // Sets the default paper and printable rects; the page rect stays.
    void SetPaperRect(const OVGenericRect<int>& rect);
    // The next question computes the defaults again.
    void Invalidate();

    OVGenericRect<int> GetPageRectForDocument(OVPlatformDocument* document);
    int GetTopMargin(const OVPrintContext& context);
    int GetBottomMargin(const OVPrintContext& context);
    OVGenericRect<int> GetPaperRectForContext(const OVPrintContext& context);
    OVGenericRect<int> GetPrintableRectForContext(const OVPrintContext& context);
    OVGenericRect<int> GetPageRectForContext(const OVPrintContext& context);

private:
    OVPrintAreaImp& Imp() const;

    std::shared_ptr<OVPrintAreaImp> mImp;
};
