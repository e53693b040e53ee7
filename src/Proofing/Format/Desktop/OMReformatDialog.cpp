/*
 * Joins the Reformat logic to a Qt window: the dialog object supplies the text display and the
 * window's frame, while the controller it owns holds the widgets. RunReformatDialog keeps both on
 * the stack for one modal run.
 */
#include "OMReformatDialog.h"

#include "OMDocumentWindow.h"
#include "OMReformatDialogController.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"

OMReformatDialog::OMReformatDialog(OMDocumentWindow& window, QWidget* parent)
    : mScriptWindow(window)
{
    // The controller asks the script for its elements, so it comes after
    // the window is known.
    mController = std::make_unique<OMReformatDialogController>(this, parent);
}

OMReformatDialog::~OMReformatDialog()
{
    if (mController)
        mController->hide();
}

OVGenericRect<int> OMReformatDialog::GetFrame()
{
    const QRect frame = mController->frameGeometry();
    return OVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height());
}

OVTextDisplay* OMReformatDialog::GetTextDisplay()
{
    return mScriptWindow.GetTextDisplay();
}

void RunReformatDialog(OMDocumentWindow* window, QWidget* parent)
{
    if (!window)
        return;
    OMReformatDialog dialog(*window, parent);
    OVSPText* text = dialog.GetScriptText();
    if (!text)
        return;
    // The starting paragraph is set first, because exec does not return until the window closes.
    dialog.Start(text->GetRange(kSelectionRangeSpec).mStart);
    dialog.GetController()->exec();
}
