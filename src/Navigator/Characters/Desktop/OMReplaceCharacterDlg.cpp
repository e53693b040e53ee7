/*
 * Joins the dialog logic to a Qt window it owns, which receives this object by reference and calls
 * back into it when OK is pressed.
 */
#include "OMReplaceCharacterDlg.h"

#include "OMReplaceCharacterDlgController.h"

OMReplaceCharacterDlg::OMReplaceCharacterDlg(OVScript* script, OVTextInterface* titlePage,
                                             QWidget* parent)
    : OVReplaceCharacterDlg(script, titlePage),
      mController(std::make_unique<OMReplaceCharacterDlgController>(*this, parent))
{}

OMReplaceCharacterDlg::~OMReplaceCharacterDlg()
{
    mController->close();
}

void OMReplaceCharacterDlg::Run()
{
    mController->exec();
}
