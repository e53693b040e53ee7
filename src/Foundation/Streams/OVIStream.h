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
class OVMemObject;
class OVOStream;
class OVProgressUpdater;
class OVStreamIMP;
class OVStreamObject;
class OVString;

// The plain binary reader over a byte store: big-endian integers,
// length-prefixed strings, no keys, and nested objects framed by a length.
// While an object is read its frame bounds every read: at the frame end the
// stream is no longer good and reads leave their targets unchanged, so fields
// that older data lacks keep their defaults. Stored lengths and counts are
// checked against the bytes left in the frame (or the store) before use; a
// value that does not fit throws OVException "Corrupted file" (code 0).
class OVIStream
{
public:
    // Over a caller's store, which the stream does not own.
    explicit OVIStream(OVStreamIMP* store);
    // Over a memory object, through a store of its own.
    explicit OVIStream(OVMemObject& memory);
    // Over a file stream opened for reading, through a store of its own.
    explicit OVIStream(OVFileStream& file);
    OVIStream(const OVIStream&) = delete;
    OVIStream& operator=(const OVIStream&) = delete;
    virtual ~OVIStream();

    virtual std::int32_t GetPosition() const;
    virtual void SetPosition(std::int32_t position);
    virtual bool IsAtEnd() const;
    virtual std::int32_t GetSize() const;
    // Position 0, no frame open.
    virtual void Rewind();
    virtual OVStreamIMP* GetIMP() const;

    virtual OVIStream& ReadInt8(std::int8_t& value);
    virtual OVIStream& ReadInt16(std::int16_t& value);
    virtual OVIStream& ReadInt(std::int32_t& value);
    virtual OVIStream& ReadLong(std::int32_t& value);
    // Any non-zero 16-bit value is true.
    virtual OVIStream& ReadBool(bool& value);
    virtual OVIStream& ReadFloat(float& value);
    // A negative length leaves the string unchanged; 0 empties it.
    virtual OVIStream& ReadStdString(std::string& value);
    // A length of 0 or less leaves the string unchanged.
    virtual OVIStream& ReadString(OVString& value);
    // Items are appended to what the vector holds. An item stored empty
    // reads as empty.
    virtual OVIStream& ReadStringVector(std::vector<OVString>& value);
    virtual OVIStream& ReadStdStringVector(std::vector<std::string>& value);
    virtual OVIStream& ReadPoint(OVGenericPoint<int>& value);
    // Stored as left, top, right, bottom.
    virtual OVIStream& ReadRect(OVGenericRect<int>& value);
    virtual OVIStream& ReadDimension(OVGenericDimension<int>& value);
    virtual OVIStream& ReadRange(OVGenericRange<int>& value);
    // Copies a length-prefixed block to the writer, without the length.
    virtual OVIStream& CopyBlockTo(OVOStream& writer);
    // A stored length of -1 is an absent object, which keeps its state.
    virtual OVIStream& ReadObject(OVStreamObject& object);
    virtual void ReadBytes(void* destination, std::int32_t length);
    // Binary streams store no keys: every key is present.
    virtual bool EnterElement(const std::string& key);
    virtual void LeaveElement();
    // False at the end of the store or of the open frame.
    virtual bool IsGood() const;
    // Throws "Corrupted file" when count items of at least minItemSize
    // bytes each cannot fit in what is left to read, so that no stored count
    // drives a loop or an allocation unchecked.
    virtual void CheckItemCount(std::int32_t count, std::int32_t minItemSize) const;

    // The end of the open frame, else the size of the store.
    std::int32_t GetReadLimit() const;

    // Shows a read progress display over the bytes still to read; while it
    // is on, every ReadBytes reports the position to it.
    void StartProgress();
    void StopProgress();
    bool IsProgressOn() const { return mProgressOn; }

protected:
    // Reads a 32-bit word only when the whole word is there; answers whether
    // it was.
    bool ReadWordIfPresent(std::int32_t& word);
    // Opens a frame of length bytes at the position and reads the object in
    // it, leaving the stream at the frame's end.
    void ReadFramedObject(OVStreamObject& object, std::int32_t length);

    std::int32_t mFrameEnd;

private:
    // length bytes of string data whose length was already read.
    void ReadStringBytes(std::string& value, std::int32_t length);

    // Made on first use.
    OVProgressUpdater& GetProgressUpdater();

    bool mOwnsStore;
    OVStreamIMP* mStore;
    bool mProgressOn;
    std::unique_ptr<OVProgressUpdater> mProgressUpdater;
};
