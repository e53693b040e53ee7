/*
 * Makes one and the same sheet class serve three jobs by giving it a different delegate each time.
 * Each delegate has two layers: an inner OV object that takes the document, or the file name and
 * version, and an outer OM object that wraps it and is handed to the sheet. A new kind of sheet
 * needs such a pair, not a new window.
 */
#include "OMCorlanSaveWithCommentDialogFactory.h"

#include "OMModifyDraftNameAndCommentDlgDelegate.h"
#include "OMRollbackCommandWithCommentDlgDelegate.h"
#include "OMSaveCommandWithCommentNormalDlgDelgate.h"
#include "OMSaveWithCommentDlg.h"
#include "OVModifyCommentDlgDelegate.h"
#include "OVNormalSaveCommandWithCommentDlgDelgate.h"
#include "OVRollbackWithCommentDlgDelgate.h"

#include <memory>

OVSaveWithCommentDlg*
OMCorlanSaveWithCommentDialogFactory::CreateSaveDialog(OVQuireDocument* document)
{
    return new OMSaveWithCommentDlg(std::make_shared<OMSaveCommandWithCommentNormalDlgDelgate>(
        std::make_shared<OVNormalSaveCommandWithCommentDlgDelgate>(document)));
}

// Setting an earlier version as current runs on the rollback delegates.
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
