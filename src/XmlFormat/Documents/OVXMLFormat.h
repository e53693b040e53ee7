#pragma once

#include "OVSaveAsFormatImp.h"

// The program's own XML format among the Save As formats: files ending in
// "ovx".
class OVXMLFormat : public OVSaveAsFormatImp
{
public:
    OVXMLFormat() = default;
    ~OVXMLFormat() override;

    std::string GetExtension() const override;
    // The numbered text 61590.
    std::string GetDescription() const override;
    // Writes the text document (or script) into the file, created when
    // missing. Unless a copy was asked for, the file becomes the document's
    // own and its name the document's title.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;
};
