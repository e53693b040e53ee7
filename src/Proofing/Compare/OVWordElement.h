#pragma once

#include "OVSequenceElement.h"

// One word with the blanks (0x20 only) after it, or the run of other
// characters before the next word with its blanks. Tab and return are no
// blanks: a return between two words is an element of its own.
class OVWordElement : public OVSequenceElement
{
public:
    // The element that begins at the offset of the script's text.
    OVWordElement(OVScript* script, int offset, int side);
    ~OVWordElement() override;

    OVWordElement(const OVWordElement&) = default;
    OVWordElement& operator=(const OVWordElement&) = default;
};
