#include "OMCorlanSaveWithCommentDialogFactory.h"

#include "OMModifyDraftNameAndCommentDlgDelegate.h"
#include "OMRollbackCommandWithCommentDlgDelegate.h"
#include "OMSaveWithCommentDlg.h"
#include "OVModifyCommentDlgDelegate.h"
#include "OVRollbackWithCommentDlgDelgate.h"

#include <memory>

OVSaveWithCommentDlg*
OMCorlanSaveWithCommentDialogFactory::CreateSetAsCurrentDialog(const std::string& fileName,
                                                               const OVCorlanVersion& version)
{
    return new OMSaveWithCommentDlg(std::make_shared<OMRollbackCommandWithCommentDlgDelegate>(
        std::make_shared<OVRollbackWithCommentDlgDelgate>(fileName, version)));
}

OVSaveWithCommentDlg*
OMCorlanSaveWithCommentDialogFactory::CreateModifyDialog(const std::string& fileName,
                                                         const OVCorlanVersion& version)
{
    return new OMSaveWithCommentDlg(std::make_shared<OMModifyDraftNameAndCommentDlgDelegate>(
        std::make_shared<OVModifyCommentDlgDelegate>(fileName, version)));
}
