#pragma once

#include "OMVersionHistoryCommandWithCommentDlgDelegate.h"

#include <memory>

class OVRollbackWithCommentDlgDelgate;

// The sheet of making a version the current draft, on the version history window.
class OMRollbackCommandWithCommentDlgDelegate : public OMVersionHistoryCommandWithCommentDlgDelegate
{
public:
    explicit OMRollbackCommandWithCommentDlgDelegate(
        std::shared_ptr<OVRollbackWithCommentDlgDelgate> delegate);
    ~OMRollbackCommandWithCommentDlgDelegate() override;

    OVSaveWithCommentDlgDelegate* GetDelegate() const override;

private:
    std::shared_ptr<OVRollbackWithCommentDlgDelgate> mDelegate;
};
