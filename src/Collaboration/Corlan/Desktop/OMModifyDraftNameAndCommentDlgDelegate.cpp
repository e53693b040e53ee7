/*
 * Holds a share in the edit action's delegate and lends it to the sheet as its base type. The
 * pointer lent is null if none was given.
 */
#include "OMModifyDraftNameAndCommentDlgDelegate.h"

#include "OVModifyCommentDlgDelegate.h"

#include <utility>

OMModifyDraftNameAndCommentDlgDelegate::OMModifyDraftNameAndCommentDlgDelegate(
    std::shared_ptr<OVModifyCommentDlgDelegate> delegate)
    : mDelegate(std::move(delegate))
{}

OMModifyDraftNameAndCommentDlgDelegate::~OMModifyDraftNameAndCommentDlgDelegate() = default;

OVSaveWithCommentDlgDelegate* OMModifyDraftNameAndCommentDlgDelegate::GetDelegate() const
{
    return mDelegate.get();
}
