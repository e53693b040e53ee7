/*
 * Runs the project's Save from the comment sheet, on the document given at construction.
 */
#include "OVNormalSaveCommandWithCommentDlgDelgate.h"

#include "OVCorlanSaveCommand.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

// Keeps the bare pointer, so the document must still exist when OnSave runs.
OVNormalSaveCommandWithCommentDlgDelgate::OVNormalSaveCommandWithCommentDlgDelgate(
    OVQuireDocument* document)
    : mDocument(document)
{}

void OVNormalSaveCommandWithCommentDlgDelgate::OnSave(const std::string& comment,
                                                      const std::string& draftName)
{
    // The comment goes before the draft name here, as the sheet passes them. The command is a
    // temporary, gone after this statement.
    OVCorlanSaveCommand(mDocument, comment, draftName).Execute();
}

std::string OVNormalSaveCommandWithCommentDlgDelgate::GetTitle() const
{
    return OVString(OVXMLStringKey("kCorlanSaveWithCommentTitle")).mString;
}

std::string OVNormalSaveCommandWithCommentDlgDelgate::GetDefaultButtonTitle() const
{
    return OVString(OVXMLStringKey("kCorlanSaveButton")).mString;
}
