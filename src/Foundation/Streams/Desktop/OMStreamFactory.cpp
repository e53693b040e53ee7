/*
 * Hands out a new OMFileStreamImp per call; the caller owns it.
 */
#include "OMStreamFactory.h"

#include "OMFileStreamImp.h"

OMStreamFactory::~OMStreamFactory() = default;

OVFileStreamImp* OMStreamFactory::CreateFileStreamImp(const OVFile& file)
{
    return new OMFileStreamImp(file);
}
