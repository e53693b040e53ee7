/*
 * Defines the base destructor; making printers is left to a subclass.
 */
#include "OVQuirePrinterFactory.h"

OVQuirePrinterFactory::~OVQuirePrinterFactory() = default;
