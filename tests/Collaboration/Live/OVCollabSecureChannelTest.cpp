// The session's channel between two ends in memory: the same code makes a
// channel both ways, any other code, or bytes that are no handshake, make
// none and leave nothing read.

#include "OVCollabSecureChannel.h"
#include "LiveWire.h"
#include "OVCollabInvitationCode.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Failure = OVCollabSecureChannel::Failure;
using Role = OVCollabSecureChannel::Role;

// Derives the key for a code once and keeps it for all tests. The map is keyed by the text as
// typed, so two spellings of one code are derived separately and their keys must come out equal by
// themselves. The returned reference stays good, since a std::map does not move its entries when
// it grows.
const std::string& KeyOf(const std::string& code)
{
    static std::map<std::string, std::string> keys;
    auto found = keys.find(code);
    if (found == keys.end())
        found = keys.emplace(code, OVCollabInvitationCode::DeriveKey(code)).first;
    return found->second;
}

// Passes the two ends' bytes to and fro until neither has more; what each
// read is kept, and everything that went between them.
struct ChannelPair
{
    ChannelPair(const std::string& hostCode, const std::string& joinerCode)
        : mHost(Role::kHost, KeyOf(hostCode)), mJoiner(Role::kJoiner, KeyOf(joinerCode))
    {}

    void Pump()
    {
        // The bound ends the test should the two ends keep answering each other for ever.
        for (int round = 0; round < 20; ++round) {
            // Both outputs are taken before either is delivered, so an answer to this round's
            // bytes travels in the next round. Two empty outputs therefore mean that both ends are
            // done.
            const std::string toHost = mJoiner.TakeOutgoing();
            const std::string toJoiner = mHost.TakeOutgoing();
            if (toHost.empty() && toJoiner.empty())
                return;
            mWire += toHost + toJoiner;
            // What Receive() returns is not looked at here; tests ask IsEstablished() or
            // GetFailure() after pumping.
            mHost.Receive(toHost, mHostRead);
            mJoiner.Receive(toJoiner, mJoinerRead);
        }
    }

    OVCollabSecureChannel mHost;
    OVCollabSecureChannel mJoiner;
    std::string mHostRead;
    std::string mJoinerRead;
    std::string mWire;
};

} // namespace

TEST(CollabSecureChannelTest, TheSameCodeMakesAChannelThatCarriesNoClearText)
{
    // The code as typed by the joiner need not look as shown.
    ChannelPair pair("7K2M-9QXW-4RTZ", " 7k2m 9qxw 4rtz ");
    const std::string script = LiveWire("document", 2, "INT. SECRET LAB - NIGHT");
    // Sent before the handshake is over: it waits for it.
    pair.mJoiner.Send(LiveWire("add user", 2, "Ben"));
    pair.mHost.Send(LiveWire("acknowledgement", 1, "9.0.9"));
    pair.Pump();
    ASSERT_TRUE(pair.mHost.IsEstablished());
    ASSERT_TRUE(pair.mJoiner.IsEstablished());
    pair.mHost.Send(script);
    pair.Pump();
    EXPECT_EQ(pair.mHostRead, LiveWire("add user", 2, "Ben"));
    // The packet that waited for the handshake comes out ahead of the script sent after it.
    EXPECT_EQ(pair.mJoinerRead, LiveWire("acknowledgement", 1, "9.0.9") + script);
    // Packet names must be hidden as well as their data.
    for (const char* clear : {"SECRET LAB", "Ben", "9.0.9", "add user", "document"})
        EXPECT_EQ(pair.mWire.find(clear), std::string::npos) << clear;
}

TEST(CollabSecureChannelTest, AnotherCodeMakesNoChannelAndNothingIsRead)
{
    struct Case
    {
        const char* mWhat;
        std::string mJoinerCode;
    };
    const std::vector<Case> cases{
        {"one symbol off", "7K2M-9QXW-4RTY"},
        {"empty", ""},
        {"another code", OVCollabInvitationCode::NewCode()},
    };
    for (const Case& c : cases) {
        ChannelPair pair("7K2M-9QXW-4RTZ", c.mJoinerCode);
        pair.mJoiner.Send(LiveWire("add user", 2, "Mallory"));
        pair.mHost.Send(LiveWire("acknowledgement", 1, "9.0.9"));
        pair.Pump();
        // Each end has to notice the mismatch for itself; neither may be left waiting.
        EXPECT_EQ(pair.mHost.GetFailure(), Failure::kWrongCode) << c.mWhat;
        EXPECT_EQ(pair.mJoiner.GetFailure(), Failure::kWrongCode) << c.mWhat;
        EXPECT_EQ(pair.mHostRead, "") << c.mWhat;
        EXPECT_EQ(pair.mJoinerRead, "") << c.mWhat;
        // The packets queued before the handshake must not go out in the clear once it has failed.
        EXPECT_EQ(pair.mWire.find("9.0.9"), std::string::npos) << c.mWhat;
        EXPECT_EQ(pair.mWire.find("Mallory"), std::string::npos) << c.mWhat;
    }
}

