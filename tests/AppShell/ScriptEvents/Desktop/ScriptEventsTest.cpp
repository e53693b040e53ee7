// Script-integration events from another program: a real client on the
// launched program's own socket, the front window a real script window (or a
// text window), the engine and the shipped font real.

#include "LaunchedProgramTestSupport.h"
#include "OMDisplayMgr.h"
#include "OMOrvaneApp.h"
#include "OMScriptEventEndpoint.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptEvent.h"
#include "OVScriptEventFrameReader.h"
#include "ScriptEventCodes.h"
#include "ScriptEventFrames.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kProgramEventClass = ScriptEventCode("OVR2");

// A writer's tool on the other end of the socket. Replies are waited for
// with the program's event loop running, as the program serves on it.
class ScriptEventTestClient
{
public:
    // A failed connection leaves the socket at -1, which IsConnected reports and the destructor
    // skips. The address starts zeroed and the copy stops one byte short, so the path keeps its
    // terminator.
    explicit ScriptEventTestClient(const std::string& path)
    {
        mSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(mSocket);
            mSocket = -1;
        }
    }
    ~ScriptEventTestClient()
    {
        if (mSocket >= 0)
            ::close(mSocket);
    }
    // The destructor closes the descriptor, so a copy would close the same number twice.
    ScriptEventTestClient(const ScriptEventTestClient&) = delete;
    ScriptEventTestClient& operator=(const ScriptEventTestClient&) = delete;

    bool IsConnected() const { return mSocket >= 0; }
    int Socket() const { return mSocket; }

    // The socket blocks, so a request too big for the socket's buffers waits here until the
    // program reads. The program reads on the test's main thread, so large sends have to come from
    // another one. MSG_NOSIGNAL turns a closed peer into a failed check instead of a signal that
    // ends the test run.
    void SendBytes(const std::string& bytes)
    {
        ASSERT_EQ(::send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }

    // The next reply, or nothing when the program closed the connection or
    // did not answer within the time.
    std::optional<std::pair<std::int32_t, OVScriptEvent>> Receive(int milliseconds = 5000)
    {
        std::optional<std::pair<std::int32_t, OVScriptEvent>> reply;
        // The reply is taken before the closed flag is looked at, so an answer that arrives
        // together with the close is still returned. The wait's own result is dropped because an
        // empty reply already tells of a timeout or a close.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                Pull();
                reply = TakeReply();
                return reply.has_value() || mClosed;
            },
            milliseconds));
        return reply;
    }

    // Replies are not matched to requests, so this gives the right answer only when no earlier
    // reply is still waiting to be read.
    std::optional<std::pair<std::int32_t, OVScriptEvent>> Ask(const OVScriptEvent& event)
    {
        SendBytes(EncodeScriptEventRequest(event));
        return Receive();
    }

    // Whether the program closed the connection within the time.
    bool WasClosed(int milliseconds = 5000)
    {
        // Bytes that arrive while waiting are kept in the buffer, so a later Receive can still
        // find a reply that came before the close.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                Pull();
                return mClosed;
            },
            milliseconds));
        return mClosed;
    }

private:
    // Reads whatever has arrived and never waits: a blocking read would stop the event loop that
    // has to produce the reply.
    void Pull()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(mSocket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                mBytes.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // Zero bytes means the other end closed in order, and errno is looked at only for a
            // negative result. EAGAIN, EWOULDBLOCK and EINTR just mean to try again at the next
            // poll; any other error, such as a reset, counts as closed.
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                mClosed = true;
            return;
        }
    }

    // Cuts one reply off the front of the buffer. Four bytes give the length, highest byte first,
    // and do not count themselves: 00 00 00 06 needs ten bytes in the buffer. Until a frame is
    // complete nothing is removed, so the next poll starts from the same place.
    std::optional<std::pair<std::int32_t, OVScriptEvent>> TakeReply()
    {
        if (mBytes.size() < 4)
            return std::nullopt;
        std::uint32_t length = 0;
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
        // higher bits.
        for (int index = 0; index < 4; ++index)
            length = (length << 8) | static_cast<unsigned char>(mBytes[index]);
        // The subtraction cannot wrap below zero, as at least four bytes were found above.
        if (mBytes.size() - 4 < length)
            return std::nullopt;
        std::int32_t result = 0;
        OVScriptEvent reply;
        EXPECT_TRUE(DecodeScriptEventReply(mBytes.substr(4, length), result, reply));
        // Only this frame goes; the start of a following reply may have come in the same read and
        // has to stay.
        mBytes.erase(0, 4 + static_cast<std::size_t>(length));
        return std::make_pair(result, std::move(reply));
    }

    int mSocket = -1;
    std::string mBytes;
    bool mClosed = false;
};

// The array reference takes only a literal of four characters and its terminator, so an id of the
// wrong length does not compile.
OVScriptEvent ScriptEventOf(std::uint32_t eventClass, const char (&id)[5])
{
    return OVScriptEvent(eventClass, ScriptEventCode(id));
}

OVScriptEvent ScriptEventWithShort(std::uint32_t eventClass, const char (&id)[5],
                                   std::int16_t value)
{
    OVScriptEvent event = ScriptEventOf(eventClass, id);
    event.PutShort(kScriptEventDirectKeyword, value);
    return event;
}

