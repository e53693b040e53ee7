/*
 * Turns the field's text into a number, whatever the status says.
 */
#include "OVInputDialogResult.h"

#include "NumberRangeFilter.h"

int OVInputDialogResult::GetIntValue() const
{
    return NumberRangeFilter::ToNumber(mText);
}
