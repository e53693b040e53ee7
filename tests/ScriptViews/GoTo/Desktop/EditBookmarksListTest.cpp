/*
 * Checks the list behind the bookmarks dialog against a four-paragraph script, with no dialog on
 * screen. Each test marks some paragraphs, builds a list from the display and then edits or
 * navigates by row number. Edits stay in the list until Apply, which writes them to the script and
 * tells whether anything changed. The expected rows are read from the list, while the expected
 * bookmarks are read back from the script's number manager, so the two sides can be compared
 * before and after Apply.
 */
#include "GoToTestSupport.h"
#include "OVEditBookmarksDialog.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The dialog's list without a window of its own.
class BookmarksList : public OVEditBookmarksDialog
{
public:
    using OVEditBookmarksDialog::OVEditBookmarksDialog;
    // Empty, so the tests call the list's own methods directly.
    void Run() override {}
};

} // namespace

class EditBookmarksListTest : public GoToScriptWindowTest
{
protected:
    OVSceneNumberMgr& Numbers() const { return Text().GetTextData().mSceneNumberMgr; }

    // Four paragraphs; the bookmarks go on the paragraphs given.
    void Mark(const std::vector<std::pair<std::size_t, std::string>>& bookmarks)
    {
        Build({{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
               {OVElement::kActionType, "Rain."},
               {OVElement::kActionType, "Thunder."},
               {OVElement::kActionType, "Silence."}});
        // Build has to come first, since Start gives the position of a paragraph already in the
        // text.
        for (const auto& [paragraph, name] : bookmarks)
            Numbers().SetNumberString(OVSceneNumberMgr::kBookmark, name,
                                      OVTextPosition(Start(paragraph)));
    }

    // The script's bookmarks as (paragraph start, name), in text order.
    std::vector<std::pair<std::int32_t, std::string>> ScriptBookmarks() const
    {
        std::vector<std::pair<std::int32_t, std::string>> found;
        // Only paragraph starts are asked, so a bookmark lying elsewhere would not show up here.
        for (std::size_t paragraph = 0; paragraph < mStarts.size(); ++paragraph) {
            const std::string name = Numbers().GetNumberString(OVSceneNumberMgr::kBookmark,
                                                               OVTextPosition(Start(paragraph)));
            if (!name.empty())
                found.emplace_back(Start(paragraph), name);
        }
        return found;
    }

    static std::vector<std::string> Rows(const OVEditBookmarksDialog& list)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetCount(); ++row)
            rows.push_back(list.GetName(row));
        return rows;
    }
};

TEST_F(EditBookmarksListTest, ListsTheBookmarksInParagraphOrderAndIgnoresRowsOutOfRange)
{
    // Marked in the order C, A, B, yet listed by paragraph: 0, 2, 3.
    Mark({{3, "C"}, {0, "A"}, {2, "B"}});
    BookmarksList list(&Display());
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "B", "C"}));
    // With three rows the valid ones are 0 to 2, so 3 is the first past the end.
    for (const int row : {-1, 3, 100}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.GetName(row), "");
        list.Rename(row, "X");
        list.Delete(row);
        list.GoTo(row);
    }
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 0));

    // A null display gives an empty list, and Apply then has nothing to write.
    BookmarksList none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_FALSE(none.Apply());
}

TEST_F(EditBookmarksListTest, RenamesAndDeletionsReachTheScriptOnlyThroughApply)
{
    Mark({{0, "A"}, {2, "B"}, {3, "C"}});
    BookmarksList list(&Display());
    list.Rename(0, "Start");
    // Removing row 1 takes out "B" and moves "C" up from row 2 to row 1.
    list.Delete(1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Start", "C"}));
    EXPECT_EQ(ScriptBookmarks().size(), 3u) << "nothing reaches the script before Apply";

    EXPECT_TRUE(list.Apply());
    // The surviving bookmarks keep their paragraphs; only the name at paragraph 0 differs.
    const std::vector<std::pair<std::int32_t, std::string>> expected{{Start(0), "Start"},
                                                                     {Start(3), "C"}};
    EXPECT_EQ(ScriptBookmarks(), expected);
    EXPECT_FALSE(list.Apply()) << "a second Apply changes nothing";

    BookmarksList again(&Display());
    EXPECT_FALSE(again.Apply()) << "an untouched list leaves the bookmarks as they are";
    EXPECT_EQ(ScriptBookmarks(), expected);
}

TEST_F(EditBookmarksListTest, TwoEqualNamesAreTwoRowsAndStayTwoBookmarks)
{
    Mark({{1, "Same"}, {3, "Same"}});
    BookmarksList list(&Display());
    ASSERT_EQ(Rows(list), (std::vector<std::string>{"Same", "Same"}));
    // The row, not the name, picks the bookmark: row 1 is the one on paragraph 3, and its namesake
    // on paragraph 1 stays.
    list.Rename(1, "Other");
    EXPECT_TRUE(list.Apply());
    EXPECT_EQ(ScriptBookmarks(), (std::vector<std::pair<std::int32_t, std::string>>{
                                     {Start(1), "Same"}, {Start(3), "Other"}}));
}

TEST_F(EditBookmarksListTest, GoToSelectsTheBookmarksParagraph)
{
    Mark({{0, "A"}, {2, "B"}});
    BookmarksList list(&Display());
    // Row 1 is paragraph 2 here, because paragraph 1 has no bookmark and so no row.
    list.GoTo(1);
    EXPECT_EQ(Selection(), Paragraph(2, false));
    list.GoTo(0);
    EXPECT_EQ(Selection(), Paragraph(0, false));
}
