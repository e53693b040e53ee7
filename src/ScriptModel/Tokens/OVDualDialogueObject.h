#pragma once

#include "OVStreamObject.h"

// Where a dual-dialogue block stood while the script's blocks are expanded
// into ordinary paragraphs: the offset of its embedded object in the script
// text. Kept with the script's data, so a script saved in that state still
// knows where to build its blocks again.
class OVDualDialogueObject : public OVStreamObject
{
public:
    OVDualDialogueObject();
    ~OVDualDialogueObject() override;

    // The offset as one int32.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    int GetPosition() const { return mPosition; }
    void SetPosition(const int& offset) { mPosition = offset; }
    // What expanding the block added to the text, known only in memory:
    // while the block stays expanded, the blocks after it stand that much
    // further on. 0 for a position read from a stream.
    int GetAddedLength() const { return mAddedLength; }
    void SetAddedLength(int length) { mAddedLength = length; }

private:
    int mPosition;
    int mAddedLength;
};
