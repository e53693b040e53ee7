#pragma once

#include "OVXMLSPEmbeddedRefNodeWriter.h"
#include "QuireMemoryRef.h"

#include <cstdint>

// Writes a dual-dialogue block as "DualDialogue": the revision of the
// block's own characters ("RevisionID", left out when none), the left
// column's paragraphs, then the right column's.
class OVXMLDualDialogueWriter : public OVXMLSPEmbeddedRefNodeWriter
{
public:
    // The block read from the engine item of the style run.
    OVXMLDualDialogueWriter(OVXML* xml, quire_memory_ref item, OVSPText* host,
                            std::int32_t revision = 0);
    ~OVXMLDualDialogueWriter() override;

    // An empty right column writes nothing: written as a paragraph it would
    // be read back into the left column.
    void Write() override;

private:
    std::int32_t mRevision;
};
