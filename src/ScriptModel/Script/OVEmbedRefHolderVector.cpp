/*
 * Deletes the holders still in the vector when it goes; a pointer merely erased earlier is not
 * freed.
 */
#include "OVEmbedRefHolderVector.h"

#include "OVEmbedRefHolder.h"

OVEmbedRefHolderVector::OVEmbedRefHolderVector() = default;

OVEmbedRefHolderVector::~OVEmbedRefHolderVector()
{
    for (OVEmbedRefHolder* holder : *this)
        delete holder;
}

std::unique_ptr<OVEmbedRefHolderVector> NewEmbedRefHolderVector()
{
    return std::make_unique<OVEmbedRefHolderVector>();
}
