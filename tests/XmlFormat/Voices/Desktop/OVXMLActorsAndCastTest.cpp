/*
 * Writes a script's actors and its cast as two sections, reads them back, and runs tables of odd
 * sections through the readers. Actors are read before the cast because cast entries are checked
 * against the actors the script then has. Voices are translated between installed identifiers and
 * names by a speech engine that a test starts only when it needs one. Fixture and helpers flatten
 * actors and assignments into plain values, so that a table row can state a whole expected result.
 * The source of speech voices is shared by the process and is cleared after each test.
 */
#include "OVActor.h"
#include "OVCharacter.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextToSpeechEngine.h"
#include "OVVoicePrefs.h"
#include "OVVoiceSpec.h"
#include "OVXML.h"
#include "OVXMLActorsNode.h"
#include "OVXMLCastNode.h"
#include "ScriptTestSupport.h"
#include "StandInSpeechImp.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// An actor's name and every field of its voice, to compare in one go.
struct ActorFields
{
    std::string mName;
    std::string mMacVoice;
    std::string mWindowsVoice;
    int mRate;
    int mPitch;
    int mGender;
    int mAge;

    // The generated comparison covers each member, so a field added to the struct is compared
    // without further work.
    bool operator==(const ActorFields&) const = default;
};

// GoogleTest finds this operator and prints the fields when a comparison fails; without it the
// struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const ActorFields& actor)
{
    return out << "{" << actor.mName << ", " << actor.mMacVoice << ", " << actor.mWindowsVoice
               << ", " << actor.mRate << ", " << actor.mPitch << ", " << actor.mGender << ", "
               << actor.mAge << "}";
}

std::vector<ActorFields> Fields(const std::vector<OVActor>& actors)
{
    std::vector<ActorFields> fields;
    for (const OVActor& actor : actors) {
        const OVVoiceSpec voice = actor.GetVoiceSpec();
        fields.push_back({actor.GetName(), voice.GetMacVoice(), voice.GetWindowsVoice(),
                          voice.GetRate(), voice.GetPitch(), voice.GetGender(), voice.GetAge()});
    }
    return fields;
}

// The defaults equal what an "Actor" element with nothing but a name reads as: no voices, middle
// rate and pitch, gender 0 and age 2.
OVActor ActorWithVoice(const std::string& name, const std::string& macVoice = "",
                       const std::string& windowsVoice = "", int rate = 2, int pitch = 2,
                       int gender = 0, int age = 2)
{
    return OVActor(name, OVVoiceSpec(macVoice, windowsVoice, rate, pitch, gender, age));
}

OVCharacter CharacterPlayedBy(const std::string& name, const std::string& actor)
{
    OVCharacter character(name);
    character.SetActor(actor);
    return character;
}

std::vector<std::pair<std::string, std::string>> Assignments(const OVSPTextData& data)
{
    std::vector<std::pair<std::string, std::string>> assignments;
    for (const OVCharacter& character : data.mCharacters)
        assignments.emplace_back(character.GetName(), character.GetActor());
    return assignments;
}

// Each tag found after the one before it: the elements and their attributes
// in the order written, whatever the layout between them.
void ExpectTagsInOrder(const std::string& bytes, const std::vector<std::string>& tags)
{
    std::size_t from = 0;
    for (const std::string& tag : tags) {
        const std::size_t found = bytes.find(tag, from);
        ASSERT_NE(found, std::string::npos) << tag << " in\n" << bytes;
        // The search goes on behind the match, so a repeated tag needs an occurrence of its own.
        // Unlisted tags in between go unnoticed, which is why the cast test also counts its
        // elements.
        from = found + tag.size();
    }
}

// Callers pass the tag with its trailing space, so that a longer element name does not match.
int Count(const std::string& bytes, const std::string& tag)
{
    int count = 0;
    for (std::size_t found = bytes.find(tag); found != std::string::npos;
         found = bytes.find(tag, found + 1))
        ++count;
    return count;
}

class OVXMLActorsAndCastTest : public ScriptTest
{
protected:
    // The narrator's elements are written by going through the script's element list, so the
    // script needs one before the cast is written.
    OVXMLActorsAndCastTest() { AddStandardElements(mScript); }

    void TearDown() override
    {
        mEngine.reset();
        OVTextToSpeechEngine::SetImpSource(nullptr);
    }

    // Two installed voices.
    void StartSpeech()
    {
        OVTextToSpeechEngine::SetImpSource([] {
            return std::make_unique<StandInSpeechImp>(
                std::vector<std::pair<std::string, std::string>>{{"org.voice.fred", "Fred"},
                                                                 {"org.voice.kathy", "Kathy"}});
        });
        mEngine = std::make_unique<OVTextToSpeechEngine>();
    }

