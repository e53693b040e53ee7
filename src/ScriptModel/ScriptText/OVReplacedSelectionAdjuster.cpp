#include "OVReplacedSelectionAdjuster.h"

namespace {

OVReplacedSelectionAdjuster* gInstalled = nullptr;

} // namespace

OVReplacedSelectionAdjuster::~OVReplacedSelectionAdjuster() = default;

void OVReplacedSelectionAdjuster::Install(OVReplacedSelectionAdjuster* adjuster)
{
    gInstalled = adjuster;
}

OVReplacedSelectionAdjuster* OVReplacedSelectionAdjuster::GetInstalled()
{
    return gInstalled;
}
