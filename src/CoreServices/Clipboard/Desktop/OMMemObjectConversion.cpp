/*
 * Copies bytes in both directions, so neither result depends on its source afterwards.
 */
#include "OMMemObjectConversion.h"

#include "OVMemObject.h"

#include <limits>

namespace {

constexpr std::int32_t kConvertedMemoryGrowthStep = 256;

} // namespace

std::unique_ptr<OVMemObject> MemObjectFromByteArray(const QByteArray& bytes)
{
    auto memory =
        std::make_unique<OVMemObject>(kConvertedMemoryGrowthStep, kConvertedMemoryGrowthStep);
    // A memory object holds at most int32 bytes.
    const qsizetype length =
        std::min<qsizetype>(bytes.size(), std::numeric_limits<std::int32_t>::max());
    memory->Write(bytes.constData(), static_cast<std::int32_t>(length));
    // Rewound so that a reader starts at the first byte, not where the writing ended.
    memory->SetPosition(0);
    return memory;
}

QByteArray ByteArrayFromMemObject(const OVMemObject& memory)
{
    // This QByteArray constructor makes a deep copy, so the object may change or go afterwards.
    return QByteArray(memory.GetData(), memory.GetLength());
}
