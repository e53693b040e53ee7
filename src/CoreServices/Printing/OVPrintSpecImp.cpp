/*
 * Defines the virtual destructor through which a platform record is deleted by base pointer.
 */
#include "OVPrintSpecImp.h"

OVPrintSpecImp::~OVPrintSpecImp() = default;
