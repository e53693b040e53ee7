/*
 * Holds the one process-wide printing flag, false until something prints.
 */
#include "PrintingFlag.h"

bool gPrinting = false;
