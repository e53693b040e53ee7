#pragma once

#include "OVPrintSpecImp.h"

#include <cstdint>

class LPrintSpec;

// The print specification over a print record: a document's, or the
// process-wide default one.
class OMPrintSpec : public OVPrintSpecImp
{
public:
    // Over the print factory's default record.
    OMPrintSpec();
    // Over the record, which the caller keeps alive.
    explicit OMPrintSpec(LPrintSpec* printInfo);
    ~OMPrintSpec() override;

    std::unique_ptr<OVPrintContextImp> CreatePrintContext() override;
    // The page-range text when one was set; else empty when the chosen pages
    // cover the allowed ones, or "first-last".
    std::string GetPageRange() override;
    void SetLandscape() override;
    // A paper of the size (inches, rounded to points) without margins, in
    // the current orientation.
    void SetPaperSize(double width, double height) override;

    // The chosen pages; 0 without print settings.
    virtual std::uint32_t GetFirstPage();
    virtual std::uint32_t GetLastPage();

    LPrintSpec* GetPrintInfo() const { return mPrintInfo; }
    // Lets the session validate the page format and computes the rects.
    void Validate();

private:
    LPrintSpec* mPrintInfo;
};
