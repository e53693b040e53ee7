#pragma once

#include <memory>
#include <string>

class OVPrintContextImp;

// The platform side of what to print and how: paper, orientation and the
// pages chosen. The page-range text is empty for all pages, or "first-last".
class OVPrintSpecImp
{
public:
    OVPrintSpecImp() = default;
    OVPrintSpecImp(const OVPrintSpecImp&) = delete;
    OVPrintSpecImp& operator=(const OVPrintSpecImp&) = delete;
    virtual ~OVPrintSpecImp();

    // A new print job over these settings.
    virtual std::unique_ptr<OVPrintContextImp> CreatePrintContext() = 0;
    virtual std::string GetPageRange() = 0;
    virtual void SetLandscape() = 0;
    // Width and height in inches.
    virtual void SetPaperSize(double width, double height) = 0;

    const std::string& GetPageRangeText() const { return mPageRange; }
    void SetPageRangeText(const std::string& text) { mPageRange = text; }

protected:
    std::string mPageRange;
};
