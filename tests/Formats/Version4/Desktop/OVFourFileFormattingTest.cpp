// The formatting records of a version-4 script converted into a script:
// elements with today's names, shortcuts and paginate-as names, the page
// layout's scene-number font, MORE and CONT'D through their stream form and
// the header's fields.

#include "OVFourFileFormatting.h"
#include "FourFileTestSupport.h"
#include "O4PackObjectArray.h"
#include "O4Packing.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontMappingMgr.h"
#include "OVFontSpec.h"
#include "OVMoreContinued.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"
#include "QuireDocument.h"
#include "QuireEmbedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class OVFourFileFormattingTest : public FourFileTest
{
protected:
    static O4Element& Add(O4PackObjectArray& list, const std::string& name,
                          std::int16_t paginateAs = 0)
    {
        auto element = std::make_unique<O4Element>();
        element->SetName(name);
        element->mPaginateAs = paginateAs;
        O4Element& added = *element;
        list.Append(std::move(element));
        list.SetReadCount(list.GetCount());
        return added;
    }

    static void SetPlatformCode(OVQuireText& text, std::uint32_t code)
    {
        StLockedDocument document(text.GetQuireRef());
        document->version2 = code;
    }
};

// The function keys are numbered only in files of the platform that
// numbered them; any other code is the one character of its low byte.
TEST_F(OVFourFileFormattingTest, KeyCodesGiveShortcuts)
{
    const struct
    {
        std::uint16_t mCode;
        std::uint32_t mPlatform;
        std::string mShortcut;
    } cases[] = {
        {0x4609, 0x100, "F10"},
        {0x4609, 0, std::string("F\x09")},
        {0x4609, 0x200, std::string("F\x09")},
        {0x4609, 0x10000100, "F10"},
        {0x46FF, 0x100, "F0"},
        {0x0041, 0, "A"},
        {0x0041, 0x100, "A"},
        {0x0000, 0, std::string(1, '\0')},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mCode);
        EXPECT_EQ(OVFourFileFormatting::ShortcutOfKeyCode(static_cast<std::int16_t>(test.mCode),
                                                          test.mPlatform),
                  test.mShortcut);
    }

    // From the text's own engine document.
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    SetPlatformCode(text, 0x100);
    O4PackObjectArray list;
    Add(list, "Slug line").mKeyCode = 0x4609;
    OVFourFileFormatting::ApplyElements(text, list);
    EXPECT_EQ(text.GetElementList()->GetElements()[0].GetShortcut(), "F10");
}

// Names are mapped exactly; paginate-as names the record at that position as
// it stands then, mapped up to the record itself; a position outside the
// list leaves it empty.
TEST_F(OVFourFileFormattingTest, ElementNamesAndPaginateAs)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    O4PackObjectArray list;
    Add(list, "Action");
    Add(list, "Slug line").mReturnKey = "Paren";
    Add(list, "Paren", 1);
    Add(list, "slug line", 4);
    Add(list, "Slug line", 3);
    Add(list, "Shot", 7);
    Add(list, "Tag", -2);
    OVFourFileFormatting::ApplyElements(text, list);
    const std::vector<OVElement>& elements = text.GetElementList()->GetElements();
    ASSERT_EQ(elements.size(), 7u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Action", ""},
        {"Scene Heading", ""},
        {"Parenthetical", "Scene Heading"},
        // Position 4 not yet converted: its name as read.
        {"slug line", "Slug line"},
        {"Scene Heading", "slug line"},
        {"Shot", ""},
        {"Tag", ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i].GetName(), expected[i].first);
        EXPECT_EQ(elements[i].GetPaginateAs(), expected[i].second);
    }
    EXPECT_EQ(elements[1].GetReturnKey(), "Parenthetical");
}

// The scene-number font falls back to the default family when its own is
// not installed; the first page
// number counts from 0.
TEST_F(OVFourFileFormattingTest, PageLayoutReachesTheScript)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    O4PageLayout layout;
    layout.mFont.mFontName = "No Such Family Anywhere";
    layout.mFont.mSize = 11;
    layout.mFirstPageNumber = 1;
    layout.mRightNumberIndent = -12;
    OVFourFileFormatting::ApplyPageLayout(text, layout);
    const OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    EXPECT_EQ(numbers.GetNumberFontSpec().GetFont(), OVFontMappingMgr::kFallbackFontName);
    EXPECT_EQ(numbers.GetNumberFontSpec().GetSize(), 11);
    EXPECT_EQ(numbers.mRightSceneNumIndent, -12);
    EXPECT_EQ(text.GetHeaderMgr().GetFirstPageNumber(), 0);
    EXPECT_FALSE(text.GetHeaderMgr().DrawsHeader());
}

