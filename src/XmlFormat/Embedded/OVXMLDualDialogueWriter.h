#pragma once

#include "OVXMLSPEmbeddedRefNodeWriter.h"
#include "QuireMemoryRef.h"

// Writes a dual-dialogue block as "DualDialogue": the left column's
// paragraphs, then the right column's.
class OVXMLDualDialogueWriter : public OVXMLSPEmbeddedRefNodeWriter
{
public:
    // The block read from the engine item of the style run.
    OVXMLDualDialogueWriter(OVXML* xml, quire_memory_ref item, OVSPText* host);
    ~OVXMLDualDialogueWriter() override;

    // An empty right column writes nothing: written as a paragraph it would
    // be read back into the left column.
    void Write() override;
};
