/*
 * Holds the installed indexer as a plain pointer, so the installer must remove it with null before
 * destroying the object.
 */
#include "OVPageRevisionIndexer.h"

namespace {

OVPageRevisionIndexer* gInstalledPageRevisionIndexer = nullptr;

} // namespace

OVPageRevisionIndexer::~OVPageRevisionIndexer() = default;

void OVPageRevisionIndexer::Install(OVPageRevisionIndexer* indexer)
{
    gInstalledPageRevisionIndexer = indexer;
}

OVPageRevisionIndexer* OVPageRevisionIndexer::GetInstalled()
{
    return gInstalledPageRevisionIndexer;
}
