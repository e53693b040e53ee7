/*
 * Takes over an embedded object and frees it where its type is complete.
 */
#include "OVEmbedRefHolder.h"

#include "OVEmbeddedRef.h"

#include <utility>

OVEmbedRefHolder::OVEmbedRefHolder(std::unique_ptr<OVEmbeddedRef> ref, int value)
    : mRef(std::move(ref)), mValue(value)
{}

OVEmbedRefHolder::~OVEmbedRefHolder() = default;
