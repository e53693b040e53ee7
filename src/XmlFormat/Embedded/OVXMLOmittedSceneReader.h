#pragma once

#include "OVXMLSPEmbeddedRefNodeReader.h"

#include <memory>

class OVEmbeddedOmittedScene;

// Reads "OmittedScene": its paragraphs, closed by a mark, become the text
// of a new omitted scene; paragraphs without characters give one empty
// Scene Heading paragraph.
class OVXMLOmittedSceneReader : public OVXMLSPEmbeddedRefNodeReader
{
public:
    OVXMLOmittedSceneReader(OVXML* xml, OVSPText* host);
    ~OVXMLOmittedSceneReader() override;

    void MakeEmbeddedRef(OVSPText& scratch) override;

private:
    // Held apart from the result, which is emptied when there is nothing to
    // insert: the factory reads into this scene's text.
    std::shared_ptr<OVEmbeddedOmittedScene> mScene;
};
