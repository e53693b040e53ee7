#pragma once

// The platform side of a print session: while it lives, its print
// specification is connected to the printing system, and the print dialog
// runs through it.
class OVPrintSessionImp
{
public:
    OVPrintSessionImp() = default;
    OVPrintSessionImp(const OVPrintSessionImp&) = delete;
    OVPrintSessionImp& operator=(const OVPrintSessionImp&) = delete;
    virtual ~OVPrintSessionImp();

    // Lets the user choose printer, paper and pages; true when the user
    // confirmed, and the print record then holds the choices.
    virtual bool RunPrintDialog() = 0;
};
