/*
 * The virtual destructor lets a handler be deleted through this base.
 */
#include "OVEmbeddedRefMsgHandler.h"

OVEmbeddedRefMsgHandler::~OVEmbeddedRefMsgHandler() = default;
