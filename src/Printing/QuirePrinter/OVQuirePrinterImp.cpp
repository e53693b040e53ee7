/*
 * Defines the virtual destructor through which OVQuirePrinter's unique_ptr deletes its printer.
 */
#include "OVQuirePrinterImp.h"

OVQuirePrinterImp::~OVQuirePrinterImp() = default;
