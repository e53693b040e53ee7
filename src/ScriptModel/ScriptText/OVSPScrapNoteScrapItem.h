#pragma once

#include "OVNameObject.h"
#include "OVScriptNote.h"

#include <cstdint>

// A script note copied with the text it is anchored in: the note itself and
// where its anchor sat, relative to the start of the copy, with the range of
// its paragraph, so that a paste can anchor a new note in the same place.
class OVSPScrapNoteScrapItem : public OVNameObject
{
public:
    OVSPScrapNoteScrapItem();
    OVSPScrapNoteScrapItem(const OVScriptNote& note, std::int32_t relativeOffset,
                           std::int32_t runStart, std::int32_t runEnd);
    ~OVSPScrapNoteScrapItem() override;

    OVSPScrapNoteScrapItem(const OVSPScrapNoteScrapItem&) = default;
    OVSPScrapNoteScrapItem& operator=(const OVSPScrapNoteScrapItem&) = default;

    // "Note" as a framed object, then "RelativeOffset", "RunStart", "RunEnd".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const OVScriptNote& GetNote() const { return mNote; }
    std::int32_t GetRelativeOffset() const { return mRelativeOffset; }
    std::int32_t GetRunStart() const { return mRunStart; }
    std::int32_t GetRunEnd() const { return mRunEnd; }

private:
    OVScriptNote mNote;
    std::int32_t mRelativeOffset;
    std::int32_t mRunStart;
    std::int32_t mRunEnd;
};
