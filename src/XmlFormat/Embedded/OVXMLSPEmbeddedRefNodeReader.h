#pragma once

#include "OVXMLNodeReader.h"

#include <memory>

class OVEmbeddedRef;
class OVSPText;

// Reads an object embedded in a script paragraph from the element that
// holds its paragraphs: they are read into a scratch script with the host's
// elements, page area and notes, the object is built from that text and
// inserted at the end of the host text, in the paragraph being read.
// Without a "Paragraph" child nothing is inserted.
class OVXMLSPEmbeddedRefNodeReader : public OVXMLNodeReader
{
public:
    // The host text is borrowed. The factory may be null: the element's
    // children are then not walked again after the object is inserted.
    OVXMLSPEmbeddedRefNodeReader(OVXMLText* factory, OVXML* xml, OVSPText* host);
    ~OVXMLSPEmbeddedRefNodeReader() override;

    // Builds the object from the paragraphs read into the scratch text and
    // stores it as the result.
    virtual void MakeEmbeddedRef(OVSPText& scratch) = 0;

    // The object built; empty until built or when there is none.
    const std::shared_ptr<OVEmbeddedRef>& GetResult() const { return mResult; }

protected:
    void ReadContent() override;
    // These elements have no attributes.
    void ReadAttributes() override {}
    // Inserts the result at the end of the host text, without undo.
    void Apply() override;

    void SetResult(std::shared_ptr<OVEmbeddedRef> result) { mResult = std::move(result); }
    OVSPText* GetHostText() const { return mHostText; }

private:
    OVSPText* mHostText;
    std::shared_ptr<OVEmbeddedRef> mResult;
};
