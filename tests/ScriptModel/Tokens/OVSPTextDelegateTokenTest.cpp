/*
 * Checks what the edit tokens write and how they deal with their delegate. For the written form, a
 * table pairs a token with the pieces expected after its name; both are written to streams of the
 * same kind and the bytes compared, once for a plain stream and once for a data stream. For the
 * protocol, a token is offered to a recording delegate and leaves its scope, because the end of an
 * accepted token is reported when the token is destroyed. The order of scopes in those tests is
 * therefore part of what they check.
 */
#include "OVSPTextDelegateToken.h"

#include "OVColor.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVString.h"
#include "OVStyleSheetID.h"
#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// A saved document's stream starts with its signature and head link.
constexpr std::int32_t kDataStreamHead = 8;

// A piece of an expected written form: bytes as they stand, or an object in
// its frame (null: the empty frame).
using Piece = std::variant<Bytes, OVStreamObject*>;

// Lets a plain stream produce the length and characters, so the expectation follows the stream's
// own string format. For "Hi" that is 00000002 4869.
Bytes NameOf(const std::string& name)
{
    OVMemObject memory(0, 64);
    OVOStream writer(memory);
    writer.WriteStdString(name);
    return BytesOf(memory);
}

Bytes From(const OVMemObject& memory, std::int32_t start)
{
    const Bytes all = BytesOf(memory);
    // The start must not exceed the number of bytes written, or the range would begin past the
    // end.
    return Bytes(all.begin() + start, all.end());
}

// Writes the pieces into the same kind of stream the token was written to,
// so frames and links come out as that stream makes them.
void WritePieces(OVOStream& stream, const std::vector<Piece>& pieces)
{
    for (const Piece& piece : pieces) {
        // A piece is either bytes or a pointer, so when it is not bytes the get in the next branch
        // cannot throw. A null pointer falls through to the last branch, which writes an empty
        // object and still produces a frame.
        if (const Bytes* bytes = std::get_if<Bytes>(&piece)) {
            stream.WriteBytes(bytes->data(), static_cast<std::int32_t>(bytes->size()));
        } else if (OVStreamObject* object = std::get<OVStreamObject*>(piece)) {
            stream.WriteObject(*object);
        } else {
            OVNullStreamObject none;
            stream.WriteObject(none);
        }
    }
}

