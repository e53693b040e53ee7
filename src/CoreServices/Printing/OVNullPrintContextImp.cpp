/*
 * Answers each print call with a fixed result and keeps no state, so the calls may come in any
 * order.
 */
#include "OVNullPrintContextImp.h"

#include "OVGraphics.h"

OVNullPrintContextImp::~OVNullPrintContextImp() = default;

bool OVNullPrintContextImp::BeginDocument(const std::string& /*jobName*/)
{
    return false;
}

bool OVNullPrintContextImp::EndDocument()
{
    // The answer is the same whether or not BeginDocument was called first, as no job can be open.
    return false;
}

void OVNullPrintContextImp::BeginPage() {}

void OVNullPrintContextImp::EndPage() {}

OVGraphics OVNullPrintContextImp::GetGraphics()
{
    return OVGraphics();
}

OVGenericRect<int> OVNullPrintContextImp::GetPaperSize()
{
    return OVGenericRect<int>();
}

OVGenericRect<int> OVNullPrintContextImp::GetPaperRectangle()
{
    return OVGenericRect<int>();
}

OVGenericPoint<int> OVNullPrintContextImp::GetPageOrigin()
{
    return OVGenericPoint<int>();
}

// The rect is dropped, so the paper getters still answer with an empty rect afterwards.
void OVNullPrintContextImp::SetPaperRect(const OVGenericRect<int>& /*rect*/) {}

bool OVNullPrintContextImp::IsPreviewOrFile()
{
    return false;
}
