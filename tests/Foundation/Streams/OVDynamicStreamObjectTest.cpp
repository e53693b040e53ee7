/*
 * Writes a small object behind its type name and checks that reading gives back a new object of
 * the same type. The reader takes the type name from the stream and finds a creator for it in a
 * global registry, which the fixture fills before a test and clears afterwards. Other tests cover
 * a missing key, an absent object and a type name without a creator.
 */
#include "OVDynamicStreamObject.h"
#include "OVAssert.h"
#include "OVDynamicStreamObjectCreator.h"
#include "OVDynamicStreamRegistry.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVODataStream.h"
#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Read and Write must name the same values in the same order, because the plain binary stream
// stores the values without their keys.
class NoteObject : public OVDynamicStreamObject
{
public:
    NoteObject() : OVDynamicStreamObject("Note") {}
    void Read(OVIStream& stream) override
    {
        ReadNamedValue(stream, "Text", mText);
        ReadNamedValue(stream, "Count", mCount);
    }
    void Write(OVOStream& stream) override
    {
        WriteNamedValue(stream, "Text", mText);
        WriteNamedValue(stream, "Count", mCount);
    }
    std::string mText;
    std::int32_t mCount = 0;
};

} // namespace

class DynamicStreamTestNoteCreator : public OVDynamicStreamObjectCreator
{
public:
    std::unique_ptr<OVDynamicStreamObject> Create() override
    {
        return std::make_unique<NoteObject>();
    }
};

class OVDynamicStreamObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterDynamicStreamObject("Note", &mCreator); }
    // The registry was given a pointer to a member of the fixture, so the entry has to go before
    // the fixture is destroyed.
    void TearDown() override { GetDynamicStreamRegistry().erase("Note"); }

    DynamicStreamTestNoteCreator mCreator;
};

TEST_F(OVDynamicStreamObjectTest, WrittenBehindItsTypeNameAndReadAsANewObject)
{
    NoteObject note;
    note.mText = "hi";
    note.mCount = 3;
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        WriteDynamicObject(writer, note, "Note");
        EXPECT_EQ(writer.mKeys,
                  (std::vector<std::string>{"DynamicObject_Note", "Type", "Text", "Count"}));
    }
    // The leading length 0x12 is 18 bytes: 4 + 4 for the type name, 4 + 2 for the text and 4 for
    // the count.
    EXPECT_EQ(BytesOf(memory), Hex("00000012 00000004 4E6F7465 00000002 6869 00000003"));

    OVIStream reader(memory);
    std::unique_ptr<OVDynamicStreamObject> read = ReadDynamicObject(reader, "Note");
    ASSERT_NE(read, nullptr);
    auto* readNote = dynamic_cast<NoteObject*>(read.get());
    ASSERT_NE(readNote, nullptr);
    EXPECT_EQ(readNote->GetTypeName(), "Note");
    EXPECT_EQ(readNote->mText, "hi");
    EXPECT_EQ(readNote->mCount, 3);
    EXPECT_TRUE(reader.IsAtEnd());
}

TEST_F(OVDynamicStreamObjectTest, RoundTripsInADataStream)
{
    NoteObject note;
    note.mText = "x";
    OVMemObject memory(0, 256);
    auto app = std::make_unique<OVTestApp>();
    {
        OVODataStream writer(memory);
        WriteDynamicObject(writer, note, "Note");
    }
    OVIDataStream reader(memory);
    auto read = ReadDynamicObject(reader, "Note");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<NoteObject&>(*read).mText, "x");
}

TEST_F(OVDynamicStreamObjectTest, MissingKeyOrObjectGivesNull)
{
    NoteObject note;
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        WriteDynamicObject(writer, note, "Note");
    }
    {
        KeyHidingIStream reader(memory, {"DynamicObject_Other"});
        EXPECT_EQ(ReadDynamicObject(reader, "Other"), nullptr);
        // A key that is not found consumes nothing, so the read of "Note" below still starts at
        // the length.
        EXPECT_EQ(reader.GetPosition(), 0);
        EXPECT_NE(ReadDynamicObject(reader, "Note"), nullptr);
    }
    OVMemObject absent(0, 256);
    // As a signed length this is -1, which stands for no object.
    Load(absent, Hex("FFFFFFFF"));
    OVIStream reader(absent);
    EXPECT_EQ(ReadDynamicObject(reader, "Note"), nullptr);
    EXPECT_EQ(ReadDynamicObject(reader, "Note"), nullptr); // at the end
}

TEST_F(OVDynamicStreamObjectTest, UnregisteredTypeIsAnInternalError)
{
    NoteObject note;
    // The key stays "Note" while the stored type name becomes "Unknown"; the creator is looked up
    // by the stored name, not by the key.
    note.SetTypeName("Unknown");
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        WriteDynamicObject(writer, note, "Note");
    }
    OVIStream reader(memory);
    EXPECT_THROW(ReadDynamicObject(reader, "Note"), OVAssert);

    // A registered name can be replaced.
    DynamicStreamTestNoteCreator other;
    RegisterDynamicStreamObject("Unknown", &other);
    // The lookup happens on reading, so the same bytes become readable once the name has a
    // creator.
    reader.Rewind();
    EXPECT_NE(ReadDynamicObject(reader, "Note"), nullptr);
    // TearDown erases just "Note", and this entry points to a local creator.
    GetDynamicStreamRegistry().erase("Unknown");
}
