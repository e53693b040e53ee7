/*
 * Supplies the assignments for a run without fields of its own: both end in the base class's
 * operator, the virtual one after a dynamic_cast that throws before anything changes.
 */
#include "OVTextParagraphRun.h"

#include <typeinfo>

OVTextParagraphRun::OVTextParagraphRun(const OVGenericRange<int>& range)
    : OVAbstractParagraphRun(range)
{}

OVTextParagraphRun::~OVTextParagraphRun() = default;

OVAbstractParagraphRun& OVTextParagraphRun::operator=(const OVAbstractParagraphRun& other)
{
    return *this = dynamic_cast<const OVTextParagraphRun&>(other);
}

OVTextParagraphRun& OVTextParagraphRun::operator=(const OVTextParagraphRun& other)
{
    OVAbstractParagraphRun::operator=(other);
    return *this;
}
