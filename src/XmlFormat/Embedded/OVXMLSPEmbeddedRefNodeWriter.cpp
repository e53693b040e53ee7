/*
 * Writes an embedded object's text by putting it into a scratch script made from the host, then
 * letting that script's factory write the paragraphs under the element the base constructor has
 * opened.
 */
#include "OVXMLSPEmbeddedRefNodeWriter.h"

#include "OVEmbeddedRef.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVSPText.h"
#include "OVTextLocker.h"
#include "OVXMLScratchScript.h"
#include "OVXMLText.h"

#include <utility>

// The raw pointer is taken before the move empties the argument, which holds because mEmbeddedRef
// is declared ahead of mOwnedRef.
OVXMLSPEmbeddedRefNodeWriter::OVXMLSPEmbeddedRefNodeWriter(OVXML* xml, const std::string& name,
                                                           OVSPText* host,
                                                           std::shared_ptr<OVEmbeddedRef> object)
    : OVXMLNodeWriter(xml, name), mHostText(host), mEmbeddedRef(object.get()),
      mOwnedRef(std::move(object))
{}

OVXMLSPEmbeddedRefNodeWriter::~OVXMLSPEmbeddedRefNodeWriter() = default;

void OVXMLSPEmbeddedRefNodeWriter::WriteText(const OVQuireText& text)
{
    const OVXMLScratchScript scratch(*mHostText);
    OVSPText& scratchText = scratch.GetText();
    {
        OVTextLocker locker(&scratchText, false);
        if (text.GetTextLength() > 0)
            scratchText.InsertQuireText(&text, kSelectionRangeSpec);
        else
            OVXMLScratchScript::ApplySceneHeading(scratchText, 0);
    }
    scratch.CreateFactory(&GetXML())->WriteParagraphs();
}
