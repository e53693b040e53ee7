#include "OVPageRevisionIndexer.h"

namespace {

OVPageRevisionIndexer* gInstalled = nullptr;

} // namespace

OVPageRevisionIndexer::~OVPageRevisionIndexer() = default;

void OVPageRevisionIndexer::Install(OVPageRevisionIndexer* indexer)
{
    gInstalled = indexer;
}

OVPageRevisionIndexer* OVPageRevisionIndexer::GetInstalled()
{
    return gInstalled;
}