// The direct short of a reply, or nothing.
std::optional<std::int16_t> DirectShortOf(const OVScriptEvent& reply)
{
    // A reply without the parameter gives nothing rather than 0, so the tests can tell "not
    // answered" from an answer of any value.
    std::int16_t value = 0;
    if (!reply.GetShort(kScriptEventDirectKeyword, value))
        return std::nullopt;
    return value;
}

// Writes the four bytes highest first, the order TakeReply reads lengths in: 5 becomes 00 00 00
// 05. The tests use it to build frames by hand that the encoder would not make.
std::string FrameWord(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

} // namespace

class ScriptEventsTest : public LaunchedProgramTest
{
protected:
    // A script shown in front, its paragraphs (type, text) each closed by a
    // return.
    OMNSDocument* ShowScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        // ASSERT macros work only in functions that return void, so a failure is recorded here and
        // null is returned; each caller that goes on to use the document asserts on it.
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        EXPECT_NE(document, nullptr);
        if (!document)
            return nullptr;
        // An empty list leaves the blank document with whatever it starts with, so a test that
        // needs no text at all has to clear it.
        if (!paragraphs.empty())
            SetParagraphs(*ScriptOf(document), paragraphs);
        BringToFront(document);
        return document;
    }

    // Events act on the front document, so this has to finish before a tool sends anything. The
    // window is shown first, then made active for Qt, then its own window object is told, and
    // Settle runs before the caller goes on.
    void BringToFront(OMNSDocument* document)
    {
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(document)->PostActivated();
        Settle();
    }

    static OVSPText& TextOf(OMNSDocument* document) { return *ScriptOf(document)->GetText(); }

    static std::string WholeText(OMNSDocument* document)
    {
        OVSPText& text = TextOf(document);
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }

    // Offsets count the returns between paragraphs, and the end is not included: {0, 1} is the
    // first character and {0, 0} a caret before it.
    static void Select(OMNSDocument* document, std::int32_t start, std::int32_t end)
    {
        TextOf(document).Select(OVRangeSpec(start, end), false);
    }

    static OVGenericRange<int> SelectionOf(OMNSDocument* document)
    {
        return TextOf(document).GetSelection();
    }

    // Gives an empty path when there is no program object or no endpoint, so a test can report
    // that instead of crashing.
    static std::string SocketPath()
    {
        OMOrvaneApp* app = GetOMOrvaneApp();
        OMScriptEventEndpoint* endpoint = app ? app->GetScriptEventEndpoint() : nullptr;
        return endpoint ? endpoint->GetPath() : std::string();
    }
};

// What a writer's tool sees over "INT. A", "JOHN", "Hi.", "INT. B"; then a
// text document in front, where every event is left alone.
TEST_F(ScriptEventsTest, AToolStepsThroughTheFrontScriptAndReplacesText)
{
    const std::string path = SocketPath();
    ASSERT_FALSE(path.empty()) << "the program opened its event socket at start-up";
    struct stat status
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // Only the owner may read or write the socket, which keeps other users' programs from
    // connecting in the first place.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    OMNSDocument* script = ShowScript({{OVElement::kSceneHeadingType, "INT. A"},
                                       {OVElement::kCharacterType, "JOHN"},
                                       {OVElement::kDialogueType, "Hi."},
                                       {OVElement::kSceneHeadingType, "INT. B"}});
    ASSERT_NE(script, nullptr);
    // The paragraphs start at 0, 7, 12 and 16, so this selects "HN" and the return after it. It is
    // neither at the start nor on a heading, so the GOTO below has something to move.
    Select(script, 9, 12);
    ScriptEventTestClient tool(path);
    ASSERT_TRUE(tool.IsConnected());

    auto answer = tool.Ask(ScriptEventOf(kProgramEventClass, "CNTP"));
    ASSERT_TRUE(answer);
    // The result code is kScriptEventNotHandled even when the event did its work. What happened
    // shows only in the reply's parameters and in the script.
    EXPECT_EQ(answer->first, kScriptEventNotHandled);
    EXPECT_EQ(DirectShortOf(answer->second), 1);

    answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "GOTO", 0));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, kScriptEventNotHandled);
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{0, 0}));

    struct Step
    {
        std::int16_t mAnswer;
        OVGenericRange<int> mSelection;
    };
    // GOTO left a caret on the first heading, which counts as a find and gets its first character
    // selected. From {0, 1} the search starts after that paragraph and reaches the heading at 16.
    // From {16, 17} there is none left, so the answer is -1 and the selection stays.
    const std::vector<Step> steps = {{1, {0, 1}}, {1, {16, 17}}, {-1, {16, 17}}};
    for (const Step& step : steps) {
        answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "NEXT", 1));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
        EXPECT_EQ(DirectShortOf(answer->second), step.mAnswer);
        EXPECT_EQ(SelectionOf(script), step.mSelection);
    }

    answer = tool.Ask(ScriptEventOf(kScriptEventClassText, "gtex"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, kScriptEventNotHandled);
    std::string read;
    EXPECT_TRUE(answer->second.GetText(kScriptEventDirectKeyword, read));
    EXPECT_EQ(read, "INT. B");
    EXPECT_EQ(answer->second.GetParameters().at(0).mType, kScriptEventTypeText);

    OVScriptEvent put = ScriptEventOf(kScriptEventClassText, "ptex");
    put.PutText(kScriptEventDirectKeyword, "E");
    answer = tool.Ask(put);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, kScriptEventNotHandled);
    EXPECT_EQ(WholeText(script), "INT. A\rJOHN\rHi.\rENT. B\r");

    OMNSDocument* letter = OMNSDocument::DocumentWithBlankTextDoc(true);
    ASSERT_NE(letter, nullptr);
    BringToFront(letter);
    // The events below must meet the text document; sent before it is in front, they would still
    // reach the script.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return OMDisplayMgr::GetFrontMacDocument() == letter->GetOMDocument(); }));
    for (std::uint32_t id : {kScriptEventAnswerCheck, kScriptEventNextSceneHeading,
                             kScriptEventAddParagraph, kScriptEventGoToStart}) {
        OVScriptEvent event(kProgramEventClass, id);
        event.PutShort(kScriptEventDirectKeyword, 1);
        answer = tool.Ask(event);
        ASSERT_TRUE(answer) << id;
        EXPECT_EQ(answer->first, kScriptEventNotHandled) << id;
        // An ignored event is answered with the same result code as one carried out, so the empty
        // reply is what shows it was left alone.
        EXPECT_TRUE(answer->second.GetParameters().empty()) << id;
    }
    answer = tool.Ask(put);
    ASSERT_TRUE(answer);
    // The script now behind must not take the text meant for the front document.
    EXPECT_EQ(WholeText(script), "INT. A\rJOHN\rHi.\rENT. B\r");
}

