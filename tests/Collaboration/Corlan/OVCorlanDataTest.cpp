/*
 * Pins down how an OVCorlanData message turns into bytes and is read back: header lines of name,
 * tab and value, an empty line, then the body. Writing tests compare Serialize or a socket's
 * mWritten with literal wire text. Reading tests script a CorlanMemorySocket with a first chunk
 * and sometimes a later one, pass it through ReadResponse, and also check which byte counts were
 * asked for. Damaged or oversized input has to yield an empty or shortened message rather than an
 * error.
 */
#include "OVCorlanData.h"
#include "CorlanMemorySocket.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends the last header line and adds the empty line after it, so the text before it carries no
// line end of its own.
const std::string kEnd = "\r\n\r\n";

OVCorlanData ReadResponse(CorlanMemorySocket& socket)
{
    OVCorlanData response;
    response.Read(socket);
    return response;
}

} // namespace

TEST(OVCorlanDataTest, SignInRequestIsFourHeaderLinesAndAnEmptyLine)
{
    // The four-argument constructor writes Content-Length even for an empty body, and puts it
    // between the password and the action.
    const OVCorlanData request("ann", "secret", "login request", "");
    EXPECT_EQ(request.Serialize(), "Username\tann\r\nPassword\tsecret\r\nContent-Length\t0\r\n"
                                   "Action\tlogin request\r\n\r\n");

    CorlanMemorySocket socket("");
    request.Write(socket);
    EXPECT_EQ(socket.mWritten, request.Serialize());
    CorlanMemorySocket closed("");
    closed.mOpen = false;
    request.Write(closed);
    EXPECT_EQ(closed.mWritten, "") << "nothing goes to a closed socket";
}

TEST(OVCorlanDataTest, ValuesKeepTheirLineEndsAndLettersAcrossTheWire)
{
    struct Case
    {
        const char* label;
        std::string value;  // Mac OS Roman
        std::string onWire; // the value's bytes on its header line
    };
    // A CRLF inside a value would end its header line early, so the pair travels as a marker
    // between two tabs and is turned back on reading. A lone CR or LF ends no line and passes
    // unchanged. The byte 8E is one Mac OS Roman letter and becomes the two UTF-8 bytes C3 A9.
    const Case cases[] = {
        {"two lines", "first\r\nsecond", "first\tInsHeadEndRecord. \tsecond"},
        {"lone CR", "a\rb", "a\rb"},
        {"lone LF", "a\nb", "a\nb"},
        {"e acute", "caf\x8E", "caf\xC3\xA9"},
        {"tab inside", "a\tb", "a\tb"},
    };
    for (const Case& c : cases) {
        OVCorlanData message;
        message.AddHeader("VersionComment", c.value);
        const std::string wire = message.Serialize();
        EXPECT_EQ(wire, "VersionComment\t" + c.onWire + "\r\n\r\n") << c.label;

        CorlanMemorySocket socket(wire);
        const OVCorlanData back = ReadResponse(socket);
        EXPECT_EQ(back.GetHeader("VersionComment"), c.value) << c.label;
    }
}

TEST(OVCorlanDataTest, InvalidUtf8ReadsAsQuestionMarks)
{
    // FF can't occur in UTF-8, and C3 opens a two-byte letter that the line end cuts short. Each
    // bad byte becomes one question mark.
    CorlanMemorySocket socket("Filename\tab\xFF\xC3" + kEnd);
    EXPECT_EQ(ReadResponse(socket).GetHeader("Filename"), "ab??");
}

TEST(OVCorlanDataTest, BodyIsEverythingAfterTheEmptyLineUpToWhatArrived)
{
    struct Case
    {
        const char* label;
        std::string first;
        std::string later;
        std::string body;
        std::vector<long long> reads; // the counts Read was asked for
    };
    // A body needs a Content-Length that reads as a positive number. Read then asks for the
    // announced length less what came with the headers: 10 - 4 = 6, or 99999999999 - 2 =
    // 99999999997, which doesn't fit in 32 bits. Bytes beyond the announced length are kept if
    // they arrived with the headers.
    const Case cases[] = {
        {"whole with the headers", "Content-Length\t5" + kEnd + "hello", "", "hello", {}},
        {"4 of 10, then 6 more", "Content-Length\t10" + kEnd + "0123", "456789", "0123456789", {6}},
        {"4 of 10, then the peer closes", "Content-Length\t10" + kEnd + "0123", "", "0123", {6}},
        {"length 0 with stray bytes", "Content-Length\t0" + kEnd + "stray", "", "", {}},
        {"no length", "Action\tx" + kEnd + "stray", "", "", {}},
        {"length abc", "Content-Length\tabc" + kEnd + "stray", "", "", {}},
        {"length -3", "Content-Length\t-3" + kEnd + "stray", "", "", {}},
        {"huge length", "Content-Length\t99999999999" + kEnd + "ab", "", "ab", {99999999997}},
        {"too large for any number",
         "Content-Length\t99999999999999999999999" + kEnd + "ab",
         "",
         "",
         {}},
        {"more than announced", "Content-Length\t2" + kEnd + "abcd", "", "abcd", {}},
    };
    for (const Case& c : cases) {
        CorlanMemorySocket socket(c.first, c.later);
        const OVCorlanData response = ReadResponse(socket);
        EXPECT_EQ(response.GetBody(), c.body) << c.label;
        EXPECT_EQ(socket.mReadCounts, c.reads) << c.label;
        // With 10 announced and 4 arrived, GetContentLength has to say 4, so it always matches the
        // body it describes.
        if (!c.body.empty()) {
            EXPECT_EQ(response.GetContentLength(), c.body.size())
                << c.label << ": the length is what arrived";
        }
    }
}

