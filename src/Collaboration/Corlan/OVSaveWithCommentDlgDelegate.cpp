/*
 * Gives the delegate interface's virtual destructor its one out-of-line definition.
 */
#include "OVSaveWithCommentDlgDelegate.h"

OVSaveWithCommentDlgDelegate::~OVSaveWithCommentDlgDelegate() = default;
