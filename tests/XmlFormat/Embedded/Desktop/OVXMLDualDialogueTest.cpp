/*
 * Checks that a dual dialogue block survives being written to XML and read back, and how the
 * reader divides paragraphs between the two columns. The usual path starts with a block in mText,
 * turns it into bytes with SavedBlock, reads these into the second script's mOtherText and
 * compares the columns as "element|text" lines. Other tests feed the reader hand-written XML, or
 * hand it a filled scratch text directly. The last test counts timers and destroyed scripts, so it
 * replaces the timer factory before it reads anything.
 */
#include "OVXMLDualDialogueReader.h"
#include "OVXMLDualDialogueWriter.h"

#include "EmbeddedXMLTestSupport.h"
#include "OVPeriodicActionFactory.h"
#include "OVScriptNotifications.h"
#include "OVXMLOmittedSceneReader.h"
#include "OVXMLScratchScript.h"
#include "QuireDocumentNotifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using DualDialogueLines = std::vector<std::string>;

// Timers that never fire and are counted while they live.
class CountingInvokerFactory : public OVPeriodicActionFactory
{
public:
    // Counts itself up in the constructor and down in the destructor through a reference to its
    // factory, so the factory has to outlive the invokers it made.
    class Invoker : public OVPeriodicActionInvoker
    {
    public:
        explicit Invoker(CountingInvokerFactory& factory) : mFactory(factory)
        {
            ++mFactory.mMade;
            ++mFactory.mLive;
        }
        ~Invoker() override { --mFactory.mLive; }

    private:
        CountingInvokerFactory& mFactory;
    };

    // The action is not kept, so nothing can call it back. The four creating methods hand out the
    // same counted object, so a timer shows up in the counts whichever way it was asked for.
    std::unique_ptr<OVPeriodicActionInvoker> CreateWithRate(OVPeriodicAction*, double) override
    {
        return std::make_unique<Invoker>(*this);
    }
    std::unique_ptr<OVPeriodicActionInvoker> CreateOneShot(OVPeriodicAction*, int) override
    {
        return std::make_unique<Invoker>(*this);
    }
    std::unique_ptr<OVPeriodicActionInvoker> CreateRepeatingWithRate(OVPeriodicAction*,
                                                                     double) override
    {
        return std::make_unique<Invoker>(*this);
    }
    std::unique_ptr<OVPeriodicActionInvoker> CreateRepeating(OVPeriodicAction*, int) override
    {
        return std::make_unique<Invoker>(*this);
    }

    // mMade only grows, while mLive falls again as invokers are destroyed. Together they tell "no
    // timer was ever made" (0 and 0) from "timers were made and are gone" (say 100 and 0).
    int mMade = 0;
    int mLive = 0;
};

class OVXMLDualDialogueTest : public EmbeddedXMLTest
{
protected:
    // The block made from the speeches, first in the script.
    quire_memory_ref MakeBlock(const Paragraphs& speeches)
    {
        SetParagraphs(mScript, speeches);
        // The return value is the offset at which the block stands; ItemAt(0) relies on finding it
        // there.
        EXPECT_EQ(mText.InsertDualDialogue(0), 0);
        return ItemAt(0).GetHandle();
    }

    std::string SavedBlock(quire_memory_ref item)
    {
        return Saved<OVXMLDualDialogueWriter>(item, mText);
    }

    // The block the other script holds at the offset.
    std::unique_ptr<OVEmbeddedDualDialogue> OtherBlockAt(std::int32_t offset)
    {
        const OVEmbeddedRef item = mOtherText.GetEmbeddedRefAt(offset);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A wrong
        // type is reported but the item is still wrapped, so later checks may fail as well.
        EXPECT_EQ(item.GetType(), OVEmbeddedRef::kDualDialogue);
        return std::make_unique<OVEmbeddedDualDialogue>(item.GetHandle(), &mOtherText);
    }
};

