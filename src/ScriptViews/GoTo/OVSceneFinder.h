#pragma once

#include "OVFinder.h"

// Goes to a scene: by its number, or to the next or previous Scene Heading.
class OVSceneFinder : public OVFinder
{
public:
    OVSceneFinder() = default;
    ~OVSceneFinder() override;

    // The paragraph whose scene number is the target (12 finds 12.1),
    // selected without its return and scrolled into view; an unknown
    // number, or one that reads as nothing, does nothing.
    void Find(const std::string& target, OVTextDisplay* display) override;
    // The Scene Heading after or before the selection start, as Find
    // shows it; a beep when there is none. The name is not used.
    void FindNext(int direction, OVTextDisplay* display, const std::string& name) override;
};