// The next scene heading from every kind of start, over one small script.
TEST_F(ScriptEventsTest, NextSceneHeadingStartsAfterTheSelectionOrAtTheCaret)
{
    // "INT. A\r" 0-7, "Walks.\r" 7-14, "JOHN\r" 14-19, "Hi.\r" 19-23,
    // "INT. B\r" 23-30.
    OMNSDocument* script = ShowScript({{OVElement::kSceneHeadingType, "INT. A"},
                                       {OVElement::kActionType, "Walks."},
                                       {OVElement::kCharacterType, "JOHN"},
                                       {OVElement::kDialogueType, "Hi."},
                                       {OVElement::kSceneHeadingType, "INT. B"}});
    ASSERT_NE(script, nullptr);
    ScriptEventTestClient tool(SocketPath());
    ASSERT_TRUE(tool.IsConnected());

    struct NextCase
    {
        const char* mWhat;
        OVGenericRange<int> mFrom;
        // An empty mode sends the event without its parameter; an empty answer expects a reply
        // without a short.
        std::optional<std::int16_t> mMode;
        std::optional<std::int16_t> mAnswer;
        OVGenericRange<int> mSelected;
    };
    // A caret on a heading finds that heading, while a selection starts the search at the next
    // paragraph. Mode 1 looks for headings only and selects the first character. Mode 2 also stops
    // at an Action, selecting its first character, but leaves a caret at a heading: from {15, 17}
    // in "JOHN" it passes over "Hi." and ends at {23, 23}. With nothing found the answer is -1 and
    // the selection stays.
    const std::vector<NextCase> cases = {
        {"a caret on a heading, mode 1", {0, 0}, 1, 1, {0, 1}},
        {"a caret on a heading, mode 2, stays", {0, 0}, 2, 1, {0, 0}},
        {"a heading's first character selected", {0, 1}, 1, 1, {23, 24}},
        {"mode 2 stops at an Action", {0, 1}, 2, 1, {7, 8}},
        {"a selection inside the Action, mode 2", {8, 10}, 2, 1, {23, 23}},
        {"a caret inside the Action, mode 1", {8, 8}, 1, 1, {23, 24}},
        {"mode 2 from dialogue reaches the heading as a caret", {15, 17}, 2, 1, {23, 23}},
        {"inside the last paragraph", {24, 26}, 1, -1, {24, 26}},
        {"a caret at the end", {30, 30}, 1, -1, {30, 30}},
        {"any other mode is mode 1", {0, 1}, 7, 1, {23, 24}},
        {"no mode: nothing, and nothing answered", {0, 1}, std::nullopt, std::nullopt, {0, 1}},
    };
    for (const NextCase& next : cases) {
        SCOPED_TRACE(next.mWhat);
        // Each case sets its own selection, so none depends on where the one before it ended.
        Select(script, next.mFrom.mStart, next.mFrom.mEnd);
        OVScriptEvent event = ScriptEventOf(kProgramEventClass, "NEXT");
        if (next.mMode)
            event.PutShort(kScriptEventDirectKeyword, *next.mMode);
        const auto answer = tool.Ask(event);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
        EXPECT_EQ(DirectShortOf(answer->second), next.mAnswer);
        EXPECT_EQ(SelectionOf(script), next.mSelected);
    }
    // A long within the short range is taken as the mode.
    Select(script, 0, 1);
    OVScriptEvent wide = ScriptEventOf(kProgramEventClass, "NEXT");
    wide.AddParameter({kScriptEventDirectKeyword, kScriptEventTypeLong, FrameWord(2)});
    const auto answer = tool.Ask(wide);
    ASSERT_TRUE(answer);
    EXPECT_EQ(DirectShortOf(answer->second), 1);
    // Only mode 2 ends here. From the same selection mode 1 would go on to {23, 24}, so this shows
    // that the value 2 was read out of the long.
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{7, 8}));
}

