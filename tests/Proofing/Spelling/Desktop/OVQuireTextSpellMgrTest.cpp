/*
 * Tests how the spelling manager cuts a script's text into words, which problems it then reports,
 * and how it announces that a range needs checking again. Word cutting is tested through GetWordAt
 * on raw text, and problems through the fixture's walk over whole paragraphs. Invalidation is
 * observed by a recorder registered with the shared notification center, which stores each post as
 * it arrives. The last test covers a manager that has no text at all.
 */
#include "OVQuireTextSpellMgr.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSpellingInvalidateRangeMessage.h"
#include "ScriptSpellingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;

// Every "Invalidate Range" posted, with what it carried (its range read on
// the text).
class InvalidationRecorder : public OVObserver
{
public:
    struct Post
    {
        Range mRange;
        int mValue;
        // The manager comes from the message itself, while mSender below is the sender of the
        // notification around it; the two are different objects.
        const OVSpellCheck* mManager;
        const void* mSender;
    };

    explicit InvalidationRecorder(const OVTextInterface* text) : mText(text)
    {
        OVNotificationCenter::Instance()->AddObserver(this,
                                                      OVSpellingInvalidateRangeMessage::kName);
    }
    // The notification center is shared and outlives the recorder, so without this it would go on
    // calling a destroyed object.
    ~InvalidationRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }

    void Notify(const OVNotification& notification) override
    {
        const auto* message =
            dynamic_cast<const OVSpellingInvalidateRangeMessage*>(notification.mMessage);
        // The cast gives null for any other kind of message, and the assertion then leaves before
        // the pointer is used.
        ASSERT_NE(message, nullptr);
        // The range is resolved on arrival, while the message is at hand; without a text an empty
        // Range is stored in its place.
        mPosts.push_back({mText ? mText->GetRange(message->GetRange()) : Range(),
                          message->GetValue(), message->GetSender(), notification.mSender});
    }

    std::vector<Post> mPosts;

private:
    // Borrowed, and null in the test that has no text.
    const OVTextInterface* mText;
};

} // namespace

class OVQuireTextSpellMgrTest : public ScriptSpellingTest
{
};

TEST_F(OVQuireTextSpellMgrTest, WordsAreCutAtDelimitersAndACarriageReturnStaysInItsWord)
{
    const std::string longRun(300, 'a');
    const struct
    {
        // A \x escape takes in every hex digit that follows it, so the letter after one must not
        // be a to f, or the byte changes.
        std::string mText;
        int mOffset;
        std::string mWord;
        // Start and end, with the end one past the last byte. In "(smiles) now" a search from 7
        // skips the bracket and the space and finds "now" at 9 to 12.
        Range mRange;
    } cases[] = {
        // Brackets and quotes are delimiters; sentence marks stay.
        {"(smiles) now", 0, "smiles", {1, 7}},
        {"(smiles) now", 7, "now", {9, 12}},
        {"\"Hello,\" he", 0, "Hello,", {1, 7}},
        // Mac OS Roman curly quotes and the ellipsis character.
        {"\xD2Hi\xD3 so\xC9then", 0, "Hi", {1, 3}},
        {"\xD2Hi\xD3 so\xC9then", 3, "so", {5, 7}},
        // Apostrophes and hyphens join.
        {"don't go", 0, "don't", {0, 5}},
        {"a well-known man", 1, "well-known", {2, 12}},
        // A carriage return ends the word and belongs to it; a line feed
        // is a delimiter.
        {"abc\rdef", 0, "abc\r", {0, 4}},
        {"abc\rdef", 4, "def", {4, 7}},
        {"abc\ndef", 0, "abc", {0, 3}},
        {"abc\ndef", 3, "def", {4, 7}},
        // A run longer than 255 bytes is cut; the rest is the next word.
        {longRun, 0, std::string(255, 'a'), {0, 255}},
        {longRun, 255, std::string(45, 'a'), {255, 300}},
    };
    OVQuireTextSpellMgr& manager = *Manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText.substr(0, 20) + " at " + std::to_string(c.mOffset));
        SetText(Text(), c.mText);
        // The search runs forward from the offset and does not look back: from 255 in the run of
        // 300 it gives the remaining 45 bytes, not the whole run.
        const OVWordToken word = manager.GetWordAt(c.mOffset);
        EXPECT_TRUE(word.mFound);
        EXPECT_EQ(word.mWord, c.mWord);
        EXPECT_EQ(Range(word.mStart, word.mEnd), c.mRange);
    }
}

TEST_F(OVQuireTextSpellMgrTest, BeyondTheLastWordNoWordIsFound)
{
    SetText(Text(), "last word ) \" ");
    OVQuireTextSpellMgr& manager = *Manager();
    EXPECT_TRUE(manager.GetWordAt(5).mFound);
    // The text is 14 bytes long. From 9 only delimiters are left, 14 is the very end and 40 lies
    // past it.
    for (const int offset : {9, 14, 40}) {
        SCOPED_TRACE(offset);
        EXPECT_FALSE(manager.GetWordAt(offset).mFound);
    }
}

