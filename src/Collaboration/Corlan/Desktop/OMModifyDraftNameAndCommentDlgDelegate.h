#pragma once

#include "OMVersionHistoryCommandWithCommentDlgDelegate.h"

#include <memory>

class OVModifyCommentDlgDelegate;

// The sheet of editing a version's draft name and comment, on the version history window.
class OMModifyDraftNameAndCommentDlgDelegate : public OMVersionHistoryCommandWithCommentDlgDelegate
{
public:
    explicit OMModifyDraftNameAndCommentDlgDelegate(
        std::shared_ptr<OVModifyCommentDlgDelegate> delegate);
    ~OMModifyDraftNameAndCommentDlgDelegate() override;

    OVSaveWithCommentDlgDelegate* GetDelegate() const override;

private:
    std::shared_ptr<OVModifyCommentDlgDelegate> mDelegate;
};
