/*
 * Keeps the progress value exactly as given and answers it.
 */
#include "OMCoreProgressor.h"

OMCoreProgressor::~OMCoreProgressor() = default;

int OMCoreProgressor::SetProgressValue(int value)
{
    mProgressValue = value;
    return mProgressValue;
}
