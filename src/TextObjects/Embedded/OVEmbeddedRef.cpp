/*
 * Streams an embedded object's type and values to and from the data block that an engine item's
 * record points at. Reading goes from the item's handle to its locked record and then to the
 * block; saving replaces the block. The base class draws nothing and has no size, so subclasses
 * give an object its looks.
 */
#include "OVEmbeddedRef.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "QuireEmbedRecord.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"

#include <exception>

OVEmbeddedRef::OVEmbeddedRef(std::int32_t type, std::int32_t value1, std::int32_t value2)
    : OVStreamObject(-1), mHandle(nullptr), mType(type), mValue1(value1), mValue2(value2)
{}

OVEmbeddedRef::OVEmbeddedRef(const quire_embed_record* record)
    : OVStreamObject(-1), mHandle(nullptr), mType(0), mValue1(0), mValue2(0)
{
    ReadFromEmbedRecord(record);
}

OVEmbeddedRef::OVEmbeddedRef(quire_memory_ref handle)
    : OVStreamObject(-1), mHandle(handle), mType(0), mValue1(0), mValue2(0)
{
    ReadFromHandle();
}

OVEmbeddedRef OVEmbeddedRef::OfItem(quire_memory_ref handle)
{
    // The reading constructor may throw on a bad block; the fallback has type 0 and also a null
    // handle, so the item cannot be reached through it.
    try {
        return OVEmbeddedRef(handle);
    } catch (const std::exception&) {
        return OVEmbeddedRef(0, 0, 0);
    }
}

OVEmbeddedRef::~OVEmbeddedRef() = default;

void OVEmbeddedRef::Read(OVIStream& stream)
{
    std::int32_t type = 0;
    stream.ReadLong(type);
    stream.ReadLong(mValue1);
    if (type > 6)
        stream.ReadLong(mValue2);
    // The type is stored last, so a read that throws leaves the former type in place.
    mType = type;
}

void OVEmbeddedRef::Write(OVOStream& stream)
{
    stream.WriteLong(mType);
    stream.WriteLong(mValue1);
    if (mType > 6)
        stream.WriteLong(mValue2);
}

OVGenericDimension<int> OVEmbeddedRef::GetSize(OVGraphics&)
{
    return {0, 0};
}

void OVEmbeddedRef::Draw(OVGraphics&, const OVGenericRect<int>&) {}

std::int32_t OVEmbeddedRef::GetDescent(OVGraphics& graphics)
{
    // GetSize is virtual, so a subclass's height counts here; integer division drops the rest, and
    // a height of 34 gives 6.
    return GetSize(graphics).mHeight / 5;
}

void OVEmbeddedRef::ReadFromEmbedRecord(const quire_embed_record* record)
{
    if (record && record->data)
        DeserializeFromEngineMemory(*this, reinterpret_cast<quire_memory_ref>(record->data));
}

void OVEmbeddedRef::ReadFromHandle()
{
    if (!mHandle)
        return;
    const auto* record = static_cast<const quire_embed_record*>(quire_lock_memory(mHandle));
    // The record must be unlocked on both paths, since deserializing can throw while it is locked.
    try {
        ReadFromEmbedRecord(record);
    } catch (...) {
        quire_unlock_memory(mHandle);
        throw;
    }
    quire_unlock_memory(mHandle);
}

void OVEmbeddedRef::SaveToHandle(OVStreamObject& object)
{
    // Serializing comes before the lock and the disposal, so a failure here leaves the item with
    // its old block. The object must hold an item's handle.
    quire_memory_ref block = SerializeToEngineMemory(object);
    auto* record = static_cast<quire_embed_record*>(quire_lock_memory(mHandle));
    if (record->data)
        quire_dispose_memory(reinterpret_cast<quire_memory_ref>(record->data));
    record->data = reinterpret_cast<std::intptr_t>(block);
    record->data_size = quire_get_memory_byte_size(block);
    quire_unlock_memory(mHandle);
}

void OVEmbeddedRef::WriteReserved(OVOStream& stream)
{
    const char zeros[kReservedBytes] = {};
    stream.WriteBytes(zeros, kReservedBytes);
}
