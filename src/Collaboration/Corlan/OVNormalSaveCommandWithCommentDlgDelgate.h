#pragma once

#include "OVSaveWithCommentDlgDelegate.h"

class OVQuireDocument;

// Save with Comment of a project's document: the project's Save with the
// comment and draft name typed.
class OVNormalSaveCommandWithCommentDlgDelgate : public OVSaveWithCommentDlgDelegate
{
public:
    explicit OVNormalSaveCommandWithCommentDlgDelgate(OVQuireDocument* document);

    void OnSave(const std::string& comment, const std::string& draftName) override;
    // "Save with Comment".
    std::string GetTitle() const override;
    // "Save".
    std::string GetDefaultButtonTitle() const override;

    OVQuireDocument* GetDocument() const { return mDocument; }

private:
    OVQuireDocument* mDocument;
};
