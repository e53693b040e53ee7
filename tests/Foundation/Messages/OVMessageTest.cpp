/*
 * Checks that a message gives its name and argument both directly and through an OVNotification,
 * which points to a message, adds a sender and answers with empty strings when it has no message.
 */
#include "OVMessage.h"
#include "OVGenericMessage.h"
#include "OVNotification.h"

#include <gtest/gtest.h>

namespace {

// Overrides the name only, so GetArgument shows the base class's empty default.
class NamedOnly : public OVMessage
{
public:
    std::string GetName() const override { return "Named Only"; }
};

TEST(OVMessageTest, GenericMessageCarriesItsNameAndArgument)
{
    const OVGenericMessage plain("Text Changed");
    EXPECT_EQ(plain.GetName(), "Text Changed");
    EXPECT_EQ(plain.GetArgument(), "");

    const OVGenericMessage withArgument("Edit", "Scene 12");
    EXPECT_EQ(withArgument.GetName(), "Edit");
    EXPECT_EQ(withArgument.GetArgument(), "Scene 12");

    EXPECT_EQ(NamedOnly().GetArgument(), "");
}

TEST(OVMessageTest, NotificationReadsItsMessage)
{
    int sender = 0;
    const OVGenericMessage message("Edit", "Scene 12");
    const OVNotification notification(&message, &sender);
    EXPECT_EQ(notification.GetName(), "Edit");
    EXPECT_EQ(notification.GetArgument(), "Scene 12");
    EXPECT_EQ(notification.mSender, &sender);

    // The sender does not depend on the message and may be set without one.
    const OVNotification empty(nullptr, &sender);
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetArgument(), "");
    EXPECT_EQ(OVNotification().mSender, nullptr);
}

} // namespace
