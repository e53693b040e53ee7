#pragma once

#include "OVWatermarkDialog.h"

class QWidget;

// The Watermark sheet on Qt: a window-modal dialog on the document's
// window that keeps this dialog until it closes.
class OMWatermarkDialog : public OVWatermarkDialog
{
public:
    explicit OMWatermarkDialog(OVQuireDocument* document);
    ~OMWatermarkDialog() override;

    // Opens the sheet on the document's window (on no window when the
    // document has none showing).
    void Run() override;

    // The window the sheet hangs on: the document's, or null.
    static QWidget* DocumentWindowOf(OVQuireDocument* document);
};
