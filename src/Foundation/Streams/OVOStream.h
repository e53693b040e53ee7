#pragma once

#include "OVGenericDimension.h"
#include "OVGenericPoint.h"
#include "OVGenericRange.h"
#include "OVGenericRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OVFileStream;
class OVIStream;
class OVMemObject;
class OVProgressUpdater;
class OVStreamIMP;
class OVStreamObject;
class OVString;

// The plain binary writer over a byte store: integers big-endian, a bool as a
// 16-bit 0 or 1, a float as its IEEE bytes in little-endian order, strings
// as a 32-bit length and the bytes, and each nested object behind a 32-bit
// length that is patched once the object is written. Keys are not stored.
class OVOStream
{
public:
    // Over a caller's store, which the stream does not own. The store is
    // emptied at once.
    explicit OVOStream(OVStreamIMP* store);
    // Over a memory object, through a store of its own; the memory object is
    // emptied at once.
    explicit OVOStream(OVMemObject& memory);
    // Over a file stream opened for writing, through a store of its own; the
    // file is emptied at once. Progress starts on.
    explicit OVOStream(OVFileStream& file);
    OVOStream(const OVOStream&) = delete;
    OVOStream& operator=(const OVOStream&) = delete;
    virtual ~OVOStream();

    virtual void SetPosition(std::int32_t position);
    virtual std::int32_t GetPosition() const;
    virtual bool IsAtEnd() const;
    virtual std::int32_t GetSize() const;
    // Empties the store.
    virtual void Rewind();
    virtual void RewindAlternate();
    virtual OVStreamIMP* GetIMP() const;

    virtual OVOStream& WriteInt8(std::int8_t value);
    virtual OVOStream& WriteInt16(std::int16_t value);
    virtual OVOStream& WriteInt(std::int32_t value);
    virtual OVOStream& WriteLong(std::int32_t value);
    virtual OVOStream& WriteBool(bool value);
    virtual OVOStream& WriteUnsigned(std::uint32_t value);
    virtual OVOStream& WriteFloat(float value);
    virtual OVOStream& WriteStdString(const std::string& value);
    virtual OVOStream& WriteString(const OVString& value);
    virtual OVOStream& WriteCString(const char* value);
    virtual OVOStream& WriteStdStringVector(const std::vector<std::string>& value);
    virtual OVOStream& WriteStringVector(const std::vector<OVString>& value);
    virtual OVOStream& WritePoint(const OVGenericPoint<int>& value);
    // Stored as left, top, right, bottom.
    virtual OVOStream& WriteRect(const OVGenericRect<int>& value);
    virtual OVOStream& WriteDimension(const OVGenericDimension<int>& value);
    virtual OVOStream& WriteRange(const OVGenericRange<int>& value);
    // The reader's size as a length, then that many bytes from its position;
    // pass a reader that stands at its start.
    virtual OVOStream& CopyBlockFrom(OVIStream& reader);
    virtual OVOStream& WriteObject(OVStreamObject& object);
    virtual void WriteBytes(const void* source, std::int32_t length);
    virtual void BeginElement(const std::string& key);
    virtual void EndElement();

    // Shows a write progress display over the total; while progress is on,
    // every WriteBytes reports the position to it.
    void StartProgress(std::int32_t total);
    void StopProgress();
    bool IsProgressOn() const { return mProgressOn; }

private:
    // Made on first use.
    OVProgressUpdater& GetProgressUpdater();

    bool mOwnsStore;
    OVStreamIMP* mStore;
    bool mProgressOn;
    std::unique_ptr<OVProgressUpdater> mProgressUpdater;
};
