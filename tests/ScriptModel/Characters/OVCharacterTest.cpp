/*
 * Checks that characters, actors and lists of them survive being written to a stream and read
 * back, and that visiting a list reaches its elements in order. The binary tests share one path:
 * build values, write them through a stream over an OVMemObject, often compare the raw bytes with
 * hand-written hex, then move the position to 0 and read. The writer sits in an inner block so
 * that it is gone before the memory is read. Objects must be read in the order they were written,
 * because the binary form holds no keys.
 */
#include "OVCharacter.h"
#include "OVActor.h"
#include "OVElement.h"
#include "OVIDataStream.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVStreamObjectVector.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"
#include "VisitVector.h"

#include "OVTestApp.h"
#include "StreamTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OVCharacter Character(const std::string& name, const std::string& actor)
{
    OVCharacter character(name);
    character.SetActor(actor);
    return character;
}

// Joins both fields so that one comparison covers names, actors, order and count: JOHN played by
// Alex gives "JOHN/Alex", a character without an actor gives "MARY/".
std::vector<std::string> NamesOf(const std::vector<OVCharacter>& characters)
{
    std::vector<std::string> names;
    for (const OVCharacter& character : characters)
        names.push_back(character.GetName() + "/" + character.GetActor());
    return names;
}

TEST(OVCharacterTest, ConstructorsAndTheStoredForm)
{
    // The object ID is copied along with the name. A default character has ID -1, so 12 can only
    // have come from the name object.
    OVNameObject name("Mary");
    name.SetObjectID(12);
    const OVCharacter fromName(name);
    EXPECT_EQ(fromName.GetObjectID(), 12);
    EXPECT_EQ(fromName.GetName(), "Mary");
    EXPECT_EQ(fromName.GetActor(), "");
    const OVCharacter blank;
    EXPECT_EQ(blank.GetObjectID(), -1);
    EXPECT_EQ(blank.GetName(), "");

    // The bare name, then the actor.
    OVCharacter john = Character("JOHN", "Alex");
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        john.Write(writer);
    }
    // Each string is a four-byte length, high byte first, followed by its bytes without a
    // terminator: 00000004 then 4A4F484E is JOHN. No frame length stands in front of a character
    // written on its own, unlike the list elements further down.
    EXPECT_EQ(BytesOf(memory), Hex("00000004 4A4F484E 00000004 416C6578"));
    OVCharacter read = Character("x", "y");
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "JOHN");
    EXPECT_EQ(read.GetActor(), "Alex");
}

TEST(OVCharacterTest, AnEmptyActorAndHighCharactersComeBackAsWritten)
{
    // The two bytes above 7F must return unchanged, so no text conversion may happen on the way.
    // The space after \x8E also ends that escape; without it the C would be read as a further hex
    // digit.
    OVCharacter zoe = Character("Zo\x8E Caf\xE9", "");
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        zoe.Write(writer);
    }
    // Sam must disappear: an empty actor has to overwrite the old value, not be skipped.
    OVCharacter read = Character("old", "Sam");
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "Zo\x8E Caf\xE9");
    EXPECT_EQ(read.GetActor(), "");
}

TEST(OVActorTest, TheNameThenTheFramedVoice)
{
    const OVActor plain("Narrator");
    EXPECT_EQ(plain.GetVoiceSpec().GetRate(), 2);
    EXPECT_EQ(plain.GetVoiceSpec().GetPitch(), 2);
    EXPECT_EQ(plain.GetVoiceSpec().GetGender(), 0);
    EXPECT_EQ(plain.GetVoiceSpec().GetAge(), 2);
    EXPECT_EQ(plain.GetVoiceSpec().GetMacVoice(), "");

    // The constructor takes the Mac voice before the Windows voice, while the stream stores them
    // the other way round. The frame length 00000020 is 32 bytes: 4 + 5 for MSSam, 4 + 3 for vo1
    // and four levels of 4 bytes; the last, 00000024, is the age 36.
    OVActor alex("Alex", OVVoiceSpec("vo1", "MSSam", 3, 1, 1, 36));
    OVMemObject memory(0, 128);
    {
        OVOStream writer(memory);
        alex.Write(writer);
    }
    // Name; then the voice's frame: Windows voice, Mac voice, four levels.
    EXPECT_EQ(BytesOf(memory), Hex("00000004 416C6578 00000020"
                                   "00000005 4D5353616D 00000003 766F31"
                                   "00000003 00000001 00000001 00000024"));
    OVActor read;
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "Alex");
    const OVVoiceSpec voice = read.GetVoiceSpec();
    EXPECT_EQ(voice.GetMacVoice(), "vo1");
    EXPECT_EQ(voice.GetWindowsVoice(), "MSSam");
    EXPECT_EQ(voice.GetRate(), 3);
    EXPECT_EQ(voice.GetPitch(), 1);
    EXPECT_EQ(voice.GetGender(), 1);
    EXPECT_EQ(voice.GetAge(), 36);
}