    // Returns the script's own data by reference; the tests set it up and inspect it directly.
    OVSPTextData& Data() { return mScript.GetText()->GetTextData(); }

    std::string WrittenActors()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLActorsNode(xml.get(), mScript.GetText()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    std::string WrittenCast()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLCastNode(xml.get(), mScript.GetText()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // Both sections of the document, actors first, as a script reads them.
    void ReadBoth(const std::string& bytes)
    {
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        ASSERT_TRUE(xml) << bytes;
        // The cast reader checks actor names against the script, so in the other order it would
        // compare them with the previous list. Both nodes share one cursor, and the second finds
        // its section only if the first has returned to the root.
        OVXMLActorsNode(xml.get(), mScript.GetText()).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        OVXMLCastNode(xml.get(), mScript.GetText()).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    OVScript mScript;
    std::unique_ptr<OVTextToSpeechEngine> mEngine;
};

TEST_F(OVXMLActorsAndCastTest, ActorsAreWrittenByVoiceNameAndReadBackToTheInstalledVoice)
{
    StartSpeech();
    // The first actor pairs an installed identifier with an unknown Windows voice. The second has
    // a control character, which XML cannot hold, and a rate of 7, outside the levels 0 to 4.
    Data().mActors = {ActorWithVoice("Man 1", "org.voice.fred", "Microsoft David", 0, 4, 1, 1),
                      ActorWithVoice("Woman 1", "com.gone\x01voice", "Kathy", 7, 3, 2, 0)};

    const std::string bytes = WrittenActors();
    // The installed identifier is written as "Fred", and names the engine does not know are
    // written as they are. The control character disappears, and rate 7 has no word, so its
    // "Speed" is empty.
    ExpectTagsInOrder(bytes,
                      {"<Actors>",
                       "<Actor Name=\"Man 1\" MacVoice=\"Fred\" WinVoice=\"Microsoft David\" "
                       "Speed=\"Very Slow\" Pitch=\"Very High\"/>",
                       "<Actor Name=\"Woman 1\" MacVoice=\"com.gonevoice\" WinVoice=\"Kathy\" "
                       "Speed=\"\" Pitch=\"High\"/>",
                       "</Actors>"});

    // A different list first, to show that reading replaces the actors and does not add to them.
    Data().mActors = {ActorWithVoice("Someone else")};
    ReadBoth(bytes);
    // Gender and age are not stored: every actor read is a male adult. An
    // unstored rate reads as medium.
    EXPECT_EQ(
        Fields(Data().mActors),
        (std::vector<ActorFields>{{"Man 1", "org.voice.fred", "Microsoft David", 0, 4, 0, 2},
                                  {"Woman 1", "com.gonevoice", "org.voice.kathy", 2, 3, 0, 2}}));
}

TEST_F(OVXMLActorsAndCastTest, WithoutASpeechEngineVoicesAreWrittenAndReadAsTheyStand)
{
    // "Fred" would be turned into an identifier if an engine were running. Without one neither
    // field is looked up, in either direction.
    Data().mActors = {ActorWithVoice("Man 1", "org.voice.fred", "Fred", 1, 1)};
    const std::string bytes = WrittenActors();
    EXPECT_NE(bytes.find("MacVoice=\"org.voice.fred\" WinVoice=\"Fred\" Speed=\"Slow\" "
                         "Pitch=\"Low\""),
              std::string::npos)
        << bytes;

    Data().mActors.clear();
    ReadBoth(bytes);
    EXPECT_EQ(Fields(Data().mActors),
              (std::vector<ActorFields>{{"Man 1", "org.voice.fred", "Fred", 1, 1, 0, 2}}));
}

TEST_F(OVXMLActorsAndCastTest, ActorElementsReadAsTheListSays)
{
    StartSpeech();
    struct Case
    {
        const char* mName;
        const char* mActors;
        std::vector<ActorFields> mExpected;
    };
    // What the list holds before each read. The first case expects it back, while the others must
    // not contain it.
    const std::vector<ActorFields> kept{{"Old", "", "", 2, 2, 0, 2}};
    // An absent section differs from an empty one: the first keeps the list, the second clears it.
    // Names are compared with their case, so "Man 1" and "MAN 1" are two actors. Voice lookup is
    // exact too: "Fred" becomes "org.voice.fred", while "fred" is stored as it is. The words "Very
    // Slow" to "Very Fast" stand for 0 to 4, and "slow" is none of them, so it reads as 2.
    const Case cases[] = {
        {"no section keeps the list", "", kept},
        {"an empty section empties it", "<Actors/>", {}},
        {"the first of two of a name stays",
         "<Actors><Actor Name=\"Man 1\" MacVoice=\"Fred\" Speed=\"Fast\"/>"
         "<Actor Name=\"Man 1\" MacVoice=\"Kathy\" Speed=\"Slow\"/></Actors>",
         {{"Man 1", "org.voice.fred", "", 3, 2, 0, 2}}},
        {"names differing in case are two actors",
         "<Actors><Actor Name=\"Man 1\"/><Actor Name=\"MAN 1\"/></Actors>",
         {{"Man 1", "", "", 2, 2, 0, 2}, {"MAN 1", "", "", 2, 2, 0, 2}}},
        {"an actor without a name is dropped",
         "<Actors><Actor MacVoice=\"Fred\"/><Actor Name=\"\"/><Actor Name=\"B\"/></Actors>",
         {{"B", "", "", 2, 2, 0, 2}}},
        {"words other than the five read as the middle level",
         "<Actors><Actor Name=\"A\" Speed=\"slow\" Pitch=\"VERY HIGH\"/>"
         "<Actor Name=\"B\" Speed=\"Very Fast\" Pitch=\"Very Low\"/></Actors>",
         {{"A", "", "", 2, 2, 0, 2}, {"B", "", "", 4, 0, 0, 2}}},
        {"an unknown voice name is kept as the identifier",
         "<Actors><Actor Name=\"A\" MacVoice=\"Zarvox\" WinVoice=\"fred\"/></Actors>",
         {{"A", "Zarvox", "fred", 2, 2, 0, 2}}},
        {"other elements are passed over",
         "<Actors><Voice Name=\"X\"/><Actor Name=\"A\"/>text<Voice/><Actor Name=\"B\"/></Actors>",
         {{"A", "", "", 2, 2, 0, 2}, {"B", "", "", 2, 2, 0, 2}}},
    };
    for (const Case& test : cases) {
        // Set again for each case, since the first one depends on the old list and the earlier
        // reads have replaced it.
        Data().mActors = {ActorWithVoice("Old")};
        ReadBoth(std::string("<Orvane>") + test.mActors + "</Orvane>");
        EXPECT_EQ(Fields(Data().mActors), test.mExpected) << test.mName;
    }
}

TEST_F(OVXMLActorsAndCastTest, TheCastNamesTheNarratorsElementsInListOrderThenEachCharacter)
{
    Data().mActors = {ActorWithVoice("Man 1"), ActorWithVoice("Woman 1")};
    Data().mVoicePrefs.SetNarrator(CharacterPlayedBy("Narrator", "Woman 1"));
    // The names are given out of order and one is no element of the script. The output follows the
    // script's element list and omits the unknown name.
    Data().mVoicePrefs.SetNarratorElements({"TRANSITION", "ACTION", "SCENE HEADING", "NO SUCH"});
    Data().mCharacters = {CharacterPlayedBy("BOB", "Man 1"), CharacterPlayedBy("ALICE", "Woman 1"),
                          CharacterPlayedBy("EVE", "")};

    const std::string bytes = WrittenCast();
    ExpectTagsInOrder(bytes, {"<Cast>", "<Narrator Actor=\"Woman 1\">",
                              "<Element Type=\"Scene Heading\"/>", "<Element Type=\"Action\"/>",
                              "<Element Type=\"Transition\"/>", "</Narrator>",
                              "<Member Character=\"BOB\" Actor=\"Man 1\"/>",
                              "<Member Character=\"ALICE\" Actor=\"Woman 1\"/>",
                              "<Member Character=\"EVE\" Actor=\"\"/>", "</Cast>"});
    // The ordered search would not notice a fourth element, so the count proves that "NO SUCH" was
    // left out.
    EXPECT_EQ(Count(bytes, "<Element "), 3) << bytes;

    // Changes the narrator, its elements and Alice's actor, so that their old values can come only
    // from the document. The actors stay, because this document has no section for them.
    Data().mVoicePrefs.SetNarrator(CharacterPlayedBy("Narrator", "Man 1"));
    Data().mVoicePrefs.SetNarratorElements({"GENERAL"});
    for (OVCharacter& character : Data().mCharacters)
        character.SetActor("Man 1");
    ReadBoth(bytes);
    EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetName(), "Narrator");
    EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), "Woman 1");
    // The file has names such as "Scene Heading"; reading turns them into the capitals the script
    // uses.
    EXPECT_EQ(Data().mVoicePrefs.GetNarratorElements(),
              (std::set<std::string>{"SCENE HEADING", "ACTION", "TRANSITION"}));
    // EVE's empty actor is no actor of the script: she keeps the first one.
    EXPECT_EQ(Assignments(Data()), (std::vector<std::pair<std::string, std::string>>{
                                       {"BOB", "Man 1"}, {"ALICE", "Woman 1"}, {"EVE", "Man 1"}}));
}

