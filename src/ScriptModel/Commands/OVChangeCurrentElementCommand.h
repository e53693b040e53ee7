#pragma once

#include "OVCommandImp.h"

class OVScript;

// The element pop-up's choice: the element at an index of the script's
// element list applied to the selected paragraphs, as one undo step.
class OVChangeCurrentElementCommand : public OVCommandImp
{
public:
    // The script is not owned; the index counts in the element list's
    // order, as the pop-up lists the elements.
    OVChangeCurrentElementCommand(OVScript* script, unsigned index);

    // An index past the list (a title the pop-up does not hold) applies
    // nothing and answers false.
    bool Execute() override;

private:
    OVScript* mScript;
    unsigned mIndex;
};
