/*
 * Gives the abstract factory its destructor; derived classes make the sheets.
 */
#include "OVCorlanSaveWithCommentDialogFactory.h"

OVCorlanSaveWithCommentDialogFactory::~OVCorlanSaveWithCommentDialogFactory() = default;