// Reading, writing and adding paragraphs, with what each does with a
// parameter that is missing or of the wrong kind.
TEST_F(ScriptEventsTest, TextAndParagraphEventsChangeOnlyWhatTheyName)
{
    OMNSDocument* script = ShowScript(
        {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "He waits."}});
    ASSERT_NE(script, nullptr);
    ScriptEventTestClient tool(SocketPath());
    ASSERT_TRUE(tool.IsConnected());

    // Reading: a caret gives "null"; a selection inside a paragraph gives it
    // whole, without its return.
    Select(script, 9, 9);
    auto answer = tool.Ask(ScriptEventOf(kScriptEventClassText, "gtex"));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->second.GetParameters().size(), 1u);
    // The reply still carries one parameter, of type null, so a tool can tell "nothing selected"
    // from an event that was ignored.
    EXPECT_EQ(answer->second.GetParameters()[0].mType, kScriptEventTypeNull);
    Select(script, 10, 12);
    answer = tool.Ask(ScriptEventOf(kScriptEventClassText, "gtex"));
    ASSERT_TRUE(answer);
    std::string read;
    EXPECT_TRUE(answer->second.GetText(kScriptEventDirectKeyword, read));
    EXPECT_EQ(read, "He waits.");

    // Writing: "utf8" arrives as Mac OS Roman; a missing or uncoercible text
    // changes nothing.
    struct PutCase
    {
        const char* mWhat;
        std::optional<OVScriptEventParameter> mParameter;
        OVGenericRange<int> mSelected;
        std::string mText;
    };
    // The cases build on each other, so their order matters. The two that change nothing come
    // first; then é replaces "wa" as the single byte 8E, and the last case selects that byte at
    // {10, 11}. Its two UTF-8 bytes are one character with no place in Mac OS Roman, so one
    // question mark goes in. The explicit length on the short keeps its leading zero byte.
    const std::vector<PutCase> puts = {
        {"no text", std::nullopt, {10, 12}, "INT. A\rHe waits.\r"},
        {"a short is no text",
         OVScriptEventParameter{kScriptEventDirectKeyword, kScriptEventTypeShort,
                                std::string("\0\1", 2)},
         {10, 12},
         "INT. A\rHe waits.\r"},
        {"utf8",
         OVScriptEventParameter{kScriptEventDirectKeyword, kScriptEventTypeUtf8, "é"},
         {10, 12},
         "INT. A\rHe \x8Eits.\r"},
        {"beyond Mac OS Roman",
         OVScriptEventParameter{kScriptEventDirectKeyword, kScriptEventTypeUtf8, "\xC5\x82"},
         {10, 11},
         "INT. A\rHe ?its.\r"},
    };
    for (const PutCase& each : puts) {
        SCOPED_TRACE(each.mWhat);
        Select(script, each.mSelected.mStart, each.mSelected.mEnd);
        OVScriptEvent put = ScriptEventOf(kScriptEventClassText, "ptex");
        if (each.mParameter)
            put.AddParameter(*each.mParameter);
        answer = tool.Ask(put);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
        EXPECT_EQ(WholeText(script), each.mText);
    }

    // Adding: a paragraph of the code's element after the caret; code 9 is
    // General; no code, nothing.
    OVSPText& text = TextOf(script);
    // The puts have shortened the line by one, so 15 is now just before the Action's return.
    Select(script, 15, 15);
    answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "ADDP", 3));
    ASSERT_TRUE(answer);
    EXPECT_EQ(WholeText(script), "INT. A\rHe ?its.\r\r");
    // Offset 15 still holds the Action's return and 16 that of the new empty paragraph. The caret
    // moves into the new paragraph, which is why the next ADDP, sent with no selection in between,
    // adds its own at 17.
    EXPECT_EQ(text.GetElementTypeAt(16), OVElement::kCharacterType);
    answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "ADDP", 9));
    ASSERT_TRUE(answer);
    EXPECT_EQ(text.GetElementTypeAt(17), OVElement::kGeneralType);
    // Adding paragraphs must not change the element of one further up.
    EXPECT_EQ(text.GetElementTypeAt(0), OVElement::kSceneHeadingType);
    const std::string before = WholeText(script);
    answer = tool.Ask(ScriptEventOf(kProgramEventClass, "ADDP"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(WholeText(script), before);

    // Going to the start needs its number, of any value.
    Select(script, 5, 5);
    answer = tool.Ask(ScriptEventOf(kProgramEventClass, "GOTO"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{5, 5}));
    answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "GOTO", -40));
    ASSERT_TRUE(answer);
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{0, 0}));

    // Ids and classes the program does not know: answered, nothing done.
    Select(script, 3, 3);
    // The three differ in what is unknown: an id in a known class, a known id in another class,
    // and an id of the program's class sent to the text class. The last shows that an id counts
    // only within its own class.
    for (const OVScriptEvent& unknown : {ScriptEventWithShort(kProgramEventClass, "ZZZZ", 1),
                                         ScriptEventWithShort(ScriptEventCode("aevt"), "NEXT", 1),
                                         ScriptEventWithShort(kScriptEventClassText, "NEXT", 1)}) {
        answer = tool.Ask(unknown);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
        EXPECT_TRUE(answer->second.GetParameters().empty());
    }
    EXPECT_EQ(WholeText(script), before);
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{3, 3}));
}

