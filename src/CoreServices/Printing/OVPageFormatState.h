#pragma once

#include "OVStreamObject.h"

#include <cstdint>
#include <vector>

// A flattened page format that a document carries for printing: the
// platform's bytes, tagged with a kind. An empty state (kind 0) writes
// nothing at all.
class OVPageFormatState : public OVStreamObject
{
public:
    static constexpr std::int32_t kPageFormatKind = 42919;

    OVPageFormatState();
    ~OVPageFormatState() override;

    // Reads a state only when the kind, the reserved word and the byte count
    // are all as written; otherwise the state is left as it was. A byte count
    // that the data cannot hold throws OVException "Corrupted file".
    void Read(OVIStream& stream) override;
    // Writes only a state that holds data.
    void Write(OVOStream& stream) override;

    std::int32_t GetKind() const { return mKind; }
    std::int32_t GetByteCount() const { return mByteCount; }
    const std::vector<char>& GetData() const { return mData; }
    bool IsEmpty() const { return mKind != kPageFormatKind; }
    // Holds the bytes; no bytes empties the state.
    void SetData(const std::vector<char>& data);

private:
    std::int32_t mKind;
    std::int32_t mReserved;
    std::int32_t mByteCount;
    std::vector<char> mData;
};
