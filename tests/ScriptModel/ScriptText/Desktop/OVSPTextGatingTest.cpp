/*
 * Checks that an OVSPText offers its edits to a command delegate before carrying them out, and
 * what the offered tokens hold. GateDelegate gives one fixed answer and records each offer, so a
 * test attaches it, makes edits, then compares the record with the text. Setup runs before
 * SetCommandDelegate, so that it changes the text unasked and leaves no entry in the record.
 * Without a delegate the edits simply run, which the revision test at the end relies on.
 */
#include "OVSPText.h"

#include "OVBaseToken.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPTextCommandDelegate.h"
#include "OVString.h"
#include "OVStyleSheetID.h"
#include "QuireTextTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Accepts or refuses every edit, keeping each offered token's name, its
// forward flag and its written form.
class GateDelegate : public OVSPTextCommandDelegate
{
public:
    explicit GateDelegate(bool accept) : mAccept(accept) {}

    // The three lists grow together, one entry per HandleToken call, so an index means the same
    // offer in each of them.
    std::vector<std::string> mNames;
    std::vector<bool> mForwards;
    std::vector<Bytes> mWritten;

protected:
    // Runs while the offer is being decided. Name, flag and bytes are copied here because
    // GetCurrentToken gives null once the edit has ended or been refused.
    bool HandleToken() override
    {
        auto* token = const_cast<OVBaseToken*>(GetCurrentToken());
        mNames.push_back(token->GetName());
        mForwards.push_back(token->GetForward());
        OVMemObject memory(0, 256);
        OVOStream stream(memory);
        token->Write(stream);
        mWritten.push_back(BytesOf(memory));
        return mAccept;
    }

private:
    bool mAccept;
};

// Builds expected bytes through OVOStream itself, so the tests need not know how it lays out a
// string.
Bytes StringBytes(const std::string& name, const std::string& text)
{
    OVMemObject memory(0, 64);
    OVOStream stream(memory);
    stream.WriteStdString(name);
    stream.WriteStdString(text);
    return BytesOf(memory);
}