// Data streams take their signature from the application object.
class OVSPTextDelegateTokenTest : public testing::Test
{
protected:
    // Created before the test body runs and destroyed after it, so the application object exists
    // for the whole life of the data streams.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

struct WrittenForm
{
    std::string mName;
    // Takes the base stream type, which lets the same entry write to a plain stream and to a data
    // stream.
    std::function<void(OVOStream&)> mWrite;
    std::vector<Piece> mArguments;
};

TEST_F(OVSPTextDelegateTokenTest, EveryTokenWritesItsNameThenItsArgumentsInTheirForms)
{
    const std::string text = "Hi";
    const OVGenericRange<int> range{3, 7};
    OVStyleSheetID styleSheet(5, 6, true);
    OVParagraphDesc paragraph;
    OVFontDesc font;
    const OVColor color{1, 2, 3};
    const OVString typed("ab");
    OVElement element;
    OVMemObject scrap(0, 16);
    // These three bytes come back in the scrap entry behind their length, as 00000003 78797A.
    scrap.Write("xyz", 3);
    const Bytes rangeBytes = Hex("00000003 00000007");
    // A null pointer of this type selects the object alternative of a piece and stands for an
    // argument slot that the token leaves unused.
    OVStreamObject* const none = nullptr;

    // The functions capture the locals above by reference, so the table must not outlive this
    // test. Apart from the last entry, the forms fill four argument slots, with empty objects in
    // those not needed. Numbers take four bytes and switches two.
    const std::vector<WrittenForm> forms = {
        {"SetText",
         [&](OVOStream& s) {
             // The first true is the send flag, which is not written. The last one is an argument
             // and appears as 0001.
             OVSetTextToken(nullptr, "SetText", true, text, range, true).Write(s);
         },
         {Hex("00000002 4869"), rangeBytes, Hex("0001"), none}},
        {"SetStyleSheetID",
         [&](OVOStream& s) {
             OVStyleSheetIDToken(nullptr, "SetStyleSheetID", true, styleSheet, range).Write(s);
         },
         {&styleSheet, rangeBytes, none, none}},
        {"ParagraphDesc",
         [&](OVOStream& s) {
             OVParagraphDescToken(nullptr, "ParagraphDesc", true, paragraph, range).Write(s);
         },
         {&paragraph, rangeBytes, none, none}},
        {"FontDesc",
         [&](OVOStream& s) {
             OVFontDescToken(nullptr, "FontDesc", true, font, range, true).Write(s);
         },
         {&font, rangeBytes, Hex("0001"), none}},
        {"TheFontDesc",
         [&](OVOStream& s) {
             // Same class as the entry before with another name and the switch off, so the class
             // does not fix the written name.
             OVFontDescToken(nullptr, "TheFontDesc", true, font, range, false).Write(s);
         },
         {&font, rangeBytes, Hex("0000"), none}},
        {"ForegroundColor",
         [&](OVOStream& s) { OVColorToken(nullptr, "ForegroundColor", true, color).Write(s); },
         {Hex("00000001 00000002 00000003"), none, none, none}},
        {"BackgroundColor",
         [&](OVOStream& s) { OVColorToken(nullptr, "BackgroundColor", true, color).Write(s); },
         {Hex("00000001 00000002 00000003"), none, none, none}},
        {"InvisiblesColor",
         [&](OVOStream& s) { OVColorToken(nullptr, "InvisiblesColor", true, color).Write(s); },
         {Hex("00000001 00000002 00000003"), none, none, none}},
        {"SmartQuotes",
         [&](OVOStream& s) { OVSwitchToken(nullptr, "SmartQuotes", true, true).Write(s); },
         {Hex("0001"), none, none, none}},
        {"ShowInvisibles",
         [&](OVOStream& s) { OVSwitchToken(nullptr, "ShowInvisibles", true, false).Write(s); },
         {Hex("0000"), none, none, none}},
        {"TypeText",
         [&](OVOStream& s) { OVTypeTextToken(nullptr, "TypeText", true, typed).Write(s); },
         {Hex("00000002 6162"), none, none, none}},
        {"DeleteText",
         [&](OVOStream& s) { OVDeleteTextToken(nullptr, "DeleteText", true, range).Write(s); },
         {rangeBytes, none, none, none}},
        // A pasted text that is no text object of this layer leaves an empty
        // object in its place.
        {"PasteText",
         [&](OVOStream& s) {
             OVPasteTextToken(nullptr, "PasteText", true, nullptr, range).Write(s);
         },
         {none, rangeBytes, none, none}},
        {"InsertDualDialogue",
         [&](OVOStream& s) {
             // A negative number is stored in two's complement, so -2 becomes FFFFFFFE.
             OVInsertDualDialogueToken(nullptr, "InsertDualDialogue", true, -2).Write(s);
         },
         {Hex("FFFFFFFE"), none, none, none}},
        {"ApplyElement",
         [&](OVOStream& s) {
             OVApplyElementToken(nullptr, "ApplyElement", true, element, range, true).Write(s);
         },
         {&element, rangeBytes, Hex("0001"), none}},
        {"ScribefillEnabled",
         [&](OVOStream& s) {
             // Has no argument of its own, yet the four empty slots are still written after the
             // name.
             OVScribefillEnabledToken(nullptr, "ScribefillEnabled", true).Write(s);
         },
         {none, none, none, none}},
        {"ScrapMemoryPaste",
         [&](OVOStream& s) {
             OVScrapMemoryPasteToken(nullptr, "ScrapMemoryPaste", true, scrap, range).Write(s);
         },
         {Hex("00000003 78797A"), rangeBytes, none, none}},
        {"CharTyped",
         [&](OVOStream& s) {
             // The one form without empty slots: three switches and a string follow the name. The
             // send flag is false here, and the three values after it give 0001 0000 0001.
             OVCharTypedToken(nullptr, "CharTyped", false, true, false, true, OVString("Tab"))
                 .Write(s);
         },
         {Hex("0001 0000 0001"), Hex("00000003 546162")}},
    };

    for (const WrittenForm& form : forms) {
        SCOPED_TRACE(form.mName);
        // The name leads the expected pieces, as it does in the written form; the token's
        // arguments follow in table order.
        std::vector<Piece> expectedPieces{NameOf(form.mName)};
        expectedPieces.insert(expectedPieces.end(), form.mArguments.begin(), form.mArguments.end());
        {
            OVMemObject written(0, 256);
            OVOStream writer(written);
            form.mWrite(writer);
            OVMemObject expected(0, 256);
            OVOStream expectedWriter(expected);
            WritePieces(expectedWriter, expectedPieces);
            EXPECT_EQ(BytesOf(written), BytesOf(expected));
            // A reader can dispatch on the name before the arguments.
            const Bytes bytes = BytesOf(written);
            const Bytes name = NameOf(form.mName);
            // Stops the test before the comparison below can step past the end of a result that is
            // too short.
            ASSERT_GE(bytes.size(), name.size());
            EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + name.size()), name);
        }
        {
            OVMemObject written(0, 256);
            OVODataStream writer(written);
            form.mWrite(writer);
            OVMemObject expected(0, 256);
            OVODataStream expectedWriter(expected);
            // The expected pieces go through a data stream as well and start at the same offset,
            // so any links it puts into its frames match those of the token.
            WritePieces(expectedWriter, expectedPieces);
            // The head comes from the stream and not from the token, so it is left out of the
            // comparison.
            EXPECT_EQ(From(written, kDataStreamHead), From(expected, kDataStreamHead));
        }
    }
}

