#pragma once

#include "OVGenericDimension.h"
#include "OVGenericRect.h"
#include "OVStreamObject.h"
#include "QuireMemoryRef.h"

#include <cstdint>

class OVGraphics;
struct quire_embed_record;

// An object embedded in a text as one engine item of the program's own
// engine type (12): its type and values live streamed in the item's data
// block and are read back into a temporary object whenever the engine needs
// the item.
class OVEmbeddedRef : public OVStreamObject
{
public:
    // Types of the program's embedded objects.
    static constexpr std::int32_t kScriptNoteAnchor = 1;
    static constexpr std::int32_t kHeaderField = 2;
    static constexpr std::int32_t kDualDialogue = 3;
    static constexpr std::int32_t kOmittedScene = 4;
    static constexpr std::int32_t kSceneSummary = 7;
    static constexpr std::int32_t kBaselineAligned = 8;
    // The engine embed type of every program item.
    static constexpr std::int32_t kQuireEmbedType = 12;
    static constexpr std::int32_t kReservedBytes = 44;

    OVEmbeddedRef(std::int32_t type, std::int32_t value1, std::int32_t value2);
    // Reads the record's data block, if it has one.
    explicit OVEmbeddedRef(const quire_embed_record* record);
    // Keeps the item's handle and reads its data block, if any.
    explicit OVEmbeddedRef(quire_memory_ref handle);
    // The object of an item as far as its data reads: an item whose data
    // does not read (an older file's picture, kept as it came) is an object
    // of no type, which searches step over and writers leave out.
    static OVEmbeddedRef OfItem(quire_memory_ref handle);
    ~OVEmbeddedRef() override;

    OVEmbeddedRef(const OVEmbeddedRef&) = default;
    OVEmbeddedRef& operator=(const OVEmbeddedRef&) = default;

    // The type, value 1, and value 2 for types above 6.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    virtual OVGenericDimension<int> GetSize(OVGraphics& graphics);
    virtual void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect);
    // A fifth of the height.
    virtual std::int32_t GetDescent(OVGraphics& graphics);

    std::int32_t GetType() const { return mType; }
    std::int32_t GetValue1() const { return mValue1; }
    std::int32_t GetValue2() const { return mValue2; }
    quire_memory_ref GetHandle() const { return mHandle; }

    void ReadFromEmbedRecord(const quire_embed_record* record);
    void ReadFromHandle();
    // Streams the object into a new data block of the item, disposing of the
    // block it had.
    void SaveToHandle(OVStreamObject& object);
    static void WriteReserved(OVOStream& stream);

private:
    quire_memory_ref mHandle;
    std::int32_t mType;
    std::int32_t mValue1;
    std::int32_t mValue2;
};
