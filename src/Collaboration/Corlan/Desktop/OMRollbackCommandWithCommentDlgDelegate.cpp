/*
 * Holds a share in the rollback action's delegate and lends it to the sheet as its base type. The
 * pointer stays valid while this object keeps its share.
 */
#include "OMRollbackCommandWithCommentDlgDelegate.h"

#include "OVRollbackWithCommentDlgDelgate.h"

#include <utility>

OMRollbackCommandWithCommentDlgDelegate::OMRollbackCommandWithCommentDlgDelegate(
    std::shared_ptr<OVRollbackWithCommentDlgDelgate> delegate)
    : mDelegate(std::move(delegate))
{}

OMRollbackCommandWithCommentDlgDelegate::~OMRollbackCommandWithCommentDlgDelegate() = default;

OVSaveWithCommentDlgDelegate* OMRollbackCommandWithCommentDlgDelegate::GetDelegate() const
{
    return mDelegate.get();
}
