/*
 * Defines the virtual destructor out of line, which anchors the class's vtable.
 */
#include "OVXMLStringMgr.h"

OVXMLStringMgr::~OVXMLStringMgr() = default;
