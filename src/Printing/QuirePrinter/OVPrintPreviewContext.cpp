/*
 * Answers a page drawer's questions from a graphics and a paper rectangle held by value. The begin
 * and end calls do nothing, and both paper getters give the same rectangle.
 */
#include "OVPrintPreviewContext.h"

OVPrintPreviewContext::OVPrintPreviewContext(const OVGraphics& graphics,
                                             const OVGenericRect<int>& paper)
    : mGraphics(graphics), mPaper(paper)
{}

OVPrintPreviewContext::~OVPrintPreviewContext() = default;

bool OVPrintPreviewContext::BeginDocument(const std::string&)
{
    return true;
}

bool OVPrintPreviewContext::EndDocument()
{
    return true;
}

void OVPrintPreviewContext::BeginPage() {}

void OVPrintPreviewContext::EndPage() {}

OVGraphics OVPrintPreviewContext::GetGraphics()
{
    return mGraphics;
}

OVGenericRect<int> OVPrintPreviewContext::GetPaperSize()
{
    return GetPaperRectangle();
}

OVGenericRect<int> OVPrintPreviewContext::GetPaperRectangle()
{
    return mPaper;
}

OVGenericPoint<int> OVPrintPreviewContext::GetPageOrigin()
{
    return mGraphics.GetOrigin();
}

// Ignored: the paper stays the one given to the constructor.
void OVPrintPreviewContext::SetPaperRect(const OVGenericRect<int>&) {}

// OVQuirePrinter::DrawBackground asks this before it takes a script page's own colour.
bool OVPrintPreviewContext::IsPreviewOrFile()
{
    return false;
}
