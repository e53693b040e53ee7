/*
 * Defines the chooser's destructor out of line; the panel itself comes from subclasses.
 */
#include "OVChooseDialog.h"

OVChooseDialog::~OVChooseDialog() = default;