// Through the settings' stream form: texts whole, a NUL inside kept, the
// continued numbers from the record, the automatic CONT'D switch untouched.
TEST_F(OVFourFileFormattingTest, MoreAndContinuedKeepTheAutomaticSwitch)
{
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        const std::unique_ptr<OVSPDocument> script = NewScript();
        OVSPText& text = *script->GetSPText();
        text.GetMoreContinued()->mAutoCharacterContinued = automatic;
        O4MoreContinued settings;
        settings.mFont.mFontName = "Courier Orvane";
        settings.mFont.mSize = 12;
        settings.mFlags = {0, 1, 0, 1};
        settings.mTexts = {std::string("(MO\0RE)", 7), std::string(31, 'c'), "", "X"};
        settings.mContinuedNumbers = automatic ? 0 : 1;
        OVFourFileFormatting::ApplyMoreContinued(text, settings);
        const OVMoreContinued& more = *text.GetMoreContinued();
        EXPECT_EQ(more.mStrings[0], std::string("(MO\0RE)", 7));
        EXPECT_EQ(more.mStrings[1], std::string(31, 'c'));
        EXPECT_EQ(more.mStrings[2], "");
        EXPECT_FALSE(more.GetFlag(0));
        EXPECT_TRUE(more.GetFlag(3));
        EXPECT_EQ(more.GetDrawContinuedNums(), !automatic);
        EXPECT_EQ(more.mAutoCharacterContinued, automatic);
        EXPECT_EQ(more.GetFontSpec().GetFont(), "Courier Orvane");
    }
}

// Items of types 1 to 5 become fields of that kind, conversion going on
// after an item of another type, which stays; a field without text takes
// the text of the one before.
TEST_F(OVFourFileFormattingTest, HeaderItemsBecomeFields)
{
    OVQuireText header(nullptr, nullptr);
    header.ReplaceText("abcd", OVRangeSpec(0, 0), false, false);
    // Type 5 with no text run, last.
    O4EmbeddedRef bare;
    bare.mKind = 5;
    InsertFourFileItem(header, 4, bare);
    InsertFourFileField(header, 3, 1, "p");
    InsertFourFileField(header, 2, 6, "x");
    InsertFourFileField(header, 1, 3, "s");
    OVFourFileFormatting::ConvertHeaderEmbeds(header);
    EXPECT_EQ(header.GetTextLength(), 12);

    const struct
    {
        std::int32_t mOffset;
        std::int32_t mKind;
        std::string mText;
    } fields[] = {{1, 3, "s"}, {7, 1, "p"}, {10, 5, "p"}};
    for (const auto& item : fields) {
        SCOPED_TRACE(item.mOffset);
        const OVEmbeddedRef found = header.GetEmbeddedRefAt(OVTextPosition(item.mOffset));
        ASSERT_EQ(found.GetType(), OVEmbeddedRef::kHeaderField);
        OVEmbeddedHeaderObject field(found.GetHandle());
        EXPECT_EQ(field.GetKind(), item.mKind);
        EXPECT_EQ(field.GetText(), item.mText);
    }
    // The item of type 6 is as it was: its packed data in its place.
    std::int32_t offset = 0;
    quire_memory_ref item = quire_find_next_embed(header.GetQuireRef(), &offset, 0, 0);
    ASSERT_NE(item, nullptr);
    offset += 2;
    item = quire_find_next_embed(header.GetQuireRef(), &offset, 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(offset, 4);
    const auto* record = static_cast<const quire_embed_record*>(quire_lock_memory(item));
    const auto data = reinterpret_cast<quire_memory_ref>(record->data);
    quire_unlock_memory(item);
    O4HeaderEmbeddedRef kept;
    UnpackObject(kept, data);
    EXPECT_EQ(kept.mKind, 6);
    EXPECT_EQ(kept.mFieldText, "x");
}
