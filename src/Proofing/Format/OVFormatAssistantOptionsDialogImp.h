#pragma once

// The platform half of the Format Assistant's options: whether printing
// scans the script first, and whether it asks before it does.
class OVFormatAssistantOptionsDialogImp
{
public:
    OVFormatAssistantOptionsDialogImp() = default;
    OVFormatAssistantOptionsDialogImp(const OVFormatAssistantOptionsDialogImp&) = delete;
    OVFormatAssistantOptionsDialogImp& operator=(const OVFormatAssistantOptionsDialogImp&) = delete;
    virtual ~OVFormatAssistantOptionsDialogImp();

    // 0 OK, 1 Cancel.
    virtual int RunModal() = 0;
    virtual void SetScanBeforePrinting(bool on) = 0;
    virtual void SetAlwaysAskBeforePrinting(bool on) = 0;
    // True only for a box that is checked (a mixed one counts as off).
    virtual bool GetScanBeforePrinting() = 0;
    virtual bool GetAlwaysAskBeforePrinting() = 0;
    // What OVModalDialog runs.
    int DoModal() { return RunModal(); }
};