TEST_F(OVSPTextDelegateTokenTest, InsertDualDialogueAtFiveInBothStreams)
{
    // 0x12 is 18, the length of the name, and the position 5 follows as four bytes. Unlike the
    // table test, this one spells out the frames, so a change in how streams write an empty object
    // shows up here.
    const std::string nameHex = "00000012 496E736572744475616C4469616C6F677565 00000005";
    struct Case
    {
        const char* mStream;
        std::function<std::unique_ptr<OVOStream>(OVMemObject&)> mMake;
        std::int32_t mSkip;
        // The token leaves three of its four slots empty, so this text is expected three times: 12
        // bytes in the plain stream and 36 in the data stream.
        std::string mEmptyFrame;
    };
    const std::vector<Case> cases = {
        {"plain", [](OVMemObject& m) { return std::make_unique<OVOStream>(m); }, 0, "00000000"},
        {"data", [](OVMemObject& m) { return std::make_unique<OVODataStream>(m); }, kDataStreamHead,
         "FFFFFFFF FFFFFFFF 00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mStream);
        OVMemObject memory(0, 128);
        {
            // The writer is destroyed before the bytes are compared.
            const std::unique_ptr<OVOStream> writer = c.mMake(memory);
            OVInsertDualDialogueToken token(nullptr, "InsertDualDialogue", true, 5);
            token.Write(*writer);
        }
        EXPECT_EQ(From(memory, c.mSkip),
                  Hex(nameHex + c.mEmptyFrame + c.mEmptyFrame + c.mEmptyFrame));
    }
}

TEST_F(OVSPTextDelegateTokenTest, ReadsNothingBack)
{
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        OVInsertDualDialogueToken(nullptr, "InsertDualDialogue", true, 5).Write(writer);
    }
    memory.SetPosition(0);
    OVIStream reader(memory);
    // Holds 9 while the stream holds 5, although the check looks only at the reader, which must
    // not have moved.
    OVInsertDualDialogueToken token(nullptr, "InsertDualDialogue", true, 9);
    token.Read(reader);
    EXPECT_EQ(reader.GetPosition(), 0);
}

// Accepts or refuses as told, and records each question with the current
// token at that moment and each end with its token.
class RecordingTokenDelegate : public OVSPTextCommandDelegate
{
public:
    bool mAccept = true;
    std::vector<const OVBaseToken*> mAsked;
    std::vector<const OVBaseToken*> mEnded;

    void EndToken(const OVBaseToken* token) override
    {
        // Records the end before the base class judges it, so ends that the base ignores are
        // listed too.
        mEnded.push_back(token);
        OVSPTextCommandDelegate::EndToken(token);
    }

protected:
    bool HandleToken() override
    {
        // Notes the token that is current during the question, which under a forwarded outer edit
        // is the outer token and not the one being offered.
        mAsked.push_back(GetCurrentToken());
        return mAccept;
    }
};

