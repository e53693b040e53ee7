/*
 * Holds only the out-of-line destructor of the progress window class.
 */
#include "OVProgressDialog.h"

OVProgressDialog::~OVProgressDialog() = default;
