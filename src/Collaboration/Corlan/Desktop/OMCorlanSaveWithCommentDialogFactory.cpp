#include "OMCorlanSaveWithCommentDialogFactory.h"

#include "OMSaveCommandWithCommentNormalDlgDelgate.h"
#include "OMSaveWithCommentDlg.h"
#include "OVNormalSaveCommandWithCommentDlgDelgate.h"

#include <memory>

OVSaveWithCommentDlg*
OMCorlanSaveWithCommentDialogFactory::CreateSaveDialog(OVQuireDocument* document)
{
    return new OMSaveWithCommentDlg(std::make_shared<OMSaveCommandWithCommentNormalDlgDelgate>(
        std::make_shared<OVNormalSaveCommandWithCommentDlgDelgate>(document)));
}
