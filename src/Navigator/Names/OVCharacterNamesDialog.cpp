/*
 * Defines the dialog base's virtual destructor outside the header.
 */
#include "OVCharacterNamesDialog.h"

OVCharacterNamesDialog::~OVCharacterNamesDialog() = default;
