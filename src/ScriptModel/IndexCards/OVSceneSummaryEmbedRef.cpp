#include "OVSceneSummaryEmbedRef.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVSceneSummaryEmbedRef::OVSceneSummaryEmbedRef(const std::string& summary)
    : OVEmbeddedRef(kSceneSummary, 0, 0), mSummary(summary)
{}

// The base constructors read only the base fields (the object is not yet
// this class while they run), so the data is read once more, whole.
OVSceneSummaryEmbedRef::OVSceneSummaryEmbedRef(const quire_embed_record* record)
    : OVEmbeddedRef(record)
{
    ReadFromEmbedRecord(record);
}

OVSceneSummaryEmbedRef::OVSceneSummaryEmbedRef(quire_memory_ref handle) : OVEmbeddedRef(handle)
{
    ReadFromHandle();
}

OVSceneSummaryEmbedRef::~OVSceneSummaryEmbedRef() = default;

void OVSceneSummaryEmbedRef::Read(OVIStream& stream)
{
    OVEmbeddedRef::Read(stream);
    stream.ReadStdString(mSummary);
}

void OVSceneSummaryEmbedRef::Write(OVOStream& stream)
{
    OVEmbeddedRef::Write(stream);
    stream.WriteStdString(mSummary);
    WriteReserved(stream);
}

OVGenericDimension<int> OVSceneSummaryEmbedRef::GetSize(OVGraphics&)
{
    return {0, 0};
}

void OVSceneSummaryEmbedRef::Draw(OVGraphics&, const OVGenericRect<int>&) {}
