/*
 * Gives the abstract sheet delegate its destructor, virtual for deletion through the base.
 */
#include "OMSaveCommandWithCommentDlgDelegate.h"

OMSaveCommandWithCommentDlgDelegate::~OMSaveCommandWithCommentDlgDelegate() = default;
