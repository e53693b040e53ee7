#include "OVXMLHeaderFooterNodeWriter.h"

#include "HeaderFields.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVQuireParagraph.h"
#include "OVXMLEmbeddedHeaderObjectNodeWriter.h"
#include "OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter.h"

OVXMLHeaderFooterNodeWriter::~OVXMLHeaderFooterNodeWriter() = default;

std::unique_ptr<OVXMLNodeWriter>
OVXMLHeaderFooterNodeWriter::CreateObjectWriter(const OVQuireParagraph& styleRun)
{
    // Only a header field's data block holds a label; read as one, another
    // object's would give a name no reader knows, and the object would be
    // lost instead of kept as its text.
    const OVEmbeddedRef ref = styleRun.GetEmbed();
    if (ref.GetType() != OVEmbeddedRef::kHeaderField || !ref.GetHandle())
        return OVXMLTextParagraphNodeWriter::CreateObjectWriter(styleRun);
    const OVEmbeddedHeaderObject field(ref.GetHandle());
    if (field.GetText() == GetHeaderFieldLabel(kHeaderFieldCollatedRevisions))
        return std::make_unique<OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter>(&GetXML());
    return std::make_unique<OVXMLEmbeddedHeaderObjectNodeWriter>(&GetXML(), field);
}
