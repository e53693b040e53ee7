/*
 * Holds the out-of-line destructor of the abstract print panel.
 */
#include "OVPrintDialog.h"

OVPrintDialog::~OVPrintDialog() = default;