TEST_F(OVXMLDualDialogueTest, TwoSpeechesComeBackAsTheSameColumns)
{
    const quire_memory_ref item = MakeBlock(
        {{kCharacter, "BOB"}, {kDialogue, "Hello."}, {kCharacter, "ANN"}, {kDialogue, "Hi."}});
    const auto block = BlockAt(0);
    const DualDialogueLines left = Dump(*block->GetLeftText(), mScript);
    const DualDialogueLines right = Dump(*block->GetRightText(), mScript);
    // The source columns are checked before anything is saved, so that a later mismatch points to
    // the writing or reading and not to how the block was made.
    ASSERT_EQ(left, (DualDialogueLines{"Character|BOB", "Dialogue|Hello."}));
    ASSERT_EQ(right.front(), "Character|ANN");

    const std::string bytes = SavedBlock(item);
    // Two paragraphs for the left column plus one for each dumped line of the right, whose length
    // is taken from the block itself and not assumed.
    EXPECT_EQ(CountParagraphs(bytes, "DualDialogue"), 2 + static_cast<int>(right.size())) << bytes;

    // Read into a paragraph that has text already: the block follows it.
    SetText(mOtherText, "X");
    ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(bytes, "DualDialogue", mOtherText));
    // The "X" fills offset 0, so the block is expected at offset 1.
    const auto read = OtherBlockAt(1);
    EXPECT_EQ(Dump(*read->GetLeftText(), mOther), left) << "no empty paragraph ends the left";
    EXPECT_EQ(Dump(*read->GetRightText(), mOther), right);
    EXPECT_EQ(read->GetWidth(), block->GetWidth());
    EXPECT_EQ(Text(mOtherText).substr(0, 1), "X");

    // And it saves as it was read.
    EXPECT_EQ(SavedBlock(mOtherText.GetEmbeddedRefAt(1).GetHandle()), bytes);
}

TEST_F(OVXMLDualDialogueTest, AParentheticalKeepsItsElementInItsColumn)
{
    MakeBlock(Speeches());
    const auto block = BlockAt(0);
    const std::string bytes = SavedBlock(ItemAt(0).GetHandle());
    // Three paragraphs of the left column and two of the right make 5. The parenthetical is a
    // paragraph of its own, between cue and speech.
    EXPECT_EQ(CountParagraphs(bytes, "DualDialogue"), 5);

    ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(bytes, "DualDialogue", mOtherText));
    const auto read = OtherBlockAt(0);
    EXPECT_EQ(Dump(*read->GetLeftText(), mOther),
              (DualDialogueLines{"Character|BOB", "Parenthetical|(quietly)", "Dialogue|Hello."}));
    EXPECT_EQ(Dump(*read->GetRightText(), mOther),
              (DualDialogueLines{"Character|ANN", "Dialogue|Hi."}));
}

// An empty right column used to be written as an empty Scene Heading
// paragraph, which reading put into the left column: every save added one.
TEST_F(OVXMLDualDialogueTest, AnEmptyRightColumnIsNotWrittenAndStaysEmpty)
{
    SetParagraphs(mScript, {{kCharacter, "BOB"}, {kDialogue, "Hello."}});
    // The text is "BOB", a mark and "Hello.", 3 + 1 + 6 = 10 characters, so the range from 0 to 10
    // copies all of it.
    auto left = mText.CopyRange(OVRangeSpec(0, 10));
    // Built by hand to get a right column with no characters at all. release() gives up the test's
    // hold on the copied left column as the raw pointer is passed on.
    OVEmbeddedDualDialogue block(&mText, left.release(), new OVQuireText(nullptr, nullptr));
    // The script's text is emptied first, so the block inserted next stands alone at offset 0 and
    // the speeches are not in the text a second time.
    SetText(mText, "");
    mText.InsertEmbeddedRef(block, 0, false);

    std::string bytes = SavedBlock(ItemAt(0).GetHandle());
    EXPECT_EQ(CountParagraphs(bytes, "DualDialogue"), 2) << bytes;
    // Each round reads what was saved just before it. A paragraph added by every save would make
    // the count climb from 2 to 3 and then 4, so it has to stay at 2 throughout.
    for (int save = 0; save < 2; ++save) {
        SetText(mOtherText, "");
        ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(bytes, "DualDialogue", mOtherText));
        const auto read = OtherBlockAt(0);
        EXPECT_EQ(Dump(*read->GetLeftText(), mOther),
                  (DualDialogueLines{"Character|BOB", "Dialogue|Hello."}));
        EXPECT_EQ(Text(*read->GetRightText()), "");
        bytes = SavedBlock(mOtherText.GetEmbeddedRefAt(0).GetHandle());
        EXPECT_EQ(CountParagraphs(bytes, "DualDialogue"), 2) << bytes;
    }
}

