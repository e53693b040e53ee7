/*
 * Stores the flag bits as given, on top of a default-constructed OVEvent.
 */
#include "OVTextEvent.h"

OVTextEvent::OVTextEvent(std::int32_t flags) : mFlags(flags) {}

OVTextEvent::~OVTextEvent() = default;