TEST_F(OVQuireTextSpellMgrTest, TheEngineJudgesTheWordsAsTheyAreCut)
{
    const struct
    {
        std::string mText;
        std::vector<std::string> mProblems;
    } cases[] = {
        // The mark leaves out the bracket or quote glued to the word.
        {"She (smiels) now.", {"smiels"}},
        {"He said \"helo\" twice.", {"helo"}},
        // One word each, judged whole.
        {"It's a well-known place.", {}},
        {"It's a wel-known place.", {"wel-known"}},
        // A trailing sentence mark is not part of the mark.
        {"They wiat.", {"wiat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        SetParagraphs(*mScript, {{OVElement::kActionType, c.mText}});
        // The words are read back from the reported ranges, so this also checks where each mark
        // begins and ends.
        EXPECT_EQ(ProblemWords(), c.mProblems);
    }
}

TEST_F(OVQuireTextSpellMgrTest, ARepeatedWordIsReportedOnlyWithinASentence)
{
    using Paragraphs = std::vector<std::pair<int, std::string>>;
    const struct
    {
        const char* mName;
        Paragraphs mParagraphs;
        // Kinds and ranges run in parallel, one entry for each problem in text order.
        std::vector<int> mKinds;
        // The range is that of the second copy: in "He saw the the dog." the first "the" starts at
        // 7 and the second at 11.
        std::vector<Range> mRanges;
    } cases[] = {
        {"inside a sentence",
         {{OVElement::kActionType, "He saw the the dog."}},
         {OVSpellingError::kRepeatedWord},
         {{11, 14}}},
        {"in another case",
         {{OVElement::kActionType, "They walk home Home now."}},
         {OVSpellingError::kRepeatedWord},
         {{15, 19}}},
        {"after a full stop", {{OVElement::kActionType, "He saw the. the dog."}}, {}, {}},
        {"across paragraphs",
         {{OVElement::kActionType, "They walk home"}, {OVElement::kActionType, "home is far."}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        SetParagraphs(*mScript, c.mParagraphs);
        std::vector<int> kinds;
        std::vector<Range> ranges;
        for (const OVSpellingError& error : Problems()) {
            kinds.push_back(error.mKind);
            ranges.push_back(error.mRange);
        }
        EXPECT_EQ(kinds, c.mKinds);
        EXPECT_EQ(ranges, c.mRanges);
    }
}

TEST_F(OVQuireTextSpellMgrTest, ALowerCaseWordAfterAnEllipsisOfFullStopsIsNoCapitalisationProblem)
{
    // The two texts differ only in the number of full stops: three do not end the sentence, one
    // does.
    const struct
    {
        std::string mText;
        std::vector<std::string> mProblems;
    } cases[] = {
        {"He waits... then goes.", {}},
        {"He waits. then goes.", {"then"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        SetParagraphs(*mScript, {{OVElement::kActionType, c.mText}});
        EXPECT_EQ(ProblemWords(), c.mProblems);
    }
}

TEST_F(OVQuireTextSpellMgrTest, InvalidatePostsTheResolvedRangeAtOnceWithTheTextAsSender)
{
    SetText(Text(), "One two three four.");
    // Selects "two", so that the selection spec has a range of its own, apart from the document's
    // 0 to 19 and the plain 8 to 13.
    Text().SetSelection(OVRangeSpec(4, 7), false);
    OVQuireTextSpellMgr& manager = *Manager();
    EXPECT_EQ(manager.GetQuireText(), &Text());
    EXPECT_EQ(manager.GetSpellCheckData(), Text().GetSpellCheckData());
    // Senders are compared as bare addresses, and a base part may sit at another address than the
    // whole object. The cast to OVTextInterface has to come first to get the address the manager
    // posts.
    const void* textSender = static_cast<const void*>(static_cast<OVTextInterface*>(&Text()));

    // A named object, because the table keeps pointers to its specs.
    const OVRangeSpec plain(8, 13);
    const struct
    {
        const char* mName;
        // Pointers: a copy would slice the kind away.
        const OVRangeSpec* mSpec;
        bool mPriority;
        Range mRange;
    } cases[] = {
        {"selection", &kSelectionRangeSpec, true, {4, 7}},
        {"document", &kDocumentRangeSpec, false, {0, 19}},
        {"plain", &plain, false, {8, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new recorder for each case starts with an empty list, so exactly one post can be
        // expected.
        InvalidationRecorder recorder(&Text());
        manager.InvalidateRange(*c.mSpec, c.mPriority);
        // No event loop runs between the call and this check, so a post that was put off would be
        // missed.
        ASSERT_EQ(recorder.mPosts.size(), 1u);
        const InvalidationRecorder::Post& post = recorder.mPosts[0];
        EXPECT_EQ(post.mRange, c.mRange);
        EXPECT_EQ(post.mValue, c.mPriority ? 1 : 0);
        EXPECT_EQ(post.mManager, &manager);
        EXPECT_EQ(post.mSender, textSender);
    }
    EXPECT_EQ(manager.GetRange(kSelectionRangeSpec), Range(4, 7));
}

TEST_F(OVQuireTextSpellMgrTest, WithoutATextNothingIsFoundResolvedOrPosted)
{
    OVQuireTextSpellMgr manager(nullptr, nullptr);
    InvalidationRecorder recorder(nullptr);
    manager.InvalidateRange(kDocumentRangeSpec, true);
    EXPECT_TRUE(recorder.mPosts.empty());
    EXPECT_FALSE(manager.GetWordAt(0).mFound);
    // The start lies after the end, so the range contains no offset.
    EXPECT_EQ(manager.GetRange(OVRangeSpec(1, 2)), Range(0x7FFFFFFF, 0));
    EXPECT_EQ(manager.GetQuireText(), nullptr);
    EXPECT_EQ(manager.GetSpellCheckData(), nullptr);
    // Reading a byte without a text gives a space, not a failure.
    EXPECT_EQ(manager.GetTextByte(0), ' ');
    EXPECT_EQ(manager.FindNextError(OVRangeSpec(0, 10), 0).mKind, OVSpellingError::kNoError);
}
