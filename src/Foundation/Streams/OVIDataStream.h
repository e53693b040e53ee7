#pragma once

#include "OVIStream.h"

// The reader of saved documents written by OVODataStream. It stands after
// the signature and head link once made; construction does not check the
// signature, so a reader calls HasSignature or FindSignature first.
class OVIDataStream : public OVIStream
{
public:
    explicit OVIDataStream(OVMemObject& memory);
    // Over a file stream opened for reading.
    explicit OVIDataStream(OVFileStream& file);
    ~OVIDataStream() override;

    // Position 8: after the signature word and the head link, which is kept.
    void Rewind() override;
    // Skips the record's link and tag words, then reads the framed object.
    OVIStream& ReadObject(OVStreamObject& object) override;

    // Whether the stream begins with either signature; the stream is rewound
    // afterwards.
    virtual bool HasSignature();
    // Whether it begins with the secure signature.
    virtual bool HasAlternateSignature();
    // Looks for either signature at offset 0 and then, in stores of more
    // than 128 bytes, at offset 128 (files with a prefix ahead of the data).
    // When found the stream stands after the head link.
    virtual bool FindSignature();

    // Follows the chain of tagged records from the head link and reads the
    // first object whose tag matches; false when none does. A link that does
    // not point forward to a whole record header inside the store throws
    // "Corrupted file".
    bool ReadObjectWithID(OVStreamObject& object, std::int32_t tag);

private:
    bool IsSignature(std::int32_t word) const;
    // Reads the word at the position as a signature; when it is one, reads
    // the head link after it.
    bool ReadSignatureHere();

    std::int32_t mNextLink;
};
