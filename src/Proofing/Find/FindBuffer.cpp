/*
 * Keeps one process-wide string, built empty on first use and replaced whole by each set.
 */
#include "FindBuffer.h"

namespace {

std::string& ProcessFindBuffer()
{
    static std::string sBuffer;
    return sBuffer;
}

} // namespace

std::string GetFindBuffer()
{
    return ProcessFindBuffer();
}

void SetFindBuffer(const std::string& text)
{
    ProcessFindBuffer() = text;
}
