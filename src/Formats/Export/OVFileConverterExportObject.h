#pragma once

#include "OVExportObject.h"

#include <cstdint>

// Writes a script in the converter format: the big-endian header with the
// format code, then one "FTXT" record a paragraph with its element's code.
// The text stays Mac OS Roman, as the format holds it.
class OVFileConverterExportObject : public OVExportObject
{
public:
    static constexpr std::int32_t kFormatCode = 0x4F434632; // "OCF2"

    OVFileConverterExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name);

    // The characters of the text and the header.
    int GetWorkCount() override;

    // The record code of an element type; 0 for General, Shot and the
    // elements the format does not know.
    static std::int32_t CodeOfElement(int elementType);

protected:
    // Position 0 writes the header; a position p after it stands for the
    // paragraph at offset p - 1.
    bool DoStep(int& position) override;
};
