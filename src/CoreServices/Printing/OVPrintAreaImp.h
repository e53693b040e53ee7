#pragma once

#include "OVGenericRect.h"

class OVPlatformDocument;
class OVPrintContextImp;

// The platform side of the printed page's geometry, in points. The paper is
// the whole sheet at (0, 0); the page is the part the printer can mark, in
// paper coordinates; the printable rect is where text is laid: the paper less
// half an inch on every side.
//
// The default rects, those of the current default print settings, are kept
// once for the whole process and shared by every print area; they are
// computed on first use, through Recompute, and again after InvalidateDefaults.
// Main thread only.
class OVPrintAreaImp
{
public:
    OVPrintAreaImp() = default;
    OVPrintAreaImp(const OVPrintAreaImp&) = delete;
    OVPrintAreaImp& operator=(const OVPrintAreaImp&) = delete;
    virtual ~OVPrintAreaImp();

    virtual OVGenericRect<int> GetPaperRect() = 0;
    virtual OVGenericRect<int> GetPrintableRect() = 0;
    virtual OVGenericRect<int> GetPageRectForDocument(OVPlatformDocument* document) = 0;
    virtual int GetTopMargin(OVPrintContextImp& context) = 0;
    virtual int GetBottomMargin(OVPrintContextImp& context) = 0;
    virtual OVGenericRect<int> GetPaperRectForContext(OVPrintContextImp& context) = 0;
    virtual OVGenericRect<int> GetPrintableRectForContext(OVPrintContextImp& context) = 0;
    virtual OVGenericRect<int> GetPageRectForContext(OVPrintContextImp& context) = 0;
    // Stores the paper and page rects of the current default print settings
    // with StoreDefaultRects.
    virtual void Recompute() = 0;

    // The default rects, computed first when they are not valid. A default
    // paper 287 points wide or less is taken for no paper at all, and US
    // Letter stands in for it.
    OVGenericRect<int> GetDefaultPaperRect();
    OVGenericRect<int> GetDefaultPrintableRect();
    OVGenericRect<int> GetDefaultPageRect();
    // Sets the default paper, and the printable rect from it; the page rect
    // and the valid state stay as they are.
    static void SetDefaultPaperRect(const OVGenericRect<int>& rect);
    // The next access computes the defaults again.
    static void InvalidateDefaults();

    // The paper less half an inch on every side.
    static OVGenericRect<int> InsetByHalfInch(const OVGenericRect<int>& paper);

protected:
    static void StoreDefaultRects(const OVGenericRect<int>& paper, const OVGenericRect<int>& page);

private:
    void EnsureDefaults();
};
