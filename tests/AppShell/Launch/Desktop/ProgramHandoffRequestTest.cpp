/*
 * Checks the message a second start of the program sends to the running one, and the name of the
 * socket for it. Lists of files are encoded and decoded again, then cut short or spoiled, to tell
 * three outcomes apart: complete, more bytes needed, and broken. The functions are called directly
 * on strings, so no socket is opened.
 */
#include "ProgramHandoffRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;

// What a second start sends reads back as the files it named, and only a
// whole request does.
TEST(ProgramHandoffRequestTest, ARequestReadsBackAsItsFilesAndOnlyWhenWhole)
{
    // The second name carries a space and UTF-8 bytes, which must come back unchanged.
    const std::vector<std::string> files = {"/home/w/lighthouse.ovx",
                                            "/home/w/a b/\xC3\xA9t\xC3\xA9.ovx"};
    const std::string request = EncodeProgramHandoffRequest(files);
    const ProgramHandoffRequest whole = DecodeProgramHandoffRequest(request);
    EXPECT_EQ(whole.mState, ProgramHandoffRequest::State::kComplete);
    EXPECT_EQ(whole.mFiles, files);
    // Every beginning of it asks for more.
    for (std::size_t size = 0; size < request.size(); ++size)
        EXPECT_EQ(DecodeProgramHandoffRequest(std::string_view(request).substr(0, size)).mState,
                  ProgramHandoffRequest::State::kNeedMore)
            << size;
    // None at all: the running program brings its window forward.
    const ProgramHandoffRequest none = DecodeProgramHandoffRequest(EncodeProgramHandoffRequest({}));
    EXPECT_EQ(none.mState, ProgramHandoffRequest::State::kComplete);
    EXPECT_TRUE(none.mFiles.empty());
}

TEST(ProgramHandoffRequestTest, BytesThatAreNoRequestOfOursAreBroken)
{
    const struct
    {
        const char* mWhat;
        // The s suffix on the literals keeps the NUL bytes inside them; a plain literal would end
        // at the first one.
        std::string mBytes;
    } cases[] = {
        {"another header", "orvane-open 2\n/a\0\0"s},
        {"another program", "GET / HTTP/1.1\r\n"s},
        {"a relative path", "orvane-open 1\nnotes.ovx\0\0"s},
        {"a relative path under way", "orvane-open 1\nnot"s},
        {"bytes after the end", "orvane-open 1\n/a\0\0/b\0\0"s},
        {"too large", "orvane-open 1\n/" + std::string(kProgramHandoffLargestRequest, 'x')},
    };
    for (const auto& testCase : cases) {
        const ProgramHandoffRequest request = DecodeProgramHandoffRequest(testCase.mBytes);
        EXPECT_EQ(request.mState, ProgramHandoffRequest::State::kBroken) << testCase.mWhat;
        // No file comes out, even where a well-formed /a stood before the spoiled part.
        EXPECT_TRUE(request.mFiles.empty()) << testCase.mWhat;
    }
    std::string many(kProgramHandoffHeader);
    // The loop includes the limit itself, so it adds one file more than is allowed.
    for (std::size_t index = 0; index <= kProgramHandoffMostFiles; ++index)
        many += "/f"s + '\0';
    EXPECT_EQ(DecodeProgramHandoffRequest(many).mState, ProgramHandoffRequest::State::kBroken);
}

// One socket per user and display, a short name whatever the display is
// called.
TEST(ProgramHandoffRequestTest, TheSocketIsNamedAfterTheUserAndTheDisplay)
{
    // The colon becomes an underscore, so :0 ends the name as _0.
    EXPECT_EQ(ProgramHandoffSocketName(1000, ":0"), "org.orvane.Orvane.program-1000-_0");
    EXPECT_NE(ProgramHandoffSocketName(1000, ":0"), ProgramHandoffSocketName(1000, ":1"));
    EXPECT_NE(ProgramHandoffSocketName(1000, ":0"), ProgramHandoffSocketName(1001, ":0"));
    EXPECT_EQ(ProgramHandoffSocketName(7, ""), "org.orvane.Orvane.program-7-none");
    const std::string wayland = ProgramHandoffSocketName(7, "/run/user/7/" + std::string(200, 'w'));
    // A display of 212 characters still gives a name under 80, without a slash.
    EXPECT_LT(wayland.size(), 80u);
    EXPECT_EQ(wayland.find('/'), std::string::npos);
}