TEST(OVStreamObjectVectorOfCharactersTest, CountThenNumberedKeysAndReadingReplaces)
{
    // The three entries give three different frame lengths: 16 bytes for JOHN and Alex (4 + 4 + 4
    // + 4), 12 for MARY without an actor (4 + 4 + 4) and 14 for BOB and Sam (4 + 3 + 4 + 3).
    std::vector<OVCharacter> characters = {Character("JOHN", "Alex"), Character("MARY", ""),
                                           Character("BOB", "Sam")};
    OVMemObject memory(0, 256);
    {
        // The keys are recorded on the side and do not appear in the bytes compared below.
        // Numbering starts at Object_1, not 0.
        KeyRecordingOStream writer(memory);
        OVStreamObjectVector<OVCharacter>(&characters).Write(writer);
        EXPECT_EQ(writer.mKeys,
                  (std::vector<std::string>{"VectorSize", "Object_1", "Object_2", "Object_3"}));
    }
    EXPECT_EQ(BytesOf(memory), Hex("00000003"
                                   "00000010 00000004 4A4F484E 00000004 416C6578"
                                   "0000000C 00000004 4D415259 00000000"
                                   "0000000E 00000003 424F42 00000003 53616D"));

    // Five old entries against three stored ones: the list has to shrink, not only have its first
    // three overwritten.
    std::vector<OVCharacter> target = {Character("A", "1"), Character("B", "2"),
                                       Character("C", "3"), Character("D", "4"),
                                       Character("E", "5")};
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVStreamObjectVector<OVCharacter>(&target).Read(reader);
    EXPECT_EQ(NamesOf(target), (std::vector<std::string>{"JOHN/Alex", "MARY/", "BOB/Sam"}));
}

TEST(OVStreamObjectVectorOfCharactersTest, AnEmptyListWritesOnlyTheCount)
{
    std::vector<OVCharacter> none;
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        OVStreamObjectVector<OVCharacter>(&none).Write(writer);
    }
    EXPECT_EQ(BytesOf(memory), Hex("00000000"));
    std::vector<OVCharacter> target = {Character("A", "1")};
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVStreamObjectVector<OVCharacter>(&target).Read(reader);
    EXPECT_TRUE(target.empty());
}

TEST(OVStreamObjectVectorOfCharactersTest, ElementsAndActorsRoundTripInADataStream)
{
    // A data stream takes its signature from the application.
    OVTestApp app;
    OVElement montage;
    montage.SetName("Montage");
    montage.SetPaginateAs("Action");
    OVElement dialogue;
    dialogue.SetName("Dialogue");
    std::vector<OVElement> elements = {montage, dialogue};
    // This constructor form takes one voice name and four levels; the last is the age, checked as
    // 4 below.
    std::vector<OVActor> actors = {OVActor("Alex"), OVActor("Sam", OVVoiceSpec("v", 1, 3, 1, 4))};
    OVMemObject memory(0, 1024);
    {
        OVODataStream writer(memory);
        OVStreamObjectVector<OVElement> elementList(&elements);
        OVStreamObjectVector<OVActor> actorList(&actors);
        writer.WriteObject(elementList);
        writer.WriteObject(actorList);
    }
    std::vector<OVElement> readElements = {OVElement()};
    std::vector<OVActor> readActors;
    memory.SetPosition(0);
    OVIDataStream reader(memory);
    // The signature has to be found before an object is read. ASSERT ends the test here, since the
    // reads that follow would mean nothing without it.
    ASSERT_TRUE(reader.FindSignature());
    OVStreamObjectVector<OVElement> elementList(&readElements);
    OVStreamObjectVector<OVActor> actorList(&readActors);
    reader.ReadObject(elementList);
    reader.ReadObject(actorList);
    ASSERT_EQ(readElements.size(), 2u);
    EXPECT_EQ(readElements[0], montage);
    EXPECT_EQ(readElements[0].GetTypeCode(), OVElement::kUserDefinedType);
    EXPECT_EQ(readElements[0].GetPaginateAsTypeCode(), OVElement::kActionType);
    EXPECT_EQ(readElements[1].GetTypeCode(), OVElement::kDialogueType);
    ASSERT_EQ(readActors.size(), 2u);
    EXPECT_EQ(readActors[1].GetName(), "Sam");
    EXPECT_EQ(readActors[1].GetVoiceSpec().GetAge(), 4);
}

