#pragma once

#include "OVXMLSPEmbeddedRefNodeReader.h"

#include <cstdint>
#include <memory>

class OVQuireText;

// Reads "DualDialogue": its paragraphs split into the two columns at the
// second Character cue, the block's characters given the revision the
// element names (none without "RevisionID").
class OVXMLDualDialogueReader : public OVXMLSPEmbeddedRefNodeReader
{
public:
    OVXMLDualDialogueReader(OVXML* xml, OVSPText* host);
    ~OVXMLDualDialogueReader() override;

    // The left column up to the first Character paragraph after the first
    // paragraph, the right column from there; without one, everything in
    // the left column but an empty Scene Heading paragraph that ends it.
    void MakeEmbeddedRef(OVSPText& scratch) override;

protected:
    void ReadAttributes() override;
    void Apply() override;

private:
    std::int32_t mRevision = 0;
    // The paragraphs are walked once more into this text, which nothing
    // else uses.
    std::unique_ptr<OVQuireText> mWalkText;
};
