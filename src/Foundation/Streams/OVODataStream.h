#pragma once

#include "OVOStream.h"

// The writer of saved documents: the signature word, the head of the chain
// of tagged objects, then the values. Every nested object is a record of a
// link word, a tag word, a length and the body; the links chain the records
// of tagged objects, at any depth, in the order they begin.
class OVODataStream : public OVOStream
{
public:
    // Empties the memory object and writes the signature and head link.
    explicit OVODataStream(OVMemObject& memory);
    // Empties the file and writes the signature and head link.
    explicit OVODataStream(OVFileStream& file);
    ~OVODataStream() override;

    void Rewind() override;
    // Starts over as a secure document.
    void RewindAlternate() override;
    OVOStream& WriteObject(OVStreamObject& object) override;

private:
    void StartStream(std::uint32_t signature);

    // Where the next tagged record's offset is to be written.
    std::int32_t mLastLinkPosition;
};
