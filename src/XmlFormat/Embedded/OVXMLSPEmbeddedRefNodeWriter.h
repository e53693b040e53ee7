#pragma once

#include "OVXMLNodeWriter.h"

#include <memory>
#include <string>

class OVEmbeddedRef;
class OVQuireText;
class OVSPText;

// Writes an object embedded in a script paragraph that carries paragraphs
// of its own: the element under the paragraph's element, the object's
// texts inside it as script "Paragraph" elements.
class OVXMLSPEmbeddedRefNodeWriter : public OVXMLNodeWriter
{
public:
    // The host text is borrowed; the writer owns the object.
    OVXMLSPEmbeddedRefNodeWriter(OVXML* xml, const std::string& name, OVSPText* host,
                                 std::shared_ptr<OVEmbeddedRef> object);
    ~OVXMLSPEmbeddedRefNodeWriter() override;

protected:
    // The text's paragraphs under the element, through a scratch script
    // with the host's elements, page area and notes. An empty text is one
    // empty Scene Heading paragraph.
    void WriteText(const OVQuireText& text);

    OVSPText* GetHostText() const { return mHostText; }
    OVEmbeddedRef* GetEmbeddedRef() const { return mEmbeddedRef; }

private:
    OVSPText* mHostText;
    OVEmbeddedRef* mEmbeddedRef;
    std::shared_ptr<OVEmbeddedRef> mOwnedRef;
};
