/*
 * Gives the abstract choices interface its one out-of-line member, the destructor.
 */
#include "OVPrintCardsDialog.h"

OVPrintCardsDialog::~OVPrintCardsDialog() = default;
