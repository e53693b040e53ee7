#pragma once

#include "OVEmbeddedRef.h"

#include <string>

// One scene's summary carried inside the script text while the text travels
// in the engine's keyed data: placed at the end of the scene heading when
// the script is saved and taken out again after it is read. It takes no room
// and draws nothing.
class OVSceneSummaryEmbedRef : public OVEmbeddedRef
{
public:
    // Type 7, values 0 and 0, no engine item yet.
    explicit OVSceneSummaryEmbedRef(const std::string& summary);
    // From an engine item's record, reading its data block when it has one.
    explicit OVSceneSummaryEmbedRef(const quire_embed_record* record);
    // Keeps the engine item's handle and reads its data block when present.
    explicit OVSceneSummaryEmbedRef(quire_memory_ref handle);
    ~OVSceneSummaryEmbedRef() override;

    OVSceneSummaryEmbedRef(const OVSceneSummaryEmbedRef&) = default;
    OVSceneSummaryEmbedRef& operator=(const OVSceneSummaryEmbedRef&) = default;

    // The base fields, the summary, then the reserved bytes; reading leaves
    // the reserved bytes to the object's frame.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    OVGenericDimension<int> GetSize(OVGraphics& graphics) override;
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) override;

    std::string GetSummary() const { return mSummary; }
    void SetSummary(const std::string& summary) { mSummary = summary; }

private:
    std::string mSummary;
};
