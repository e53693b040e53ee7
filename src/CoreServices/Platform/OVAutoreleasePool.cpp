/*
 * Gives the pool base its virtual destructor, so pools can be deleted through it.
 */
#include "OVAutoreleasePool.h"

OVAutoreleasePool::~OVAutoreleasePool() = default;
