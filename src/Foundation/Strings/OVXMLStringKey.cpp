/*
 * Keeps its own copy of the text, so the caller's characters may go.
 */
#include "OVXMLStringKey.h"

OVXMLStringKey::OVXMLStringKey(const char* key) : mKey(key != nullptr ? key : "") {}
