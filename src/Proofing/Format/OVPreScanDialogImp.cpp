/*
 * Defines the virtual destructor through which a platform's question is deleted.
 */
#include "OVPreScanDialogImp.h"

OVPreScanDialogImp::~OVPreScanDialogImp() = default;
