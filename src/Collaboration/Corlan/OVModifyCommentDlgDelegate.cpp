/*
 * Serves the comment sheet when an existing version is edited: saving combines the file name and
 * version kept since construction with the texts typed into the sheet.
 */
#include "OVModifyCommentDlgDelegate.h"

#include "OVCorlanSetDraftNameAndCommentCommand.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

OVModifyCommentDlgDelegate::OVModifyCommentDlgDelegate(const std::string& fileName,
                                                       const OVCorlanVersion& version)
    : mFileName(fileName), mVersion(version)
{}

// The sheet hands over the comment first, but the command takes the draft name first. Both are
// strings, so a mix-up would still compile.
void OVModifyCommentDlgDelegate::OnSave(const std::string& comment, const std::string& draftName)
{
    (new OVCorlanSetDraftNameAndCommentCommand(mFileName, mVersion, draftName, comment))->Execute();
}

std::string OVModifyCommentDlgDelegate::GetTitle() const
{
    return OVString(OVXMLStringKey("kCorlanModifySheetTitle")).mString;
}

std::string OVModifyCommentDlgDelegate::GetDefaultButtonTitle() const
{
    return OVString(OVXMLStringKey("kCorlanModifySheetButton")).mString;
}
