/*
 * Separates a full disk or exhausted quota from other failures by exception type.
 */
#include "OMFileErrors.h"

#include "OVDiskFullException.h"

#include <cerrno>

void ThrowFileError(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        throw OVDiskFullException(error);
    throw OVFileException(error);
}
