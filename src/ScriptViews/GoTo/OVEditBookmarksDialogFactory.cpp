/*
 * Holds just the factory's destructor; making the dialog is left to the installed subclass.
 */
#include "OVEditBookmarksDialogFactory.h"

OVEditBookmarksDialogFactory::~OVEditBookmarksDialogFactory() = default;
