#pragma once

#include "OVXMLTextParagraphNodeWriter.h"

// Writes a "Paragraph" of a header or footer: as a text's paragraph, but a
// field stands as a "DynamicLabel" among the runs instead of its label's
// characters.
class OVXMLHeaderFooterNodeWriter : public OVXMLTextParagraphNodeWriter
{
public:
    using OVXMLTextParagraphNodeWriter::OVXMLTextParagraphNodeWriter;
    ~OVXMLHeaderFooterNodeWriter() override;

protected:
    // A field's "DynamicLabel"; any other object as its text.
    std::unique_ptr<OVXMLNodeWriter> CreateObjectWriter(const OVQuireParagraph& styleRun) override;
};