TEST_F(OVXMLActorsAndCastTest, CastElementsReadAsTheListSays)
{
    using Assigned = std::vector<std::pair<std::string, std::string>>;
    struct Case
    {
        const char* mName;
        // After two actors; null for a document with neither section.
        const char* mSections;
        const char* mNarratorActor;
        std::set<std::string> mNarratorElements;
        Assigned mAssigned;
    };
    // One element that several cases expect back untouched, next to the actor name "Before".
    const std::set<std::string> before{"ACTION"};
    // The order matters: "Man 1" comes first and is therefore what characters get when the cast
    // assigns them nobody valid.
    const char* actors = "<Actors><Actor Name=\"Man 1\"/><Actor Name=\"Woman 1\"/></Actors>";
    // With actors present, characters are assigned afresh even when the cast is missing; the
    // narrator changes only if a "Narrator" element is there. A member's actor is matched in any
    // case, so "WOMAN 1" is accepted and stored like that, but the narrator's "woman 1" is not and
    // becomes "Man 1". A narrator without elements ends with a set holding one empty string, not
    // an empty set. An empty type among others is skipped, and "shot" is stored as "SHOT".
    const Case cases[] = {
        {"without a cast every character gets the first actor",
         "",
         "Before",
         before,
         {{"BOB", "Man 1"}, {"ALICE", "Man 1"}}},
        {"without actors and cast nothing changes",
         nullptr,
         "Before",
         before,
         {{"BOB", "Before"}, {"ALICE", "Before"}}},
        {"a member matches its character in any case, keeping the actor as written",
         "<Cast><Member Character=\"alice\" Actor=\"WOMAN 1\"/></Cast>",
         "Before",
         before,
         {{"BOB", "Man 1"}, {"ALICE", "WOMAN 1"}}},
        {"unknown actors and characters are passed over",
         "<Cast><Member Character=\"BOB\" Actor=\"Nobody\"/>"
         "<Member Character=\"CAROL\" Actor=\"Woman 1\"/></Cast>",
         "Before",
         before,
         {{"BOB", "Man 1"}, {"ALICE", "Man 1"}}},
        {"a narrator without elements reads nothing",
         "<Cast><Narrator Actor=\"Woman 1\"/></Cast>",
         "Woman 1",
         {""},
         {{"BOB", "Man 1"}, {"ALICE", "Man 1"}}},
        {"a narrator whose actor the script lacks gets Man 1",
         "<Cast><Narrator Actor=\"woman 1\"><Element Type=\"Action\"/><Element Type=\"\"/>"
         "<Element Type=\"shot\"/></Narrator></Cast>",
         "Man 1",
         {"ACTION", "SHOT"},
         {{"BOB", "Man 1"}, {"ALICE", "Man 1"}}},
        {"a narrator without an actor gets Man 1",
         "<Cast><Narrator><Element Type=\"General\"/></Narrator></Cast>",
         "Man 1",
         {"GENERAL"},
         {{"BOB", "Man 1"}, {"ALICE", "Man 1"}}},
    };
    for (const Case& test : cases) {
        // Needed for the case without sections: actors left from the case before would count as
        // the script's own, and the characters would be reassigned.
        Data().mActors.clear();
        Data().mCharacters = {CharacterPlayedBy("BOB", "Before"),
                              CharacterPlayedBy("ALICE", "Before")};
        Data().mVoicePrefs.SetNarrator(CharacterPlayedBy("Narrator", "Before"));
        Data().mVoicePrefs.SetNarratorElements(before);
        // Null and an empty string differ: null gives a bare root, while an empty string still
        // puts the two actors before the absent cast.
        ReadBoth(test.mSections ? std::string("<Orvane>") + actors + test.mSections + "</Orvane>"
                                : std::string("<Orvane/>"));
        SCOPED_TRACE(test.mName);
        EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), test.mNarratorActor);
        EXPECT_EQ(Data().mVoicePrefs.GetNarratorElements(), test.mNarratorElements);
        EXPECT_EQ(Assignments(Data()), test.mAssigned);
    }
}

TEST_F(OVXMLActorsAndCastTest, ANarratorReadWithoutElementsWritesNone)
{
    Data().mActors = {ActorWithVoice("Man 1")};
    // This read leaves the narrator with a single empty element name, as the table above shows.
    ReadBoth("<Orvane><Cast><Narrator Actor=\"Man 1\"/></Cast></Orvane>");
    const std::string bytes = WrittenCast();
    // The empty name matches no element of the script, so the tag closes itself and the odd value
    // never reaches the file.
    EXPECT_NE(bytes.find("<Narrator Actor=\"Man 1\"/>"), std::string::npos) << bytes;
    EXPECT_EQ(Count(bytes, "<Element "), 0) << bytes;
}

} // namespace
