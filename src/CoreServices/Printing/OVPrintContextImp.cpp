/*
 * Gives the abstract print job an out-of-line virtual destructor.
 */
#include "OVPrintContextImp.h"

OVPrintContextImp::~OVPrintContextImp() = default;
