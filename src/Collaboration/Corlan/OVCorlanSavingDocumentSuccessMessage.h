#pragma once

#include "OVMessage.h"

#include <string>

// "Corlan Command Complete" with "Project saved successfully", carrying the
// saved project's file name, save date (as the server wrote it) and draft
// name, so that the project window updates the row without a new list.
class OVCorlanSavingDocumentSuccessMessage : public OVMessage
{
public:
    OVCorlanSavingDocumentSuccessMessage(const std::string& title, const std::string& saveDate,
                                         const std::string& draftName);

    std::string GetName() const override;
    std::string GetArgument() const override;

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetSaveDate() const { return mSaveDate; }
    const std::string& GetDraftName() const { return mDraftName; }

private:
    std::string mTitle;
    std::string mSaveDate;
    std::string mDraftName;
};
