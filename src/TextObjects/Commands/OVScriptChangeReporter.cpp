/*
 * Keeps one reporter for the whole program in a plain pointer that it does not own.
 */
#include "OVScriptChangeReporter.h"

namespace {

OVScriptChangeReporter* sReporter = nullptr;

} // namespace

OVScriptChangeReporter::~OVScriptChangeReporter()
{
    // Destroying a reporter that has since been replaced must not remove its successor, hence the
    // comparison.
    if (sReporter == this)
        sReporter = nullptr;
}

void OVScriptChangeReporter::Install(OVScriptChangeReporter* reporter)
{
    sReporter = reporter;
}

OVScriptChangeReporter* OVScriptChangeReporter::Get()
{
    return sReporter;
}
