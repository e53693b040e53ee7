#pragma once

#include "OVStreamObject.h"

#include <cstdint>

// A place where text was deleted in revision mode: the offset where the
// deleted characters started and the revision set that was active.
class OVDeletionRun : public OVStreamObject
{
public:
    OVDeletionRun();
    OVDeletionRun(std::int32_t offset, std::int32_t revisionID);
    OVDeletionRun(const OVDeletionRun&) = default;
    OVDeletionRun& operator=(const OVDeletionRun&) = default;
    ~OVDeletionRun() override;

    // The offset ("Offset"), then the revision id ("RevisionID").
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::int32_t GetOffset() const { return mOffset; }
    void SetOffset(std::int32_t offset) { mOffset = offset; }
    std::int32_t GetRevisionID() const { return mRevisionID; }
    void SetRevisionID(std::int32_t id) { mRevisionID = id; }

    // Runs sort by offset alone.
    bool operator<(const OVDeletionRun& other) const { return mOffset < other.mOffset; }
    // The same place in the same set.
    bool IsSameRun(const OVDeletionRun& other) const
    {
        return mOffset == other.mOffset && mRevisionID == other.mRevisionID;
    }

private:
    std::int32_t mOffset;
    std::int32_t mRevisionID;
};
