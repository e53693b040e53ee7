#pragma once

#include "OVPageRevisionIndexer.h"

// The revision display's answer to which set a page shows
// (GetPageRevisionIndex), which the script model, standing below it, asks
// for page colours, headers and printing.
class OVScriptPageRevisionIndexer : public OVPageRevisionIndexer
{
public:
    std::int32_t GetPageRevisionIndex(OVSPText& text, std::int32_t page) override;
};
