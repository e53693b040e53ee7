/*
 * Upper-cases the text that the base has already read and straightened.
 */
#include "OVTransition.h"

#include "OVMacRoman.h"

OVTransition::OVTransition(OVSPText* text) : OVTextElement(text)
{
    mText = OVMacRoman::ToUpper(mText);
}
