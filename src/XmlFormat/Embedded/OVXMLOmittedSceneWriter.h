#pragma once

#include "OVXMLSPEmbeddedRefNodeWriter.h"
#include "QuireMemoryRef.h"

// Writes an omitted scene as "OmittedScene": the scene's paragraphs without
// the mark that always ends its text.
class OVXMLOmittedSceneWriter : public OVXMLSPEmbeddedRefNodeWriter
{
public:
    // The scene read from the engine item of the style run.
    OVXMLOmittedSceneWriter(OVXML* xml, quire_memory_ref item, OVSPText* host);
    ~OVXMLOmittedSceneWriter() override;

    void Write() override;
};
