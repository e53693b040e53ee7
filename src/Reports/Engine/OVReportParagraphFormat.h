#pragma once

#include "OVReportElement.h"

// What a report applies before it writes a paragraph: one of the report
// elements, and how far the lines after the first hang in from its left
// indent (the first line stays where the element puts it).
struct OVReportParagraphFormat
{
    OVReportElement mElement;
    int mHangingIndent = 0;
};
