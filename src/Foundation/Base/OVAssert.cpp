/*
 * Carries the failed check's source position beside a fixed message and code 0.
 */
#include "OVAssert.h"

OVAssert::OVAssert(int line, const char* file)
    : OVException("Assertion failed", 0), mFile(file), mLine(line)
{}

OVAssert::~OVAssert() = default;

const char* OVAssert::GetFile() const
{
    return mFile;
}

int OVAssert::GetLine() const
{
    return mLine;
}
