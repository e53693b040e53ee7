/*
 * Plays one editing session on a single document: type and style text, copy part of it into a
 * scrap document, select with the mouse, type over the selection and paste the scrap at the caret.
 * Each step works on the selection the step before it left, so the calls cannot be reordered.
 * Offsets in the checks refer to the text as it stands at that point.
 */
#include "QuireScraps.h"

#include "QuireAttributes.h"
#include "QuireDocuments.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireTrackingTestSupport.h"
#include "QuireTypingKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class QuireScrapSessionTest : public QuireTrackingFixture
{
protected:
    void Key(const std::string& keys, std::int16_t modifiers = 0)
    {
        quire_insert_text(mDocument, keys.data(), static_cast<std::int32_t>(keys.size()), -1,
                          kQuireKeyInsert, modifiers, 0);
    }

    bool Bold(std::int32_t start, std::int32_t end)
    {
        const std::int32_t range[2] = {start, end};
        quire_style_info style{};
        quire_style_info mask{};
        // The mask tells whether the range shares one bold value. Without that check a mixed range
        // could pass on a value true of just part of it.
        quire_get_style_info(mDocument, range, false, &style, &mask);
        EXPECT_NE(mask.styles[kQuireBold], 0) << "one style throughout " << start << "-" << end;
        return style.styles[kQuireBold] != 0;
    }
};

// Clicks, a shift-click, a double-click, typing with a backspace and a word to
// the right, then a styled scrap pasted at the caret.
TEST_F(QuireScrapSessionTest, ASessionEndingWithAPaste)
{
    Type("alpha beta gamma delta");
    QuireEditStyles(mDocument, 6, 10, [](quire_style_info& s) { s.styles[kQuireBold] = -1; });
    const std::int32_t copied[2] = {6, 11};
    quire_document_ref scrap = quire_copy_text(mDocument, copied);
    ASSERT_NE(scrap, nullptr);

    Click(At(2));
    Click(At(8), kQuireModExtend);
    EXPECT_EQ(Selection(), std::make_pair(2, 8));
    Drag(At(13), kQuireMouseDown, kQuireModWord);
    Drag(At(13), kQuireMouseUp, kQuireModWord);
    EXPECT_EQ(Selection(), std::make_pair(11, 17));
    // The backspace stands apart because "\x08c" in one literal would be read as a single hex
    // escape. The keys replace "gamma " with "ac", which leaves 18 characters.
    Key(std::string("ab") + '\x08' + "c");
    Key("\x1D", kQuireKeyByWords);
    EXPECT_EQ(Selection(), std::make_pair(18, 18));

    const std::int32_t before = quire_get_change_counter(mDocument);
    quire_paste_text(mDocument, scrap, -1, false, 0);
    quire_dispose_document(scrap);

    EXPECT_EQ(QuireDocumentText(mDocument), "alpha beta acdeltabeta ");
    EXPECT_EQ(quire_get_change_counter(mDocument), before + 1);
    EXPECT_EQ(Selection(), std::make_pair(23, 23));
    // The scrap "beta " lands at 18 to 23, and its last character, the space, was never bold.
    EXPECT_TRUE(Bold(18, 22));
    EXPECT_FALSE(Bold(22, 23));
    EXPECT_FALSE(Bold(12, 18));
    BuildAll();
    StLockedDocument d(mDocument);
    quire_update_hilite_shape(d.Get());
    EXPECT_TRUE(quire_is_empty_shape(d->highlight));
}

} // namespace
