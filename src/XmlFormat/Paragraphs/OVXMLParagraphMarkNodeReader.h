#pragma once

#include "OVFontDesc.h"
#include "OVXMLNodeReader.h"

// Reads a "ParagraphMark": the format of the mark that closes the paragraph
// just read, which the factory hands to the next paragraph as it puts the
// mark in.
class OVXMLParagraphMarkNodeReader : public OVXMLNodeReader
{
public:
    OVXMLParagraphMarkNodeReader(OVXMLText* factory, OVXML* xml);
    ~OVXMLParagraphMarkNodeReader() override;

protected:
    void ReadContent() override {}
    void ReadAttributes() override;
    void Apply() override;

private:
    OVFontDesc mFormat;
};