// Into an empty script "ADDP" only sets the first paragraph's element; a
// tool then builds the script paragraph by paragraph, each after the last.
TEST_F(ScriptEventsTest, AToolBuildsAScriptFromAnEmptyOne)
{
    OMNSDocument* script = ShowScript({});
    ASSERT_NE(script, nullptr);
    OVSPText& text = TextOf(script);
    // Takes out the text a blank document may start with, so that ADDP meets a script of length 0.
    text.ReplaceText("", OVRangeSpec(0, text.GetTextLength()), false, false);
    ASSERT_EQ(text.GetTextLength(), 0);
    ScriptEventTestClient tool(SocketPath());
    const auto answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "ADDP", 6));
    ASSERT_TRUE(answer);
    // No return is added: with nothing in the script, the code only sets the element of the first
    // paragraph, here 6 for a Transition.
    EXPECT_EQ(text.GetTextLength(), 0);
    EXPECT_EQ(text.GetElementTypeAt(0), OVElement::kTransitionType);

    // Reports only that an answer came; whether the text went in is checked on the whole script at
    // the end.
    const auto put = [&](const std::string& bytes) {
        OVScriptEvent event = ScriptEventOf(kScriptEventClassText, "ptex");
        event.PutText(kScriptEventDirectKeyword, bytes);
        return tool.Ask(event).has_value();
    };
    // The script is still empty, so this turns the Transition into a scene heading instead of
    // adding a second paragraph. The ADDP events after the first text each start a new one.
    EXPECT_TRUE(tool.Ask(ScriptEventWithShort(kProgramEventClass, "ADDP", 1)));
    EXPECT_TRUE(put("INT. KITCHEN - NIGHT"));
    EXPECT_TRUE(tool.Ask(ScriptEventWithShort(kProgramEventClass, "ADDP", 2)));
    EXPECT_TRUE(put("Zoe pours coffee."));
    EXPECT_TRUE(tool.Ask(ScriptEventWithShort(kProgramEventClass, "ADDP", 3)));
    EXPECT_TRUE(put("ZOE"));
    // The last paragraph has no return, as one is added only when another paragraph follows. The
    // lengths are 20, 17 and 3 with two returns between, which puts the end at 42.
    EXPECT_EQ(WholeText(script), "INT. KITCHEN - NIGHT\rZoe pours coffee.\rZOE");
    EXPECT_EQ(Types(*ScriptOf(script)),
              (std::vector<int>{OVElement::kSceneHeadingType, OVElement::kActionType,
                                OVElement::kCharacterType}));
    // The caret ends up behind the last text put in. Each step relies on this, since the tool
    // never sets a selection itself.
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{42, 42}));
}

