#pragma once

#include <memory>
#include <string>

class OVPrintContext;
class OVPrintSpecImp;

// What to print and how, as a handle over a platform specification that
// copies share. Every forwarder asserts that the handle holds one.
class OVPrintSpec
{
public:
    // An empty handle.
    OVPrintSpec();
    // Takes ownership of the platform record.
    explicit OVPrintSpec(OVPrintSpecImp* imp);
    explicit OVPrintSpec(std::unique_ptr<OVPrintSpecImp> imp);

    OVPrintSpecImp* GetImp() const { return mImp.get(); }

    // A new print job over this specification.
    OVPrintContext CreatePrintContext();
    // Empty for all pages, else "first-last".
    std::string GetPageRange();
    void SetPageRange(const std::string& text);
    void SetLandscape();
    // Width and height in inches.
    void SetPaperSize(double width, double height);

private:
    OVPrintSpecImp& Imp() const;

    std::shared_ptr<OVPrintSpecImp> mImp;
};