bool StartsWith(const Bytes& bytes, const Bytes& prefix)
{
    // The size test comes first because std::equal reads as many bytes as the prefix has, which
    // would run past the end of a shorter record. An empty prefix matches anything.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Each test makes its delegate before its text: a text tells its delegate
// when it goes.
class OVSPTextGatingTest : public QuireTextTest
{
};

TEST_F(OVSPTextGatingTest, ARefusingDelegateLeavesTheTextAsItWas)
{
    GateDelegate refuser(false);
    OVSPText text(nullptr);
    SetText(text, "Hello world\rSecond line\r");
    OVFontSpec font("Courier Orvane", 12, 0, OVColor(), OVColor(65535, 65535, 65535), 0, 0);
    OVParagraphSpec sheet;
    sheet.SetLeftIndent(30);
    text.DefineStyleSheet(font, sheet, false);

    const OVRangeSpec firstWord(0, 5);
    const OVFontDesc fontBefore = text.GetFontDesc(firstWord);
    const std::int32_t indentBefore = text.GetParagraphSpec(firstWord).GetLeftIndent();
    const OVStyleSheetID sheetBefore = text.GetStyleSheetID(firstWord);
    const bool invisiblesBefore = text.GetShowInvisibles();
    const bool quotesBefore = text.UsesSmartQuotes();
    const OVColor backgroundBefore = text.GetBackgroundColor();
    const OVColor textColorBefore = text.GetTextColor();
    const OVColor invisiblesColorBefore = text.GetInvisiblesColor();

    text.SetCommandDelegate(&refuser);
    OVSPText other(nullptr);
    SetText(other, "pasted");
    OVMemObject memory(0, 16);
    OVFontDesc bold = fontBefore;
    bold.SetStyle(1);
    OVParagraphDesc indented;
    indented.SetFirstIndent(40);

    text.ReplaceText("Bye", firstWord, false, true);
    text.InsertText("abc");
    text.DeleteText(OVRangeSpec(0, 3));
    // The two switches are set to the opposite of their present value, so that an edit slipping
    // past the refusal would show in the comparisons below.
    text.SetShowInvisibles(!invisiblesBefore);
    text.SetUsesSmartQuotes(!quotesBefore);
    text.SetBackgroundColor(OVColor(100, 200, 300));
    text.SetTextColor(OVColor(400, 500, 600));
    text.SetInvisiblesColor(OVColor(700, 800, 900));
    text.SetFontDesc(bold, firstWord, true, false);
    EXPECT_FALSE(text.ApplyFontDesc(bold, firstWord, 1));
    text.SetParagraphSpec(indented, firstWord);
    text.ApplyStyleSheet(sheet.GetStyleSheetID(), firstWord);
    // A refused insertion hands back the range it was given, here 2 to 4, whereas an accepted one
    // returns the range of the new text, such as 0 to 2 for "ab" put in at 0.
    EXPECT_EQ(text.InsertQuireText(&other, OVRangeSpec(2, 4)), OVGenericRange<int>(2, 4));
    EXPECT_EQ(text.PasteMemory(memory, OVRangeSpec(6, 9)), OVGenericRange<int>(6, 9));
    text.KeyDown(OVKey('z', 0));

    // Fifteen calls give fifteen names in call order, so each call is offered just once. The token
    // names are not the method names: ReplaceText is offered as SetText and InsertText as
    // TypeText.
    EXPECT_EQ(refuser.mNames,
              (std::vector<std::string>{"SetText", "TypeText", "DeleteText", "ShowInvisibles",
                                        "SmartQuotes", "BackgroundColor", "ForegroundColor",
                                        "InvisiblesColor", "FontDesc", "TheFontDesc",
                                        "ParagraphDesc", "SetStyleSheetID", "PasteText",
                                        "ScrapMemoryPaste", "CharTyped"}));
    EXPECT_EQ(refuser.GetCurrentToken(), nullptr);
    EXPECT_EQ(Text(text), "Hello world\rSecond line\r");
    EXPECT_TRUE(text.GetFontDesc(firstWord) == fontBefore);
    EXPECT_EQ(text.GetParagraphSpec(firstWord).GetFirstIndent(), 0);
    EXPECT_EQ(text.GetParagraphSpec(firstWord).GetLeftIndent(), indentBefore);
    EXPECT_TRUE(text.GetStyleSheetID(firstWord) == sheetBefore);
    EXPECT_EQ(text.GetShowInvisibles(), invisiblesBefore);
    EXPECT_EQ(text.UsesSmartQuotes(), quotesBefore);
    EXPECT_EQ(text.GetBackgroundColor(), backgroundBefore);
    EXPECT_EQ(text.GetTextColor(), textColorBefore);
    EXPECT_EQ(text.GetInvisiblesColor(), invisiblesColorBefore);
}

TEST_F(OVSPTextGatingTest, AcceptedEditsRunAndEndTheirCommand)
{
    GateDelegate accepter(true);
    OVSPText text(nullptr);
    SetText(text, "Hello world\r");
    text.SetCommandDelegate(&accepter);

    text.ReplaceText("Bye", OVRangeSpec(0, 5), false, true);
    EXPECT_EQ(Text(text), "Bye world\r");
    // The text is now "Bye world" and its break, so 3 to 9 covers the blank and "world" and leaves
    // the break at 9.
    text.DeleteText(OVRangeSpec(3, 9));
    EXPECT_EQ(Text(text), "Bye\r");
    text.SetShowInvisibles(true);
    EXPECT_TRUE(text.GetShowInvisibles());
    text.SetTextColor(OVColor(1000, 2000, 3000));
    EXPECT_EQ(text.GetTextColor(), OVColor(1000, 2000, 3000));

    // The replace deletes the old word through the gated delete, which is
    // offered while the forwarded replace stays current.
    EXPECT_EQ(accepter.mNames, (std::vector<std::string>{"SetText", "SetText", "DeleteText",
                                                         "ShowInvisibles", "ForegroundColor"}));
    // Every accepted token ended with its edit.
    EXPECT_EQ(accepter.GetCurrentToken(), nullptr);
    EXPECT_FALSE(accepter.IsForwarding());
    // The token carries the range as resolved, after the name and the text.
    ASSERT_EQ(accepter.mWritten.size(), 5u);
    // Only the start is compared, since the range follows the text in the bytes. Entry 1 is the
    // nested delete, recorded under the name of the replace that was still current.
    EXPECT_TRUE(StartsWith(accepter.mWritten[0], StringBytes("SetText", "Bye")));
}

TEST_F(OVSPTextGatingTest, WithoutADelegateEveryEditRunsAtOnce)
{
    OVSPText text(nullptr);
    SetText(text, "Hello\r");
    text.InsertText("X");
    text.SetBackgroundColor(OVColor(10, 20, 30));
    EXPECT_EQ(text.GetTextLength(), 7);
    EXPECT_EQ(text.GetBackgroundColor(), OVColor(10, 20, 30));
    OVSPText other(nullptr);
    SetText(other, "ab");
    EXPECT_EQ(text.InsertQuireText(&other, OVRangeSpec(0, 0)), OVGenericRange<int>(0, 2));
    EXPECT_EQ(Text(text).substr(0, 2), "ab");
}

TEST_F(OVSPTextGatingTest, PeersGetStraightQuotesWhileTheDocumentKeepsCurlyOnes)
{
    // The bytes D2 and D3 pair with the double quotes of the straight form, and D5 with its single
    // one. A hex escape swallows every hex digit after it, so the character following one must not
    // be a digit or a letter from A to F.
    const std::string curly = "\xD2Hi\xD3 it\xD5s";
    const std::string straight = "\"Hi\" it's";
    struct Case
    {
        bool smartQuotes;
        std::string sent;
    };
    for (const Case& c : {Case{true, straight}, Case{false, curly}}) {
        SCOPED_TRACE(c.smartQuotes);
        GateDelegate accepter(true);
        OVSPText text(nullptr);
        // Set before the delegate is attached, so the switch is not offered. The text is still
        // empty, so there is no old text whose deletion would add a second entry.
        text.SetUsesSmartQuotes(c.smartQuotes);
        text.SetCommandDelegate(&accepter);
        text.ReplaceText(curly, OVDocumentRangeSpec(), false, false);
        ASSERT_EQ(accepter.mWritten.size(), 1u);
        EXPECT_TRUE(StartsWith(accepter.mWritten[0], StringBytes("SetText", c.sent)));
        EXPECT_EQ(Text(text), curly);
    }
}

// A key that stays local is still offered to the delegate, which is why each case expects one
// CharTyped; only the forward flag differs. A plain letter is forwarded, and so is Return inside a
// paragraph, as at 2 in "Hello". Return at a paragraph's end, at 5 or 11, or over the selection 1
// to 3, is not.
TEST_F(OVSPTextGatingTest, KeysThatOnlyMatterLocallyAreNotForwarded)
{
    const OVKey letter('a', 0);
    const OVKey tab(0x20007);
    const OVKey enter(OVKey::kEnterKey);
    struct Case
    {
        const char* what;
        OVKey key;
        bool command;
        bool option;
        int start;
        int end;
        bool forward;
    };
    // "Hello\rWorld\r": the first paragraph's text ends at 5.
    const Case cases[] = {
        {"letter", letter, false, false, 2, 2, true},
        {"letter with Command", letter, true, false, 2, 2, false},
        {"letter with Option", letter, false, true, 2, 2, false},
        {"Tab", tab, false, false, 2, 2, false},
        {"Return inside a paragraph", enter, false, false, 2, 2, true},
        {"Return at the paragraph's end", enter, false, false, 5, 5, false},
        {"Return at the last paragraph's end", enter, false, false, 11, 11, false},
        {"Return over a selection", enter, false, false, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateDelegate refuser(false);
        OVSPText text(nullptr);
        SetText(text, "Hello\rWorld\r");
        text.SetSelection(OVRangeSpec(c.start, c.end), false);
        text.SetCommandDelegate(&refuser);
        OVKeyEvent event(c.command, c.option, false, 0, c.key);
        text.KeyDown(event);
        ASSERT_EQ(refuser.mNames, std::vector<std::string>{"CharTyped"});
        EXPECT_EQ(refuser.mForwards[0], c.forward);
        EXPECT_EQ(Text(text), "Hello\rWorld\r");
    }
}

TEST_F(OVSPTextGatingTest, AnAcceptedKeyIsTypedAndCarriesItsModifiersAndName)
{
    GateDelegate accepter(true);
    OVSPText text(nullptr);
    SetText(text, "Hello\r");
    text.SetSelection(OVRangeSpec(5, 5), false);
    text.SetCommandDelegate(&accepter);
    // The key listener's entry runs the same gate.
    text.KeyDown(OVKey('!', 0));
    EXPECT_EQ(Text(text), "Hello!\r");
    ASSERT_EQ(accepter.mNames, std::vector<std::string>{"CharTyped"});

    // The whole record is compared here, not just its start: the name, three modifier flags and
    // the key's name, with nothing after them.
    OVMemObject memory(0, 64);
    OVOStream stream(memory);
    stream.WriteStdString("CharTyped");
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteString(OVString("!"));
    EXPECT_EQ(accepter.mWritten[0], BytesOf(memory));
    EXPECT_EQ(accepter.GetCurrentToken(), nullptr);
}

// The mark is the active revision's ID, stored as the custom style of the font. It needs both
// revision mode and the caller's markRevision: with ID 7 only the first case gives 7, while the
// other two give 0 although their style bit is set all the same.
TEST_F(OVSPTextGatingTest, AFontChangeInRevisionModeMarksTheRangeWithTheActiveRevision)
{
    struct Case
    {
        bool revisionMode;
        bool markRevision;
        std::int32_t customStyle;
    };
    for (const Case& c : {Case{true, true, 7}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.revisionMode << c.markRevision);
        OVSPText text(nullptr);
        SetText(text, "Hello world\r");
        OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
        revisions.ResetActiveRevision();
        revisions.GetActiveRevision().SetID(7);
        revisions.SetRevisionMode(c.revisionMode);

        text.SetFontDesc(OVFontDesc::MakeStyle(1), OVRangeSpec(0, 5), true, c.markRevision);
        const OVFontDesc marked = text.GetFontDesc(OVRangeSpec(0, 5));
        EXPECT_EQ(marked.GetStyle() & 1, 1);
        EXPECT_EQ(marked.GetCustomStyle(), c.customStyle);
        // "world", at 6 to 11, lies outside the changed range and must stay unmarked.
        EXPECT_EQ(text.GetFontDesc(OVRangeSpec(6, 11)).GetCustomStyle(), 0);
    }
}

} // namespace
