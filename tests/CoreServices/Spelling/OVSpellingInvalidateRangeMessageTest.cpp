/*
 * Builds invalidation messages through both constructors and checks what they carry and which
 * offsets their range gives once resolved against a text. The last test sends a message through a
 * notification center: Checker registers under the message's name and the sending text, Post
 * passes it the notification, and it takes the value and sender out. The manager held in the
 * message and the sender of the notification are two separate pointers, and that test gives them
 * different addresses.
 */
#include "OVSpellingInvalidateRangeMessage.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVStringText.h"
#include "OVTextPosition.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

namespace {

// Stands for a text's spelling manager: only its address is used.
OVSpellCheck* const kManager = reinterpret_cast<OVSpellCheck*>(0x1000);

TEST(OVSpellingInvalidateRangeMessageTest, CarriesRangeValueAndSender)
{
    const OVStringText text("Hello world\r");
    const OVSpellingInvalidateRangeMessage message(OVRangeSpec(2, 9), 1, kManager);

    EXPECT_EQ(message.GetName(), "Invalidate Range");
    EXPECT_EQ(message.GetSender(), kManager);
    EXPECT_EQ(message.GetValue(), 1);
    const OVGenericRange<int> range = message.GetRange().GetRange(text);
    EXPECT_EQ(range.mStart, 2);
    EXPECT_EQ(range.mEnd, 9);
}

TEST(OVSpellingInvalidateRangeMessageTest, BuiltFromTheThreeRangeFields)
{
    const OVStringText text("Hello world\r");
    // With a null position the offsets count, so 3 and 7 come back unchanged.
    const OVSpellingInvalidateRangeMessage fixed(3, 7, nullptr, 0, nullptr);
    EXPECT_EQ(fixed.GetRange().GetRange(text).mStart, 3);
    EXPECT_EQ(fixed.GetRange().GetRange(text).mEnd, 7);
    EXPECT_EQ(fixed.GetSender(), nullptr);

    // A position means the empty range there, whatever the offsets say.
    const OVTextPosition position(5);
    const OVSpellingInvalidateRangeMessage atPosition(0, 12, &position, 0, kManager);
    EXPECT_EQ(atPosition.GetRange().GetRange(text).mStart, 5);
    EXPECT_EQ(atPosition.GetRange().GetRange(text).mEnd, 5);
}

// Takes the range of an invalidation message from one text.
class Checker : public OVObserver
{
public:
    void Notify(const OVNotification& notification) override
    {
        // The notification holds a base pointer, so the message type has to be recovered. A failed
        // ASSERT returns from Notify at once and leaves the fields at their starting values.
        const auto* message =
            dynamic_cast<const OVSpellingInvalidateRangeMessage*>(notification.mMessage);
        ASSERT_NE(message, nullptr);
        mValue = message->GetValue();
        mSender = notification.mSender;
    }

    // Neither starting value is one the test expects, so a notification that never arrives fails
    // it too.
    int mValue = -1;
    const void* mSender = nullptr;
};

TEST(OVSpellingInvalidateRangeMessageTest, ObserversGetTheMessageBackFromTheCentre)
{
    StTestNotificationCenter center;
    OVStringText text("abc");
    // Converting to the base once gives registration, posting and the final comparison the same
    // address.
    const OVSubject* sender = &text;
    Checker checker;
    center.Center().AddObserver(&checker, OVSpellingInvalidateRangeMessage::kName, sender);

    const OVSpellingInvalidateRangeMessage message(OVRangeSpec(0, 3), 1, kManager);
    center.Center().Post(OVNotification(&message, sender));

    EXPECT_EQ(checker.mValue, 1);
    EXPECT_EQ(checker.mSender, sender);
    // Locals are destroyed in reverse order, checker before center, so the observer is taken out
    // while it still exists.
    center.Center().RemoveObserver(&checker, "");
}

} // namespace