TEST(CollabSecureChannelTest, BytesThatAreNoHandshakeFailTheHostsChannel)
{
    struct Case
    {
        const char* mWhat;
        std::string mBytes;
        Failure mFailure;
    };
    // The count of 5 keeps the header's final zero byte, at which a plain C string would end. Its
    // last two bytes, 0x4000, give the 16384 bytes that follow. Four records make 4 * 16389 =
    // 65556 bytes.
    std::string records;
    // Handshake records of 16 KiB each, as many as a peer likes.
    for (int i = 0; i < 4; ++i)
        records += std::string("\x16\x03\x01\x40\x00", 5) + std::string(16384, '\x01');
    // The first two do not begin as a handshake and are refused for that. The third begins as one
    // but never completes, so only a bound on its size can stop it.
    const std::vector<Case> cases{
        {"a packet in the clear", LiveWire("add user", 2, "Eve"), Failure::kNotASession},
        {"garbage", std::string(300, '\x7f'), Failure::kNotASession},
        {"endless handshake records", records, Failure::kTooLong},
    };
    for (const Case& c : cases) {
        OVCollabSecureChannel host(Role::kHost, KeyOf("7K2M-9QXW-4RTZ"));
        host.Send("acknowledgement");
        std::string read;
        // Fed as a network would, a share at a time.
        for (std::size_t at = 0; at < c.mBytes.size(); at += 4096)
            if (!host.Receive(c.mBytes.substr(at, 4096), read))
                break;
        EXPECT_EQ(host.GetFailure(), c.mFailure) << c.mWhat;
        EXPECT_FALSE(host.IsEstablished()) << c.mWhat;
        EXPECT_EQ(read, "") << c.mWhat;
        // Other bytes may still be waiting to go out, but not the text queued above.
        EXPECT_EQ(host.TakeOutgoing().find("acknowledgement"), std::string::npos) << c.mWhat;
    }
}

TEST(CollabInvitationCodeTest, CodesAreFreshWellFormedAndForgivingToType)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string code = OVCollabInvitationCode::NewCode();
        // Three groups of four symbols and two dashes, at 4 and 9. A wrong size stops the test
        // here, before those places are indexed.
        ASSERT_EQ(code.size(), 14u) << code;
        EXPECT_EQ(code[4], '-');
        EXPECT_EQ(code[9], '-');
        EXPECT_TRUE(OVCollabInvitationCode::IsWellFormed(code)) << code;
        EXPECT_TRUE(seen.insert(code).second) << code;
    }
    // Spaces and dashes go, letters become capitals, "o" reads as 0, and "i" and "l" both read as
    // 1: "oil 2" gives "0112".
    EXPECT_EQ(OVCollabInvitationCode::Normalize(" ab-cd oil 2"), "ABCD0112");
    // This code has all twelve symbols, so it is refused for a symbol and not for its length; the
    // next one is a symbol short.
    EXPECT_FALSE(OVCollabInvitationCode::IsWellFormed("ABCD-EFGH-JKMU"));
    EXPECT_FALSE(OVCollabInvitationCode::IsWellFormed("ABCD-EFGH-JKM"));
    EXPECT_EQ(OVCollabInvitationCode::DeriveKey("7k2m 9qxw 4rtz"),
              OVCollabInvitationCode::DeriveKey("7K2M-9QXW-4RTZ"));
    EXPECT_EQ(OVCollabInvitationCode::DeriveKey("0000-1111-2222"),
              OVCollabInvitationCode::DeriveKey("oooo-iiii-2222"));
    EXPECT_NE(OVCollabInvitationCode::DeriveKey("7K2M-9QXW-4RTZ"),
              OVCollabInvitationCode::DeriveKey("7K2M-9QXW-4RTY"));
    // Even an empty code gives a key of full length, so a channel can be made with it and then
    // fail as a wrong code.
    EXPECT_EQ(OVCollabInvitationCode::DeriveKey("").size(), OVCollabInvitationCode::kKeyBytes);
}
