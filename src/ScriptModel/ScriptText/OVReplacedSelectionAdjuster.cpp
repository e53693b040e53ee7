/*
 * Keeps a single pointer that Install overwrites without deleting the old adjuster; it starts as
 * null, so callers of GetInstalled must check it.
 */
#include "OVReplacedSelectionAdjuster.h"

namespace {

OVReplacedSelectionAdjuster* gInstalledSelectionAdjuster = nullptr;

} // namespace

OVReplacedSelectionAdjuster::~OVReplacedSelectionAdjuster() = default;

void OVReplacedSelectionAdjuster::Install(OVReplacedSelectionAdjuster* adjuster)
{
    gInstalledSelectionAdjuster = adjuster;
}

OVReplacedSelectionAdjuster* OVReplacedSelectionAdjuster::GetInstalled()
{
    return gInstalledSelectionAdjuster;
}