TEST(OVCorlanDataTest, WhatIsNotAMessageReadsAsAnEmptyOne)
{
    struct Case
    {
        const char* label;
        std::string first;
    };
    // Without the empty line nothing counts, not even the complete Action line before it. The
    // padded case has 1048576 bytes in one value alone, so its headers pass 1 MiB although they do
    // end properly.
    const Case cases[] = {
        {"closed before the empty line", "Action\tlogin response\r\nContent-Length\t3\r\n"},
        {"nothing at all", ""},
        {"headers over 1 MiB",
         "Action\tlogin response\r\nPad\t" + std::string(1024 * 1024, 'x') + kEnd + "yes"},
    };
    for (const Case& c : cases) {
        CorlanMemorySocket socket(c.first, "yes");
        const OVCorlanData response = ReadResponse(socket);
        EXPECT_TRUE(response.GetHeaders().empty()) << c.label;
        EXPECT_EQ(response.GetAction(), "") << c.label;
        EXPECT_EQ(response.GetBody(), "") << c.label;
        // No body may be asked for once the headers are given up, though the socket still has
        // "yes" to give.
        EXPECT_TRUE(socket.mReadCounts.empty()) << c.label;
    }
}

TEST(OVCorlanDataTest, HeaderLinesWithoutATabAreDroppedAndTheFirstOfANameCounts)
{
    // Two of the lines have no tab, one of them holding a lone CR and a control byte, and both are
    // dropped. ProjectList has a tab and no value, so it stays as a header with an empty value.
    CorlanMemorySocket socket("Action\tlogin response\r\nno tab here\r\n\r\x01\r\nAction\tother"
                              "\r\nProjectList\t" +
                              kEnd);
    const OVCorlanData response = ReadResponse(socket);
    ASSERT_EQ(response.GetHeaders().size(), 3u);
    EXPECT_EQ(response.GetAction(), "login response");
    // The second Action stays in the list in its place; lookups by name just stop at the first.
    EXPECT_EQ(response.GetHeaders()[1].second, "other");
    EXPECT_EQ(response.GetHeader("ProjectList"), "");
}

TEST(OVCorlanDataTest, SetBodyReplacesOrAppendsTheLength)
{
    OVCorlanData without;
    without.AddHeader("Action", "x");
    without.SetBody("abc");
    EXPECT_EQ(without.Serialize(), "Action\tx\r\nContent-Length\t3\r\n\r\nabc");

    // This constructor has already written a length of 0, so SetBody changes it to 5 where it
    // stands. In the message above there was none, and the line went to the end.
    OVCorlanData with("u", "p", "save document request", "");
    with.AddHeader("Filename", "Pilot.ovx");
    with.SetBody("12345");
    EXPECT_EQ(with.Serialize(),
              "Username\tu\r\nPassword\tp\r\nContent-Length\t5\r\n"
              "Action\tsave document request\r\nFilename\tPilot.ovx\r\n\r\n12345");
}

TEST(OVCorlanDataTest, SetHeaderReplacesEveryValueOfTheNameAndAddsNone)
{
    // Both FileVersion lines become 7 and DraftName isn't added, so the count stays at two.
    // GetHeaderNumber gives 0 for a missing name, which a caller can't tell from a header holding
    // 0.
    OVCorlanData message;
    message.AddHeader("FileVersion", 3);
    message.AddHeader("FileVersion", "4");
    message.SetHeader("FileVersion", 7);
    message.SetHeader("DraftName", "Blue");
    ASSERT_EQ(message.GetHeaders().size(), 2u);
    EXPECT_EQ(message.GetHeaders()[0].second, "7");
    EXPECT_EQ(message.GetHeaders()[1].second, "7");
    EXPECT_EQ(message.GetHeaderNumber("FileVersion"), 7u);
    EXPECT_EQ(message.GetHeaderNumber("DraftName"), 0u);
}