TEST(OVSPTextDelegateTokenProtocolTest, WithoutADelegateEveryEditRuns)
{
    OVDeleteTextToken token(nullptr, "DeleteText", true, OVGenericRange<int>{0, 4});
    EXPECT_TRUE(token.Offer());
    // Offer returns true so that the edit goes ahead, but nobody accepted the token, so there is
    // no end to report.
    EXPECT_FALSE(token.IsAccepted());
}

TEST(OVSPTextDelegateTokenProtocolTest, ARefusedTokenGetsNoEnd)
{
    RecordingTokenDelegate delegate;
    delegate.mAccept = false;
    {
        OVDeleteTextToken token(&delegate, "DeleteText", true, OVGenericRange<int>{0, 4});
        EXPECT_FALSE(token.Offer());
        EXPECT_FALSE(token.IsAccepted());
        EXPECT_EQ(delegate.mAsked.size(), 1u);
    }
    // Checked after the scope closes, because an end would be sent when the token is destroyed.
    EXPECT_TRUE(delegate.mEnded.empty());
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
}

TEST(OVSPTextDelegateTokenProtocolTest, AnAcceptedTokenEndsWhenItGoes)
{
    RecordingTokenDelegate delegate;
    const OVBaseToken* seen = nullptr;
    {
        OVTypeTextToken token(&delegate, "TypeText", true, OVString("a"));
        // The address outlives the token and is used only for comparison, never to reach the
        // object.
        seen = &token;
        EXPECT_TRUE(token.Offer());
        EXPECT_TRUE(token.IsAccepted());
        EXPECT_EQ(delegate.GetCurrentToken(), &token);
        EXPECT_TRUE(delegate.IsForwarding());
        EXPECT_TRUE(delegate.mEnded.empty());
    }
    EXPECT_EQ(delegate.mEnded, std::vector<const OVBaseToken*>{seen});
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsForwarding());
}

// An edit that makes another edit while its own token exists: the inner one
// is asked and ended too; whether it becomes current depends on the outer
// token's send flag.
TEST(OVSPTextDelegateTokenProtocolTest, NestedEditsBeginAndEndTwice)
{
    // Runs the same nesting twice, since the outer send flag decides whether the inner token can
    // become current.
    for (const bool outerSends : {true, false}) {
        SCOPED_TRACE(outerSends ? "outer sent" : "outer not sent");
        RecordingTokenDelegate delegate;
        const OVBaseToken* outerSeen = nullptr;
        const OVBaseToken* innerSeen = nullptr;
        {
            OVCharTypedToken outer(&delegate, "CharTyped", outerSends, false, false, false,
                                   OVString("Return"));
            outerSeen = &outer;
            ASSERT_TRUE(outer.Offer());
            {
                OVSetTextToken inner(&delegate, "SetText", true, std::string("\r"),
                                     OVGenericRange<int>{2, 2}, false);
                innerSeen = &inner;
                ASSERT_TRUE(inner.Offer());
                // With a sent outer edit the inner token is asked about but does not take its
                // place; otherwise it replaces the outer one.
                EXPECT_EQ(delegate.GetCurrentToken(), outerSends ? outerSeen : innerSeen);
            }
            // Under a sent outer edit the inner end changes nothing.
            EXPECT_EQ(delegate.GetCurrentToken(), outerSends ? outerSeen : nullptr);
        }
        // A sent outer token is seen in both questions; one that is not sent is seen once,
        // followed by the inner token.
        const std::vector<const OVBaseToken*> asked = {outerSeen,
                                                       outerSends ? outerSeen : innerSeen};
        EXPECT_EQ(delegate.mAsked, asked);
        // The inner scope closes first, so its end comes first. When the outer edit was not sent,
        // its own end arrives with nothing current and leaves the delegate idle.
        const std::vector<const OVBaseToken*> ended = {innerSeen, outerSeen};
        EXPECT_EQ(delegate.mEnded, ended);
        EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
        EXPECT_FALSE(delegate.IsForwarding());
    }
}

} // namespace
