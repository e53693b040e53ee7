#pragma once

#include "OVPrintContextImp.h"

// The print job of a document without a platform: it prints nothing. Jobs
// never begin, pages and paper changes are ignored, and every rectangle is
// empty.
class OVNullPrintContextImp : public OVPrintContextImp
{
public:
    OVNullPrintContextImp() = default;
    ~OVNullPrintContextImp() override;

    // False.
    bool BeginDocument(const std::string& jobName) override;
    // False.
    bool EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    // A new graphics object of the graphics factory's default kind.
    OVGraphics GetGraphics() override;
    OVGenericRect<int> GetPaperSize() override;
    OVGenericRect<int> GetPaperRectangle() override;
    // (0, 0).
    OVGenericPoint<int> GetPageOrigin() override;
    void SetPaperRect(const OVGenericRect<int>& rect) override;
    // False: nothing goes to a file or a preview.
    bool IsPreviewOrFile() override;
};
