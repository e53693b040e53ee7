/*
 * Feeds HTTP answers to the response reader by hand, without a socket: header lines one at a time,
 * then the body in pieces, then the end of the data. The tests pin down how the length is found in
 * its line, which line ends the header, and when a body counts as whole, be it measured by a
 * length, by chunks or by the end of the data.
 */
#include "OVUpdateResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Reads the header lines of the text (each ended by a line feed), then the
// rest as the body in pieces of the size; the end of the data comes last
// when ended is set.
struct UpdateResponseRead
{
    OVUpdateResponse mResponse;
    std::string mBody;
};

// Leaves the carriage return on each line, because the reader needs it to recognise the header's
// end. For "HTTP/1.1 200 OK\r\n" the feed is at 16, so the line passed has 16 characters and the
// next starts at 17.
UpdateResponseRead ReadUpdateResponse(const std::string& text, std::size_t piece, bool ended = true)
{
    UpdateResponseRead read;
    std::size_t at = 0;
    while (!read.mResponse.IsHeaderDone() && at < text.size()) {
        const std::size_t feed = text.find('\n', at);
        const std::size_t end = feed == std::string::npos ? text.size() : feed;
        read.mResponse.ReadHeaderLine(text.substr(at, end - at));
        // A last line without a feed takes the rest of the text, which ends the loop and leaves no
        // body.
        at = feed == std::string::npos ? text.size() : feed + 1;
    }
    // Called even when the text ran out before the blank line, as in the case of a header never
    // ended.
    read.mResponse.EndHeader();
    // The last piece may be shorter: 3005 bytes in pieces of 1024 go in as 1024, 1024 and 957.
    for (; at < text.size(); at += piece)
        read.mResponse.ReadBody(text.data() + at, std::min(piece, text.size() - at), read.mBody);
    if (ended)
        read.mResponse.EndOfData();
    return read;
}

} // namespace

TEST(OVUpdateResponseTest, TheLengthIsReadFromTheSeventeenthCharacterOfItsLine)
{
    struct Case
    {
        const char* mLine;
        int mLength;
    };
    // "Content-Length: " takes 16 characters, so the number starts at the 17th. -1 stands for a
    // value that is no number, which keeps it apart from a real length of 0.
    const std::vector<Case> cases{
        {"Content-Length: 1234\r", 1234},
        {"Content-Length: 0\r", 0},
        {"Content-Length: abc\r", -1},
        // Held elsewhere in the line, the 17th character on is read all the
        // same, and here holds no number.
        {"X-Content-Length: 55\r", -1},
    };
    for (const Case& each : cases) {
        OVUpdateResponse response;
        response.ReadHeaderLine("HTTP/1.1 200 OK\r");
        EXPECT_FALSE(response.ReadHeaderLine(each.mLine));
        // True even for the lines without a number: that the field was seen and what it holds are
        // told separately.
        EXPECT_TRUE(response.HasContentLength());
        EXPECT_EQ(response.GetContentLength(), each.mLength) << each.mLine;
    }
}

TEST(OVUpdateResponseTest, OnlyALineStartingWithACarriageReturnEndsTheHeader)
{
    OVUpdateResponse response;
    EXPECT_FALSE(response.ReadHeaderLine("HTTP/1.1 200 OK\r"));
    // A line with nothing in it, not even a carriage return, does not end the header, and the
    // lines after it are still read.
    EXPECT_FALSE(response.ReadHeaderLine(""));
    EXPECT_FALSE(response.ReadHeaderLine("Server: test\r"));
    EXPECT_TRUE(response.ReadHeaderLine("\r"));
    EXPECT_EQ(response.GetStatus(), 200);
}

TEST(OVUpdateResponseTest, OnlyAWholeBodyWithStatus200IsWhole)
{
    const std::string body = "PK" + std::string(3000, 'x') + "end";
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    std::string chunked;
    // The 3005 bytes become chunks of 1000, 1000, 1000 and 5, with sizes written as 3E8 and 5.
    // Each size carries an extension that must be skipped. The closing chunk of size 0 is left to
    // the cases, so that one can omit it.
    for (std::size_t at = 0; at < body.size(); at += 1000) {
        const std::string piece = body.substr(at, 1000);
        char size[16];
        std::snprintf(size, sizeof size, "%zX", piece.size());
        chunked += std::string(size) + ";name=value\r\n" + piece + "\r\n";
    }
    struct Case
    {
        const char* mWhat;
        std::string mText;
        bool mEnded;
        bool mWhole;
        std::string mBody;
    };
    // The expected body is given for failures too: a 404 still hands over its body but is not
    // whole, and a chunk of size 3 followed by "abcdef" yields just "abc". Without a length or
    // chunks, only the end of the data makes a body whole, hence the case that is not ended.
    // FFFFFFFFFF announces about a tebibyte.
    const std::vector<Case> cases{
        {"length", "HTTP/1.1 200 OK\r\n" + length + "\r\n" + body, true, true, body},
        {"length, more sent than it", "HTTP/1.1 200 OK\r\n" + length + "\r\n" + body + "junk", true,
         true, body},
        {"length, cut short", "HTTP/1.1 200 OK\r\n" + length + "\r\n" + body.substr(0, 99), true,
         false, body.substr(0, 99)},
        {"status 404", "HTTP/1.1 404 Not Found\r\n" + length + "\r\n" + body, true, false, body},
        {"status 500", "HTTP/1.0 500 Oops\r\n" + length + "\r\n" + body, true, false, body},
        {"no status line", length + "\r\n" + body, true, false, ""},
        {"no length, to the end", "HTTP/1.1 200 OK\r\n\r\n" + body, true, true, body},
        {"no length, not ended", "HTTP/1.1 200 OK\r\n\r\n" + body, false, false, body},
        {"header never ended", "HTTP/1.1 200 OK\r\n" + length, true, false, ""},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked +
             "0\r\nX-Trailer: 1\r\n\r\n",
         true, true, body},
        {"chunked over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\ntransfer-encoding: Chunked\r\n\r\n" + chunked +
             "0\r\n\r\n",
         true, true, body},
        {"chunked without its last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, true, false, body},
        {"chunked, a size that is no number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", true, false,
         ""},
        {"chunked, data longer than its size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcdef\r\n0\r\n\r\n", true,
         false, "abc"},
        {"chunked, a size past any archive",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\nab", true, false, ""},
    };
    for (const Case& each : cases) {
        // Every way of cutting the body into pieces reads the same.
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1024}}) {
            // Pieces of one byte split every chunk size and line end, so the reader has to keep
            // its place between calls.
            const UpdateResponseRead read = ReadUpdateResponse(each.mText, piece, each.mEnded);
            EXPECT_EQ(read.mResponse.IsWhole(), each.mWhole) << each.mWhat << ", pieces " << piece;
            EXPECT_EQ(read.mBody, each.mBody) << each.mWhat << ", pieces " << piece;
        }
    }
}
