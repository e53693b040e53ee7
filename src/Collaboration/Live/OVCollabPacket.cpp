/*
 * Builds packets and lays them out as wire bytes. The answer for no complete packet is itself a
 * packet, told apart by its name alone.
 */
#include "OVCollabPacket.h"

#include "OVCollabControllerFactory.h"
#include "OVMemObject.h"

namespace {

void AppendWord(std::string& bytes, std::uint32_t value)
{
    const std::uint32_t wire = OVCollabControllerFactory::HostToNetwork32(value);
    bytes.append(reinterpret_cast<const char*>(&wire), sizeof wire);
}

} // namespace

OVCollabPacket::OVCollabPacket(const std::string& name, const std::string& data, std::int32_t kind)
    : mNameLength(static_cast<std::uint32_t>(name.size())), mName(name), mKind(kind),
      mDataLength(static_cast<std::uint32_t>(data.size())), mData(data)
{}

OVCollabPacket::OVCollabPacket(const std::string& name, const OVMemObject& data, std::int32_t kind)
    : OVCollabPacket(name, std::string(data.GetData(), static_cast<std::size_t>(data.GetLength())),
                     kind)
{}

std::string OVCollabPacket::Serialize() const
{
    std::string bytes;
    // The 12 bytes are the three 32-bit words: "chat" carrying "A: hi" takes 12 + 4 + 5 = 21.
    bytes.reserve(12 + mName.size() + mData.size());
    AppendWord(bytes, mNameLength);
    // Code that changes mName must set mNameLength with it, and likewise for the data: append
    // stops at the string's end, so a larger length would announce bytes that do not follow.
    bytes.append(mName, 0, mNameLength);
    AppendWord(bytes, static_cast<std::uint32_t>(mKind));
    AppendWord(bytes, mDataLength);
    bytes.append(mData, 0, mDataLength);
    return bytes;
}

OVCollabPacket OVCollabPacket::Invalid()
{
    return OVCollabPacket(kCollabInvalid, std::string(), kCollabKindEveryone);
}

bool OVCollabPacket::IsInvalid() const
{
    return mName == kCollabInvalid;
}
