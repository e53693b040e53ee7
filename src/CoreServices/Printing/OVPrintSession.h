#pragma once

#include <memory>

class OVPrintSessionImp;
class OVPrintSpec;

// A print session for a print record, made by the print factory and ended
// with this object. Holds nothing when the factory makes no session for the
// record.
class OVPrintSession
{
public:
    explicit OVPrintSession(const OVPrintSpec& spec);
    OVPrintSession(const OVPrintSession&) = delete;
    OVPrintSession& operator=(const OVPrintSession&) = delete;
    ~OVPrintSession();

    OVPrintSessionImp* GetImp() const { return mImp.get(); }

    // The session's print dialog; false without a session.
    bool RunPrintDialog();

private:
    std::unique_ptr<OVPrintSessionImp> mImp;
};
