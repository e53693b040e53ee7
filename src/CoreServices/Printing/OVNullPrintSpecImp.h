#pragma once

#include "OVPrintSpecImp.h"

// The print specification of documents without a platform: its jobs print
// nothing, and paper and orientation are ignored.
class OVNullPrintSpecImp : public OVPrintSpecImp
{
public:
    OVNullPrintSpecImp() = default;
    ~OVNullPrintSpecImp() override;

    std::unique_ptr<OVPrintContextImp> CreatePrintContext() override;
    // The page-range text as it was set.
    std::string GetPageRange() override;
    void SetLandscape() override;
    void SetPaperSize(double width, double height) override;
};
