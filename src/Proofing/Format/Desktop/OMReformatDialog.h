#pragma once

#include "OVReformatDialog.h"

#include <memory>

class OMDocumentWindow;
class OMReformatDialogController;
class QWidget;

// Reformat over a script window, in a modal window of its own.
class OMReformatDialog : public OVReformatDialog
{
public:
    explicit OMReformatDialog(OMDocumentWindow& window, QWidget* parent = nullptr);
    ~OMReformatDialog() override;

    OVGenericRect<int> GetFrame() override;
    OVTextDisplay* GetTextDisplay() override;

    OMReformatDialogController* GetController() const { return mController.get(); }

private:
    OMDocumentWindow& mScriptWindow;
    std::unique_ptr<OMReformatDialogController> mController;
};

// Runs Reformat modally over the window's script from its caret's
// paragraph; nothing without a window or a script text.
void RunReformatDialog(OMDocumentWindow* window, QWidget* parent = nullptr);
