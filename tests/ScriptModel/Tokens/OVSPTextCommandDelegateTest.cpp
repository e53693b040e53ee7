/*
 * Checks how a delegate follows edits that contain other edits. Beginning a token makes it current
 * unless a forwarded one already is, then asks HandleToken; acceptance keeps it, refusal leaves
 * the delegate idle. Ending works by identity and clears the state only for the current token. The
 * recording subclass notes what the delegate reports during each question, since the forwarding
 * flag can change between the question and the return of BeginToken.
 */
#include "OVSPTextCommandDelegate.h"
#include "OVBaseToken.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestToken : public OVBaseToken
{
public:
    using OVBaseToken::OVBaseToken;
};

// Accepts or refuses as told and records the current token and the
// forwarding flag at each question, as a forwarding subclass would see them.
class RecordingCommandDelegate : public OVSPTextCommandDelegate
{
public:
    struct Question
    {
        // Kept for comparing addresses with the tokens on the test's stack.
        const OVBaseToken* mCurrent;
        bool mForwarding;
    };

    bool mAccept = true;
    std::vector<Question> mQuestions;

protected:
    bool HandleToken() override
    {
        mQuestions.push_back({GetCurrentToken(), IsForwarding()});
        return mAccept;
    }
};

void ExpectIdle(const OVSPTextCommandDelegate& delegate)
{
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsForwarding());
}

TEST(OVBaseTokenTest, WritesItsNameAndReadsNothing)
{
    TestToken token("Apply Element", true);
    EXPECT_EQ(token.GetName(), "Apply Element");
    EXPECT_TRUE(token.GetForward());
    EXPECT_EQ(token.GetObjectID(), -1);
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        token.Write(writer);
    }
    // The name is 13 characters long, hence the leading 0D. The forward flag leaves no trace in
    // the bytes.
    EXPECT_EQ(BytesOf(memory), Hex("0000000D 4170706C7920456C656D656E74"));

    TestToken other("Type", false);
    memory.SetPosition(0);
    OVIStream reader(memory);
    other.Read(reader);
    EXPECT_EQ(other.GetName(), "Type");
    EXPECT_FALSE(other.GetForward());
    // Position 0 shows that reading consumed nothing, so the stored name cannot replace "Type".
    EXPECT_EQ(reader.GetPosition(), 0);
}

TEST(OVSPTextCommandDelegateTest, ANewDelegateIsIdle)
{
    RecordingCommandDelegate delegate;
    ExpectIdle(delegate);
    delegate.TextDestroyed();
    ExpectIdle(delegate);
}

TEST(OVSPTextCommandDelegateTest, ARefusedTokenLeavesTheDelegateIdle)
{
    RecordingCommandDelegate delegate;
    delegate.mAccept = false;
    TestToken token("Delete", true);
    EXPECT_FALSE(delegate.BeginToken(&token));
    ASSERT_EQ(delegate.mQuestions.size(), 1u);
    // The token is already current while the question is asked, and is withdrawn once the answer
    // is no.
    EXPECT_EQ(delegate.mQuestions[0].mCurrent, &token);
    ExpectIdle(delegate);
}

TEST(OVSPTextCommandDelegateTest, ARefusedNestedTokenAbandonsTheForwardedOuterOne)
{
    RecordingCommandDelegate delegate;
    TestToken outer("Paste", true);
    ASSERT_TRUE(delegate.BeginToken(&outer));
    delegate.mAccept = false;
    TestToken inner("Insert", true);
    // Refusing the inner token drops the outer one too, although that was accepted earlier. Its
    // later end therefore finds nothing to clear.
    EXPECT_FALSE(delegate.BeginToken(&inner));
    ExpectIdle(delegate);
    delegate.EndToken(&outer);
    ExpectIdle(delegate);

    // The next edit starts afresh and is forwarded again.
    delegate.mAccept = true;
    TestToken next("Type", true);
    ASSERT_TRUE(delegate.BeginToken(&next));
    // The flag is still clear during the question and set after acceptance, so a subclass can tell
    // a new edit from one nested in a forwarded edit.
    EXPECT_FALSE(delegate.mQuestions.back().mForwarding);
    EXPECT_TRUE(delegate.IsForwarding());
}

TEST(OVSPTextCommandDelegateTest, AForwardedTokenStaysCurrentWhileNestedTokensPass)
{
    RecordingCommandDelegate delegate;
    TestToken outer("Expand Dual Dialogue", true);
    ASSERT_TRUE(delegate.BeginToken(&outer));
    EXPECT_EQ(delegate.GetCurrentToken(), &outer);
    EXPECT_TRUE(delegate.IsForwarding());

    TestToken first("Delete", true);
    TestToken second("Type", false);
    ASSERT_TRUE(delegate.BeginToken(&first));
    delegate.EndToken(&first);
    ASSERT_TRUE(delegate.BeginToken(&second));
    delegate.EndToken(&second);
    EXPECT_EQ(delegate.GetCurrentToken(), &outer);
    EXPECT_TRUE(delegate.IsForwarding());

    // Every question saw the outer token, and only the first one saw the
    // flag clear: a subclass forwards the outer edit once.
    ASSERT_EQ(delegate.mQuestions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(delegate.mQuestions[i].mCurrent, &outer);
        EXPECT_EQ(delegate.mQuestions[i].mForwarding, i > 0);
    }

    delegate.EndToken(&outer);
    ExpectIdle(delegate);
}

TEST(OVSPTextCommandDelegateTest, ATokenNotForwardedIsReplacedByTheFirstNestedOne)
{
    RecordingCommandDelegate delegate;
    TestToken key("Tab Key", false);
    ASSERT_TRUE(delegate.BeginToken(&key));
    EXPECT_EQ(delegate.GetCurrentToken(), &key);
    EXPECT_FALSE(delegate.IsForwarding());

    TestToken element("Apply Element", true);
    ASSERT_TRUE(delegate.BeginToken(&element));
    // The outer token was accepted but not forwarded, so it gives way before the inner question is
    // asked.
    EXPECT_EQ(delegate.mQuestions.back().mCurrent, &element);
    EXPECT_EQ(delegate.GetCurrentToken(), &element);
    EXPECT_TRUE(delegate.IsForwarding());

    delegate.EndToken(&element);
    ExpectIdle(delegate);
    // The replaced outer token no longer counts.
    delegate.EndToken(&key);
    ExpectIdle(delegate);
}

TEST(OVSPTextCommandDelegateTest, EndingATokenThatIsNotCurrentChangesNothing)
{
    RecordingCommandDelegate delegate;
    TestToken current("Paste", true);
    // Same name and flag as the current token, so only a comparison by address can tell the two
    // apart.
    TestToken stranger("Paste", true);
    ASSERT_TRUE(delegate.BeginToken(&current));
    delegate.EndToken(&stranger);
    EXPECT_EQ(delegate.GetCurrentToken(), &current);
    EXPECT_TRUE(delegate.IsForwarding());
    delegate.EndToken(&current);
    ExpectIdle(delegate);
}

} // namespace
