#pragma once

#include "OVSequenceElement.h"

// One paragraph: its range holds the closing return, its key leaves it out.
class OVParagraphElement : public OVSequenceElement
{
public:
    // The paragraph holding the offset of the script's text.
    OVParagraphElement(OVScript* script, int offset, int side);
    ~OVParagraphElement() override;

    OVParagraphElement(const OVParagraphElement&) = default;
    OVParagraphElement& operator=(const OVParagraphElement&) = default;
};