// Command 1002 finds its text in the front script: any case, forward, and
// quietly nothing past the last match.
TEST_F(ScriptEventsTest, TheFindCommandSelectsTheNextMatch)
{
    OMNSDocument* script = ShowScript({{OVElement::kSceneHeadingType, "INT. A"},
                                       {OVElement::kCharacterType, "JOHN"},
                                       {OVElement::kDialogueType, "Hi, john."}});
    ASSERT_NE(script, nullptr);
    ScriptEventTestClient tool(SocketPath());
    Select(script, 0, 0);
    // A command carries two parameters: its number as the direct one, and the text to look for
    // under a keyword of its own.
    const auto command = [](std::int16_t id, const std::string& find) {
        OVScriptEvent event(kScriptEventClassCommand, ScriptEventCode("doit"));
        event.PutShort(kScriptEventDirectKeyword, id);
        event.PutText(kScriptEventSearchTextKeyword, find);
        return event;
    };
    struct FindCase
    {
        const char* mWhat;
        OVScriptEvent mEvent;
        OVGenericRange<int> mSelected;
    };
    // Each case starts from the selection the one before left, so the order matters. The script
    // holds "JOHN" at 7 and "john" at 16. The third search starts behind the second match and does
    // not wrap around to the one at 7.
    const std::vector<FindCase> cases = {
        {"the first match, case ignored", command(1002, "john"), {7, 11}},
        {"the next one", command(1002, "JOHN"), {16, 20}},
        {"none further: the selection stays", command(1002, "john"), {16, 20}},
        {"an empty text", command(1002, ""), {16, 20}},
        {"another command", command(1003, "INT"), {16, 20}},
    };
    for (const FindCase& each : cases) {
        SCOPED_TRACE(each.mWhat);
        const auto answer = tool.Ask(each.mEvent);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
        EXPECT_EQ(SelectionOf(script), each.mSelected);
    }
    // A search that finds nothing must not leave a dialog open, as nobody at the program may be
    // there to close it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Requests that do not parse close their connection; one too short to name
// its class and id is answered as such. The document is never touched.
TEST_F(ScriptEventsTest, BadRequestsAreRefusedAndTheScriptIsUnharmed)
{
    OMNSDocument* script = ShowScript({{OVElement::kSceneHeadingType, "INT. A"}});
    ASSERT_NE(script, nullptr);
    const std::string text = WholeText(script);
    const std::string path = SocketPath();

    {
        ScriptEventTestClient tool(path);
        // The length is true, but class and id need eight bytes and only five come. The program
        // still knows where the next request starts, so it can answer with an error and keep the
        // connection.
        tool.SendBytes(FrameWord(5) + "OVR2C");
        const auto answer = tool.Receive();
        ASSERT_TRUE(answer) << "a request too short is answered";
        EXPECT_EQ(answer->first, kScriptEventDescNotFound);
        // The connection goes on.
        const auto check = tool.Ask(ScriptEventOf(kProgramEventClass, "CNTP"));
        ASSERT_TRUE(check);
        EXPECT_EQ(DirectShortOf(check->second), 1);
    }
    struct BrokenCase
    {
        const char* mWhat;
        std::string mBytes;
    };
    const std::string header = "OVR2ADDP";
    // The first case sends only eight bytes after its length, so the close has to come from the
    // length alone. In the second, 8 bytes of class and id, 12 of parameter header and 2 of data
    // make 22, but the parameter claims 40. The third ends after 6 of the 12 header bytes.
    const std::vector<BrokenCase> broken = {
        {"a length over the limit", FrameWord(2 * 1024 * 1024) + header},
        {"a parameter past the request",
         FrameWord(8 + 12 + 2) + header + "----shor" + FrameWord(40) + std::string("\0\3", 2)},
        {"a parameter header cut short", FrameWord(8 + 6) + header + "----sh"},
    };
    for (const BrokenCase& each : broken) {
        SCOPED_TRACE(each.mWhat);
        // Each case needs a fresh connection, since the one before was closed by the program.
        ScriptEventTestClient tool(path);
        tool.SendBytes(each.mBytes);
        EXPECT_TRUE(tool.WasClosed());
    }
    {
        // Cut off before its end: never run.
        ScriptEventTestClient tool(path);
        // All but the last byte is sent, so the frame stays incomplete. The client then goes away
        // at the end of the block, and what it had sent must be dropped, not run.
        const std::string whole =
            EncodeScriptEventRequest(ScriptEventWithShort(kProgramEventClass, "ADDP", 1));
        tool.SendBytes(whole.substr(0, whole.size() - 1));
        // Silence is the expected outcome here, so the wait is kept short.
        EXPECT_FALSE(tool.Receive(300));
    }
    Settle();
    // Unknown types and a three-byte short parse but change nothing.
    ScriptEventTestClient tool(path);
    // Neither parameter gives ADDP a code it can use, so it acts as if there were none: the usual
    // answer, and no paragraph.
    for (const OVScriptEventParameter& odd :
         {OVScriptEventParameter{kScriptEventDirectKeyword, ScriptEventCode("blob"), "xyz"},
          OVScriptEventParameter{kScriptEventDirectKeyword, kScriptEventTypeShort,
                                 std::string("\0\1\2", 3)}}) {
        OVScriptEvent event = ScriptEventOf(kProgramEventClass, "ADDP");
        event.AddParameter(odd);
        const auto answer = tool.Ask(event);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
    }
    // Compared once at the end, so it covers the short, broken and cut-off requests as well as the
    // odd ones.
    EXPECT_EQ(WholeText(script), text);
}

// The frame reader on its own: requests cut anywhere come out whole and in
// order.
TEST(ScriptEventsFrameTest, RequestsArriveWholeWhateverTheirPieces)
{
    OVScriptEvent first = ScriptEventWithShort(kProgramEventClass, "NEXT", 2);
    OVScriptEvent second(kScriptEventClassText, kScriptEventPutText);
    // The zero byte in the middle shows that text is carried by its length and does not end at a
    // terminator.
    second.PutText(kScriptEventDirectKeyword, std::string("a\0b", 3));
    const std::string bytes = EncodeScriptEventRequest(first) + EncodeScriptEventRequest(second);
    // Pieces of one byte cut through the length word itself, 3 and 7 fall at uneven places, and
    // the full size brings both requests in a single append.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, bytes.size()}) {
        SCOPED_TRACE(piece);
        OVScriptEventFrameReader reader;
        std::vector<OVScriptEvent> events;
        for (std::size_t offset = 0; offset < bytes.size(); offset += piece) {
            reader.Append(bytes.data() + offset, std::min(piece, bytes.size() - offset));
            OVScriptEvent event;
            // One append can complete more than one request, so the reader is asked until it has
            // no event left. With the full size both come out of this loop in one round.
            while (reader.Next(event) == OVScriptEventFrameReader::Result::kEvent)
                events.push_back(event);
        }
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].GetId(), kScriptEventNextSceneHeading);
        EXPECT_EQ(DirectShortOf(events[0]), 2);
        std::string text;
        EXPECT_TRUE(events[1].GetText(kScriptEventDirectKeyword, text));
        EXPECT_EQ(text, std::string("a\0b", 3));
    }
}

