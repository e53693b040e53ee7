/*
 * Carries the saved project's new values under the same name as an ordinary completion, so
 * observers that read only name and argument need no special case.
 */
#include "OVCorlanSavingDocumentSuccessMessage.h"

#include "OVCorlanStatus.h"

OVCorlanSavingDocumentSuccessMessage::OVCorlanSavingDocumentSuccessMessage(
    const std::string& title, const std::string& saveDate, const std::string& draftName)
    : mTitle(title), mSaveDate(saveDate), mDraftName(draftName)
{}

std::string OVCorlanSavingDocumentSuccessMessage::GetName() const
{
    return CorlanStatusText(kCorlanCommandComplete);
}

std::string OVCorlanSavingDocumentSuccessMessage::GetArgument() const
{
    return CorlanStatusText(kCorlanProjectSaved);
}