TEST_F(OVXMLDualDialogueTest, AFileWithTheStrayEmptyHeadingLosesIt)
{
    const std::string bytes =
        Document("DualDialogue", Para("Character", "BOB") + Para("Dialogue", "Hello.") +
                                     "<Paragraph Type=\"Scene Heading\"><Text/></Paragraph>");
    // The third paragraph has an element but no characters. It ends up in neither column: the left
    // has its two lines with no empty one after them, and the right stays empty.
    ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(bytes, "DualDialogue", mOtherText));
    const auto read = OtherBlockAt(0);
    EXPECT_EQ(Dump(*read->GetLeftText(), mOther),
              (DualDialogueLines{"Character|BOB", "Dialogue|Hello."}));
    EXPECT_EQ(Text(*read->GetRightText()), "");
}

TEST_F(OVXMLDualDialogueTest, ASecondCueInTheLeftColumnSplitsThere)
{
    const std::string bytes =
        Document("DualDialogue", Para("Character", "BOB") + Para("Dialogue", "One.") +
                                     Para("Character", "ANN") + Para("Dialogue", "Two.") +
                                     Para("Character", "CY") + Para("Dialogue", "Three."));
    ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(bytes, "DualDialogue", mOtherText));
    const auto read = OtherBlockAt(0);
    // The split falls at the second Character paragraph, ANN. The later cue, CY, does not split
    // again, so four of the six paragraphs go to the right.
    EXPECT_EQ(Dump(*read->GetLeftText(), mOther),
              (DualDialogueLines{"Character|BOB", "Dialogue|One."}));
    EXPECT_EQ(
        Dump(*read->GetRightText(), mOther),
        (DualDialogueLines{"Character|ANN", "Dialogue|Two.", "Character|CY", "Dialogue|Three."}));
}

// The columns are split on the paragraphs' elements in the scratch text,
// whatever file they came from.
TEST_F(OVXMLDualDialogueTest, SplittingTheReadParagraphs)
{
    struct Case
    {
        const char* name;
        Paragraphs paragraphs;
        // The expected columns as Dump gives them. An empty list stands for a column without text,
        // while "|" is an empty last paragraph, shown without an element name.
        DualDialogueLines left;
        DualDialogueLines right;
    };
    // The search for the cue that starts the right column begins at the second paragraph. With
    // BOB, ANN and "Yo." the first cue is passed over and ANN starts the right column, which
    // leaves BOB alone on the left. An empty last paragraph is dropped when it is a Scene Heading
    // and kept when it is an Action.
    const std::vector<Case> cases{
        {"two speeches",
         {{kCharacter, "BOB"}, {kDialogue, "Hi."}, {kCharacter, "ANN"}, {kDialogue, "Yo."}},
         {"Character|BOB", "Dialogue|Hi."},
         {"Character|ANN", "Dialogue|Yo."}},
        {"the first paragraph is never the split",
         {{kCharacter, "BOB"}, {kCharacter, "ANN"}, {kDialogue, "Yo."}},
         {"Character|BOB"},
         {"Character|ANN", "Dialogue|Yo."}},
        {"no second cue",
         {{kCharacter, "BOB"}, {kDialogue, "Hi."}},
         {"Character|BOB", "Dialogue|Hi."},
         {}},
        {"a trailing empty heading goes",
         {{kCharacter, "BOB"}, {kDialogue, "Hi."}, {OVElement::kSceneHeadingType, ""}},
         {"Character|BOB", "Dialogue|Hi."},
         {}},
        {"a trailing empty action stays",
         {{kCharacter, "BOB"}, {kDialogue, "Hi."}, {kAction, ""}},
         {"Character|BOB", "Dialogue|Hi.", "|"},
         {}},
        {"a lone empty heading has no mark to drop", {{OVElement::kSceneHeadingType, ""}}, {}, {}},
    };
    auto xml = NewXML();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scratch script, so paragraphs of one cannot reach the next. The XML
        // object can be shared, since MakeEmbeddedRef takes its paragraphs from the scratch text
        // and no document is read here.
        OVXMLScratchScript scratch(mOtherText);
        Fill(scratch.GetScript(), c.paragraphs);
        OVXMLDualDialogueReader reader(xml.get(), &mOtherText);
        reader.MakeEmbeddedRef(scratch.GetText());
        const auto block = std::dynamic_pointer_cast<OVEmbeddedDualDialogue>(reader.GetResult());
        // The cast gives null both when there is no result and when the result is of another type,
        // and the lines below would dereference it.
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Dump(*block->GetLeftText(), mOther), c.left);
        EXPECT_EQ(Dump(*block->GetRightText(), mOther), c.right);
    }
}

