#pragma once

// The platform's question before printing: scan the script with the Format
// Assistant first, or print at once.
class OVPreScanDialogImp
{
public:
    OVPreScanDialogImp() = default;
    OVPreScanDialogImp(const OVPreScanDialogImp&) = delete;
    OVPreScanDialogImp& operator=(const OVPreScanDialogImp&) = delete;
    virtual ~OVPreScanDialogImp();

    // True: print without scanning.
    virtual bool RunModal() = 0;
    // The check box that says not to ask again.
    virtual bool IsDontAskAgainOn() = 0;
    // The check box that turns the scan before printing off.
    virtual bool IsFormatAssistantOn() = 0;
    // What OVModalDialog runs: 1 to print at once, 0 to scan first.
    int DoModal() { return RunModal() ? 1 : 0; }
};
