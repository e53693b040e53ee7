/*
 * Defines the virtual destructor through which a session is deleted by base pointer.
 */
#include "OVPrintSessionImp.h"

OVPrintSessionImp::~OVPrintSessionImp() = default;