// Where the socket goes, and what the endpoint does with what it finds at
// that name.
TEST_F(ScriptEventsTest, TheSocketIsTheUsersOwnAndNeverTakenFromARunningProgram)
{
    const std::string folder = mFolder / "tmp";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    SaveVariable("TMPDIR", folder);
    // Without this variable the path falls back to TMPDIR, which now points into the test's own
    // folder.
    qunsetenv("XDG_RUNTIME_DIR");
    // Starts at a value that is not success, so the 0 checked below must have been written by the
    // call.
    int error = -1;
    const std::string fallback = OMScriptEventEndpoint::GetDefaultSocketPath(error);
    EXPECT_EQ(error, 0);
    // The folder's name ends in the effective user id, so user 1000 gets "orvane-1000" and users
    // who share a temporary folder do not meet.
    const std::string own = folder + "/orvane-" + std::to_string(::geteuid());
    EXPECT_EQ(fallback, own + "/" + OMScriptEventEndpoint::kSocketName);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(own.c_str(), &status), 0);
    // Nothing had made this folder before, so asking for the path created it, open to its owner
    // only.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // A folder others may enter is refused.
    ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
    EXPECT_TRUE(OMScriptEventEndpoint::GetDefaultSocketPath(error).empty());
    EXPECT_EQ(error, EACCES);
    // The rest of the test puts its socket in this folder, so its permissions are put back first.
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);

    const std::string path = own + "/events";
    {
        OMScriptEventEndpoint serving;
        ASSERT_EQ(serving.Open(path), 0);
        OMScriptEventEndpoint second;
        EXPECT_EQ(second.Open(path), EADDRINUSE) << "a running program keeps its socket";
        // Connecting after the second Open failed shows that the attempt did not remove or replace
        // the first endpoint's socket.
        ScriptEventTestClient tool(path);
        EXPECT_TRUE(tool.IsConnected());
    }
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "the socket goes with its endpoint";

    // A socket left by a program that ended is taken over.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    {
        OMScriptEventEndpoint taking;
        EXPECT_EQ(taking.Open(path), 0);
    }
    // Anything else at the name is left alone.
    WriteWholeFile(path, "notes");
    OMScriptEventEndpoint refused;
    // The name now holds a plain file. It must be refused and kept as it was, since it could be
    // someone's data.
    EXPECT_NE(refused.Open(path), 0);
    EXPECT_EQ(ReadWholeFile(path), "notes");
}

