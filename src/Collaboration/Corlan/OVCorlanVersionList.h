#pragma once

#include "OVCorlanVersion.h"

#include <string>
#include <vector>

// The versions of the project whose history is shown, in the server's
// order (the current version first).
struct OVCorlanVersionList
{
    // Replaces the list by the versions of a version-list body: nothing for
    // "no" or "error"; otherwise one version per line (CR and LF both end a
    // line, empty lines add nothing), its fields split at TAB with empty
    // fields kept: number, draft name, comment and the server's save stamp
    // (universal time), fields after the fourth ignored.
    void Parse(const std::string& body);

    std::vector<OVCorlanVersion> mVersions;
};
