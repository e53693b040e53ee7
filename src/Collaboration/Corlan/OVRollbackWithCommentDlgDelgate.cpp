/*
 * Turns the sheet's OK into a request to make the stored version current, joining the file name
 * and version kept since construction with the typed texts.
 */
#include "OVRollbackWithCommentDlgDelgate.h"

#include "OVCorlanSetAsCurrentCommand.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

OVRollbackWithCommentDlgDelgate::OVRollbackWithCommentDlgDelgate(const std::string& fileName,
                                                                 const OVCorlanVersion& version)
    : mFileName(fileName), mVersion(version)
{}

void OVRollbackWithCommentDlgDelgate::OnSave(const std::string& comment,
                                             const std::string& draftName)
{
    // The draft name goes before the comment, the reverse of the order OnSave receives. Both are
    // strings, so swapping them would still compile.
    OVCorlanSetAsCurrentCommand::Start(mFileName, mVersion, draftName, comment);
}

std::string OVRollbackWithCommentDlgDelgate::GetTitle() const
{
    return OVString(OVXMLStringKey("kCorlanSetAsCurrentSheetTitle")).mString;
}

std::string OVRollbackWithCommentDlgDelgate::GetDefaultButtonTitle() const
{
    return OVString(OVXMLStringKey("kCorlanSetAsCurrentSheetButton")).mString;
}