TEST(OVStreamObjectVectorOfCharactersTest, AbsurdCountsAreStreamErrors)
{
    // Neither a negative count nor one the bytes left cannot hold may drive
    // the loop: both are refused as damaged data.
    for (const char* count : {"FFFFFFFF", "7FFFFFFF", "80000000", "00000003"}) {
        // As signed 32-bit numbers the counts are -1, 2147483647, -2147483648 and a plain 3. Only
        // 8 bytes follow the count, while three elements need at least 12 for their frame lengths
        // alone, so even 3 is refused.
        SCOPED_TRACE(count);
        OVMemObject memory(0, 64);
        Load(memory, Hex(std::string(count) + " 00000004 00000000"));
        std::vector<OVCharacter> characters = {Character("KEPT", "")};
        OVIStream reader(memory);
        ExpectCorrupted([&] { OVStreamObjectVector<OVCharacter>(&characters).Read(reader); });
    }
}

TEST(OVStreamObjectVectorOfCharactersTest, AbsurdCountsInAnXMLStream)
{
    // The count arrives as decimal text here. The document holds a single item, so 2147483647 must
    // be refused instead of filling the list with default elements for the missing ones.
    for (const char* count : {"-1", "2147483647"}) {
        SCOPED_TRACE(count);
        const auto memory = MemoryWith(std::string("<Characters><VectorSize>") + count +
                                       "</VectorSize><Object_1>JOHN</Object_1></Characters>");
        OVXMLIStream reader(*memory);
        std::vector<OVElement> elements;
        ExpectCorrupted([&] { OVStreamObjectVector<OVElement>(&elements).Read(reader); });
    }
}

TEST(OVStreamObjectVectorOfCharactersTest, AMissingXMLItemGivesADefaultElement)
{
    // The count decides, not the items present: Object_2 is absent and leaves a default element,
    // so Shot keeps index 2, while Object_4 lies beyond the count of 3 and is ignored.
    const auto memory = MemoryWith("<Elements><VectorSize>3</VectorSize>"
                                   "<Object_1>Action</Object_1><Object_3>Shot</Object_3>"
                                   "<Object_4>Act</Object_4></Elements>");
    OVXMLIStream reader(*memory);
    std::vector<OVElement> elements(5);
    OVStreamObjectVector<OVElement>(&elements).Read(reader);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].GetName(), "Action");
    EXPECT_EQ(elements[0].GetTypeCode(), OVElement::kActionType);
    EXPECT_EQ(elements[1], OVElement());
    EXPECT_EQ(elements[1].GetName(), "");
    EXPECT_EQ(elements[2].GetName(), "Shot");
}

TEST(OVStreamObjectVectorOfCharactersTest, AnXMLRoundTripOfNames)
{
    std::vector<OVNameObject> intros = {OVNameObject("INT."), OVNameObject("EXT.")};
    OVMemObject memory(0, 1024);
    {
        OVXMLOStream writer("Intros", memory);
        OVStreamObjectVector<OVNameObject>(&intros).Write(writer);
    }
    // The text is parsed separately first, so the item names are checked apart from the reader.
    // The calls move forward from sibling to sibling, which also checks the order of the items.
    auto xml = Parsed(TextOf(memory));
    ASSERT_NE(xml, nullptr);
    ASSERT_TRUE(xml->GoToChild("VectorSize"));
    EXPECT_EQ(xml->GetText(), "2");
    ASSERT_TRUE(xml->GoToNextNamedSibling("Object_1"));
    EXPECT_EQ(xml->GetText(), "INT.");
    ASSERT_TRUE(xml->GoToNextNamedSibling("Object_2"));

    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    std::vector<OVNameObject> read;
    OVStreamObjectVector<OVNameObject>(&read).Read(reader);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].GetName(), "INT.");
    EXPECT_EQ(read[1].GetName(), "EXT.");
}

// Notes the name of each visited object. Visit receives the stream base type, so a cast is needed
// to reach GetName; an object that is no OVNameObject is noted as "?".
class RecordingVisitor : public OVStreamObjectVisitor
{
public:
    void Visit(OVStreamObject* object) override
    {
        auto* named = dynamic_cast<OVNameObject*>(object);
        mNames.push_back(named != nullptr ? named->GetName() : "?");
    }
    std::vector<std::string> mNames;
};

TEST(VisitVectorTest, VisitsEachElementInOrderAndNothingForNull)
{
    std::vector<OVCharacter> characters = {Character("JOHN", ""), Character("MARY", "")};
    RecordingVisitor visitor;
    VisitVector(&characters, &visitor);
    EXPECT_EQ(visitor.mNames, (std::vector<std::string>{"JOHN", "MARY"}));
    // With either pointer null the call does nothing; the count stays at 2 because no name is
    // added and none is cleared.
    VisitVector(static_cast<std::vector<OVCharacter>*>(nullptr), &visitor);
    VisitVector(&characters, nullptr);
    EXPECT_EQ(visitor.mNames.size(), 2u);
}

} // namespace