TEST_F(OVXMLDualDialogueTest, ANoteInAColumnParagraphGoesToTheHostsNotes)
{
    OVScriptNoteMgr& notes = *mOtherText.GetScriptNoteMgr();
    // Taken before the read, so that the new note can be found at this index however many notes
    // the script already had.
    const std::int32_t before = notes.GetScriptNoteCount();
    const std::string bytes =
        Document("DualDialogue",
                 Para("Character", "BOB") +
                     "<Paragraph Type=\"Dialogue\"><ScriptNote Type=\"Idea\" Name=\"Ann\" "
                     "DateTime=\"20200102T030405\"><Paragraph><Text>Louder.</Text></Paragraph>"
                     "</ScriptNote><Text>Hello.</Text></Paragraph>" +
                     Para("Character", "ANN") + Para("Dialogue", "Hi."));
    ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(bytes, "DualDialogue", mOtherText));
    ASSERT_EQ(notes.GetScriptNoteCount(), before + 1);
    const std::shared_ptr<OVScriptNote> note = notes.GetScriptNoteAt(before);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetName(), "Ann");
    EXPECT_EQ(Text(*note->GetText()), "Louder.");
    const auto read = OtherBlockAt(0);
    // The note adds no characters to the column: the speech reads "Hello." just as it would
    // without it.
    EXPECT_EQ(Dump(*read->GetLeftText(), mOther),
              (DualDialogueLines{"Character|BOB", "Dialogue|Hello."}));
}

TEST_F(OVXMLDualDialogueTest, AnElementWithoutParagraphsInsertsNothing)
{
    // Nothing at all, a run outside any paragraph, and a comment alone. Reading still succeeds
    // each time, and the text is left as it was.
    for (const std::string content : {"", "<Text>BOB</Text>", "<!-- none -->"}) {
        SCOPED_TRACE(content);
        SetText(mOtherText, "Before.");
        ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(Document("DualDialogue", content),
                                                      "DualDialogue", mOtherText));
        EXPECT_EQ(Text(mOtherText), "Before.");
        // "Before." has 7 characters, so offset 7 is its end, where a block would have been
        // inserted. Type 0 means that no item stands there.
        EXPECT_EQ(mOtherText.GetEmbeddedRefAt(7).GetType(), 0);
    }
}

TEST_F(OVXMLDualDialogueTest, OpeningFiftyBlocksLeavesNoScratchScriptBehind)
{
    // Installed after the scripts of the fixture: only the scratch scripts'
    // timers are counted.
    auto* timers = new CountingInvokerFactory;
    OVPeriodicActionFactory::SetInstance(timers);
    // Made before the scratch scripts exist, so that it can record the end of each of them.
    NotificationRecorder destroyed({kScriptDestroyedNotification}, nullptr);

    const std::string block =
        Document("DualDialogue", Para("Character", "BOB") + Para("Dialogue", "Hello.") +
                                     Para("Character", "ANN") + Para("Dialogue", "Hi."));
    const std::string scene =
        Document("OmittedScene", Para("Scene Heading", "INT. HALL") + Para("Action", "A door."));
    std::int32_t first = 0;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(ReadInto<OVXMLDualDialogueReader>(block, "DualDialogue", mOtherText));
        ASSERT_TRUE(ReadInto<OVXMLOmittedSceneReader>(scene, "OmittedScene", mOtherText));
        // The first round measures what one block and one scene add to the text, which starts
        // empty. Fifty rounds have to give exactly 50 times that, so a read that added more or
        // less as the text grew would break the equality below.
        if (i == 0)
            first = mOtherText.GetTextLength();
    }
    EXPECT_GT(first, 0);
    EXPECT_EQ(mOtherText.GetTextLength(), 50 * first);

    // Each read made a real script with its idle timer, and took both away.
    EXPECT_EQ(destroyed.Count(kScriptDestroyedNotification), 100u);
    // At least one timer for each of the 100 reads. A script may ask for more than one, so there
    // is no upper limit here, while the count of living timers has to be exactly 0.
    EXPECT_GE(timers->mMade, 100);
    EXPECT_EQ(timers->mLive, 0);
    // A registration left behind would be delivered to a script that is
    // gone (the sanitizer stops the test there).
    OVNotificationCenter::Instance()->Post(kDocumentIsBeingOpenedNotification);
    OVNotificationCenter::Instance()->Post(kDocumentHasFinishedOpeningNotification);
}

} // namespace
