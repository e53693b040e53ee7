/*
 * Holds only the out-of-line destructor of the abstract Save As panel.
 */
#include "OVGenericSaveAsDialog.h"

OVGenericSaveAsDialog::~OVGenericSaveAsDialog() = default;
