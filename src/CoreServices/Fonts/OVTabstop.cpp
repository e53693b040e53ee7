/*
 * Stores a tab stop's three numbers without checking them.
 */
#include "OVTabstop.h"

OVTabstop::OVTabstop(std::int32_t position, std::int32_t type, std::int32_t value)
    : mPosition(position), mType(type), mValue(value)
{}
