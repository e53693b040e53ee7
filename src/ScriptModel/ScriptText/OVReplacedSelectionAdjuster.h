#pragma once

#include "OVGenericRange.h"

class OVSPText;

// How the typing aids narrow a selection that typing is about to replace in
// a Dialogue or Parenthetical paragraph. They live above the script model,
// so they install their adjuster at start-up; without one the selection
// stays as it is.
class OVReplacedSelectionAdjuster
{
public:
    OVReplacedSelectionAdjuster() = default;
    OVReplacedSelectionAdjuster(const OVReplacedSelectionAdjuster&) = delete;
    OVReplacedSelectionAdjuster& operator=(const OVReplacedSelectionAdjuster&) = delete;
    virtual ~OVReplacedSelectionAdjuster();

    // The range to select in place of the selection.
    virtual OVGenericRange<int> Adjust(OVSPText& text, const OVGenericRange<int>& selection) = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVReplacedSelectionAdjuster* adjuster);
    static OVReplacedSelectionAdjuster* GetInstalled();
};
