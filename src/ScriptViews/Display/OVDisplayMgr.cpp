/*
 * Gives the base an empty StartObserving, so a manager that follows no windows need not override
 * it.
 */
#include "OVDisplayMgr.h"

OVDisplayMgr::~OVDisplayMgr() = default;

void OVDisplayMgr::StartObserving(OVNotificationCenter&) {}
