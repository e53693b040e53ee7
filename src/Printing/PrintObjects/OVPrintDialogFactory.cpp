/*
 * Holds the out-of-line destructor of the abstract panel factory.
 */
#include "OVPrintDialogFactory.h"

OVPrintDialogFactory::~OVPrintDialogFactory() = default;