// Another user's program reaching the socket (here through permissions
// opened on purpose) is refused before it is read.
TEST_F(ScriptEventsTest, AnotherUsersProgramIsRefused)
{
    // Only root can switch the child process to another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to run a client as another user";
    const std::string folder = mFolder / "shared";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // The child needs search permission on each folder along the path. Without it the connection
    // would fail on the file system and the endpoint's own refusal would not be tested.
    ASSERT_EQ(::chmod(mFolder.GetPath().c_str(), 0755), 0);
    const std::string path = folder + "/events";
    OMScriptEventEndpoint endpoint;
    ASSERT_EQ(endpoint.Open(path), 0);
    // This endpoint is the test's own and not the program's, so it gets a small handler that
    // answers 1. Any answer the child gets would therefore show up.
    endpoint.InstallHandler(kProgramEventClass, [](const OVScriptEvent&, OVScriptEvent& reply) {
        reply.PutShort(kScriptEventDirectKeyword, 1);
        return kScriptEventNotHandled;
    });
    // With the file open to everyone, only the endpoint's check of who is connecting can turn the
    // child away.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const std::string request = EncodeScriptEventRequest(ScriptEventOf(kProgramEventClass, "CNTP"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group is changed before the user, because after giving up root the process may no longer
    // change its group. The child leaves through _exit, so it does not run the test program's own
    // clean-up a second time.
    if (child == 0) {
        // 0: closed unanswered; 1: answered; 2: could not try.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
        // This read waits until the endpoint either answers or closes. The child has its own
        // process, so blocking here does not hold up the server.
        char byte = 0;
        ::_exit(::recv(socket, &byte, 1, 0) > 0 ? 1 : 0);
    }
    int status = 0;
    // The endpoint serves from this process's event loop, so the wait has to keep that running. A
    // blocking waitpid would leave the child waiting for a close that never comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The user's own tool is still served.
    ScriptEventTestClient tool(path);
    const auto answer = tool.Ask(ScriptEventOf(kProgramEventClass, "CNTP"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(DirectShortOf(answer->second), 1);
}

// A secure script is read-only to other programs: what would change its text
// is refused with the usual answer, what reads or moves still works.
TEST_F(ScriptEventsTest, ASecureScriptRefusesEditsButStillAnswersReads)
{
    OMNSDocument* script =
        ShowScript({{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "Rain."}});
    ASSERT_NE(script, nullptr);
    auto* document = dynamic_cast<OVSPDocument*>(script->GetOMDocument()->GetDocument());
    ASSERT_NE(document, nullptr);
    document->SetSecure(true);
    // The Action starts at 7, so "Ra" is selected and the put below would change the text if it
    // were let through.
    Select(script, 7, 9);
    const std::string before = WholeText(script);
    ScriptEventTestClient tool(SocketPath());
    ASSERT_TRUE(tool.IsConnected());

    OVScriptEvent put = ScriptEventOf(kScriptEventClassText, "ptex");
    put.PutText(kScriptEventDirectKeyword, "Snow.");
    const std::vector<OVScriptEvent> edits{put,
                                           ScriptEventWithShort(kProgramEventClass, "ADDP", 2)};
    for (const OVScriptEvent& edit : edits) {
        const auto answer = tool.Ask(edit);
        ASSERT_TRUE(answer);
        // The result code is the same as for an edit that was made, so the unchanged text is what
        // proves the refusal.
        EXPECT_EQ(answer->first, kScriptEventNotHandled);
        EXPECT_EQ(WholeText(script), before);
    }

    auto answer = tool.Ask(ScriptEventOf(kScriptEventClassText, "gtex"));
    ASSERT_TRUE(answer);
    std::string read;
    EXPECT_TRUE(answer->second.GetText(kScriptEventDirectKeyword, read));
    EXPECT_EQ(read, "Rain.");
    answer = tool.Ask(ScriptEventWithShort(kProgramEventClass, "GOTO", 0));
    ASSERT_TRUE(answer);
    EXPECT_EQ(SelectionOf(script), (OVGenericRange<int>{0, 0}));

    // Once it is no longer secure, the same edit goes through.
    document->SetSecure(false);
    // The GOTO above moved the caret to the start, so the Action's text, 7 to 12 without its
    // return, is selected anew.
    Select(script, 7, 12);
    answer = tool.Ask(put);
    ASSERT_TRUE(answer);
    EXPECT_EQ(WholeText(script), "INT. A\rSnow.\r");
}

// However fast a client sends, the program holds no more of its requests
// than one request's limit and one read: it answers what came before it
// reads on, and a client whose request is too long is gone at once.
TEST_F(ScriptEventsTest, AFloodingClientNeverMakesTheReadBufferGrowPastOneRequest)
{
    ShowScript({{OVElement::kSceneHeadingType, "INT. A"}});
    OMOrvaneApp* app = GetOMOrvaneApp();
    ASSERT_NE(app, nullptr);
    OMScriptEventEndpoint* endpoint = app->GetScriptEventEndpoint();
    ASSERT_NE(endpoint, nullptr);
    // The most the endpoint may hold for a client: one full request, the four bytes of its length,
    // and one read of 16384 bytes that may run into the next request.
    const std::size_t limit = OVScriptEventFrameReader::kMaximumFrameBytes + 4 + 16384;

    // Requests just under the limit, back to back, from a thread of the
    // client's own while the program serves.
    OVScriptEvent big = ScriptEventOf(kProgramEventClass, "CNTP");
    // The 64 bytes left over make room for the class, the id and the parameter's header, so the
    // frame stays within the limit. The text goes under the search keyword, and the check event
    // answers 1 all the same.
    big.PutText(kScriptEventSearchTextKeyword,
                std::string(OVScriptEventFrameReader::kMaximumFrameBytes - 64, 'x'));
    const std::string frame = EncodeScriptEventRequest(big);
    ASSERT_LE(frame.size(), OVScriptEventFrameReader::kMaximumFrameBytes + 4);
    constexpr int kRequests = 12;
    {
        ScriptEventTestClient tool(SocketPath());
        ASSERT_TRUE(tool.IsConnected());
        std::string all;
        for (int index = 0; index < kRequests; ++index)
            all += frame;
        // Sending blocks once the socket's buffers are full, and the program empties them on this
        // thread. Sending from here would stop both sides for good. The sender only writes to the
        // socket, while the reply buffer is touched by this thread alone.
        std::thread sender([&] { tool.SendBytes(all); });
        int answered = 0;
        // A missing answer ends the loop, so a program that stops replying shows up as a wrong
        // count, not as a test that never ends here.
        while (answered < kRequests) {
            const auto answer = tool.Receive(20000);
            if (!answer)
                break;
            EXPECT_EQ(DirectShortOf(answer->second), 1);
            ++answered;
        }
        // The thread uses the client and the joined requests by reference, so it has to end before
        // they go out of scope.
        sender.join();
        EXPECT_EQ(answered, kRequests);
    }
    EXPECT_LE(endpoint->GetLargestHeldBytes(), limit);

    // A request longer than the limit: the client is dropped before its
    // bytes pile up.
    ScriptEventTestClient flood(SocketPath());
    ASSERT_TRUE(flood.IsConnected());
    // The length is just one over the limit, and four megabytes follow it. The close has to come
    // from reading the length, long before the rest has arrived.
    const std::string tooLong =
        FrameWord(OVScriptEventFrameReader::kMaximumFrameBytes + 1) + std::string(4 << 20, 'y');
    // SendBytes would fail the test when it is cut off, but here that is expected. This loop takes
    // partial sends and stops quietly at the first error.
    std::thread sender([&] {
        std::size_t sent = 0;
        while (sent < tooLong.size()) {
            const ssize_t done =
                ::send(flood.Socket(), tooLong.data() + sent, tooLong.size() - sent, MSG_NOSIGNAL);
            if (done <= 0)
                break;
            sent += static_cast<std::size_t>(done);
        }
    });
    EXPECT_TRUE(flood.WasClosed(10000));
    ::shutdown(flood.Socket(), SHUT_RDWR);
    // The shutdown wakes the sender if it is still blocked in a send, so the join can return even
    // when the program did not close the connection.
    sender.join();
    // The figure is the endpoint's largest so far, so this also takes in the twelve requests
    // answered before.
    EXPECT_LE(endpoint->GetLargestHeldBytes(), limit);
}
