#include "NavigatorCharactersTestSupport.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OVColumnPref.h"
#include "OVContextMenuItem.h"
#include "OVNavigateSceneMessage.h"
#include "OVSelectCharacterArcMessage.h"

#include <QLineEdit>

namespace {

using Names = std::vector<std::string>;

// The segment opens the list of scenes with the character in the most
// scenes, and the header menu offers the pickers, the shown character
// columns and the scene columns.
TEST_F(NavigatorCharactersTest, TheTabOpensWithTheMostFrequentCharacterAndItsArc)
{
    EXPECT_TRUE(mWindow->GetTabBar()->isTabEnabled(2));
    EXPECT_EQ(mWindow->GetTabName(), "Characters");
    EXPECT_TRUE(mWindow->HasTab("Characters"));
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "JOHN", "JOHN'S ARC"}));
    EXPECT_EQ(CastNumbers("JOHN"), (std::vector<int>{9, -1, 9, 10}));
    // Only the arc beat's first line.
    EXPECT_EQ(CastColumn("JOHN'S ARC"), (Names{"", "", "", "Asleep"}));

    Names menu;
    for (const auto& item : CastTable().BuildHeaderMenu())
        menu.push_back(item->GetTitle());
    EXPECT_EQ(menu, (Names{"Show Character...", "Show Character Arc...", "-", "JOHN", "JOHN'S ARC",
                           "-", "Order", "Color", "Intro", "Length", "Location", "Page", "Scene #",
                           "Time", "Title"}));

    // The tab's name is stored; the scenes open again by theirs.
    mWindow->SaveOpenTab();
    EXPECT_EQ(OVNavigatorWindow::GetOpenTabPreference(), "Characters");
    mWindow->GetTabBar()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(mWindow->GetCastListTop(), nullptr);
    EXPECT_EQ(mWindow->GetTabName(), "Scenes");
    ASSERT_NE(mWindow->GetTopController(), nullptr);
}

// Without any character the two columns are named for nobody; equal counts
// go to the first name.
TEST_F(NavigatorCharactersTest, DefaultsWithoutCharactersAndOnATie)
{
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    QApplication::processEvents();
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "CHARACTER", "CHARACTER'S ARC"}));
    EXPECT_TRUE(Top().GetDelegate()->GetCharacterColumns().empty());

    OVScript& other = *ScriptOf(*mOtherHost);
    other.GetScene(0).AddCharacter("ZED", "", false);
    other.GetScene(1).AddCharacter("BOB", "", false);
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));
    QApplication::processEvents();
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "BOB", "BOB'S ARC"}));
}

TEST_F(NavigatorCharactersTest, ShowCharacterAsksThePickerAndAddsTheColumnAtTheRightEnd)
{
    AnswerPicker(1);
    Choose("Show Character...");
    EXPECT_EQ(CastTable().GetScript(), &CastScript());
    EXPECT_EQ(mPickerTitle, "Show Character");
    EXPECT_EQ(mOffered, (Names{"JOHN", "MARY"}));
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "JOHN", "JOHN'S ARC", "MARY"}));
    EXPECT_EQ(CastNumbers("MARY"), (std::vector<int>{9, 9, -1, -1}));

    // Cancelled, or a character already shown: no column.
    AnswerPicker(kCancel);
    Choose("Show Character...");
    AnswerPicker(0);
    Choose("Show Character...");
    EXPECT_EQ(Shown().size(), 6U);

    AnswerPicker(1);
    Choose("Show Character Arc...");
    EXPECT_EQ(mPickerTitle, "Show Character Arc");
    EXPECT_EQ(Shown().back(), "MARY'S ARC");
    EXPECT_EQ(CastColumn("MARY'S ARC"), (Names{"Doubts him", "", "", ""}));

    // Choosing a shown character column in the menu hides it.
    Choose("MARY");
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "JOHN", "JOHN'S ARC", "MARY'S ARC"}));
    EXPECT_EQ(Top().GetDelegate()->GetCharacterColumns(), (Names{"JOHN"}));
}

// Ascending by a character: without, speaking, then present without
// speaking, each in script order.
TEST_F(NavigatorCharactersTest, SortingByACharacterGroupsTheScenes)
{
    CastTable().GetView()->horizontalHeader()->setSortIndicator(CastTable().GetColumnIndex("JOHN"),
                                                                Qt::AscendingOrder);
    QApplication::processEvents();
    EXPECT_EQ(CastColumn("Order"), (Names{"2", "1", "3", "4"}));
    EXPECT_EQ(CastScript().GetCharacterNavSortColumn(), "JOHN");
    EXPECT_TRUE(CastScript().GetCharacterNavSortAscending());
}

TEST_F(NavigatorCharactersTest, TheFilterMatchesCastNamesAndWholeArcBeats)
{
    const std::pair<const char*, Names> cases[] = {
        {"mary", {"1", "2"}},
        // The second line of JOHN's arc beat in the fourth scene.
        {"dreaming", {"4"}},
        {"barn", {"2"}},
        {"", {"1", "2", "3", "4"}},
    };
    for (const auto& [filter, orders] : cases) {
        mWindow->GetFilterField()->setText(filter);
        QApplication::processEvents();
        EXPECT_EQ(CastColumn("Order"), orders) << filter;
    }
}

TEST_F(NavigatorCharactersTest, AClickSelectsTheSceneAndTheColumnsCharacter)
{
    NavigatorPostRecorder arcs(OVSelectCharacterArcMessage::kName);
    NavigatorPostRecorder navigate(OVNavigateSceneMessage::kName);
    OMDynamicTableView& view = *CastTable().GetView();
    const auto click = [&](int row, const std::string& column) {
        const QRect cell =
            view.visualRect(view.model()->index(row, CastTable().GetColumnIndex(column)));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
    };
    click(0, "Title");
    click(0, "JOHN'S ARC");
    ASSERT_EQ(arcs.mPosts.size(), 2U);
    EXPECT_EQ(arcs.mPosts[0].first, "");
    EXPECT_EQ(Pane().GetSceneIndex(), 0);
    // The pane below shows the scene's cast with JOHN chosen.
    EXPECT_EQ(Pane().GetCharacterName(), "JOHN");
    EXPECT_EQ(Pane().GetCastModel()->NameAtRow(Pane().GetSelectedRow()), "JOHN");

    click(1, "Title");
    EXPECT_EQ(Pane().GetHeadingText(), "EXT. BARN - NIGHT");
    const QRect cell = view.visualRect(view.model()->index(2, 0));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    EXPECT_FALSE(navigate.mPosts.empty());
    // The script pane went to the third scene's heading.
    EXPECT_EQ(CastScript().GetText()->GetSelection().mStart, CastScript().GetScene(2).GetOffset());
}

// The columns, widths, kinds and sort travel in the saved file.
TEST_F(NavigatorCharactersTest, ColumnsAndSortAreSavedWithTheScriptAndComeBack)
{
    AnswerPicker(1);
    Choose("Show Character...");
    CastTable().SetColumnWidth("JOHN", 77);
    CastTable().GetView()->horizontalHeader()->setSortIndicator(CastTable().GetColumnIndex("JOHN"),
                                                                Qt::AscendingOrder);
    QApplication::processEvents();
    CastTable().SaveLayoutAndSort();

    const std::string path = mFolder / "Characters.ovx";
    ASSERT_TRUE(mCast->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    const std::string bytes = ParsedFile(path);
    EXPECT_NE(bytes.find("CharacterColumnType"), std::string::npos);
    EXPECT_NE(bytes.find("CharacterArcColumnType"), std::string::npos);
    mCast->Close();
    QApplication::processEvents();

    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    mCast = reopened;
    ASSERT_TRUE(ShowActive(*Window(*reopened).GetNSWindow()));
    QApplication::processEvents();
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "JOHN", "JOHN'S ARC", "MARY"}));
    EXPECT_EQ(CastTable().GetColumnWidth("JOHN"), 77);
    EXPECT_EQ(Top().GetDelegate()->GetCharacterColumns(), (Names{"JOHN", "MARY"}));
    EXPECT_EQ(Top().GetDelegate()->GetArcColumns(), (Names{"JOHN'S ARC"}));
    EXPECT_EQ(CastColumn("Order"), (Names{"2", "1", "3", "4"}));
}

// Saved settings a reader must not trust: an unknown scene column is left
// out and the columns after it are still read; a duplicate is read once; a
// width of 0 or less is the default 50.
TEST_F(NavigatorCharactersTest, BadSavedColumnsAreSkippedNotTrusted)
{
    OVCastListDynamicTableDelegate delegate;
    CastScript().SetCharacterNavColumns({{"Title", 0, ""},
                                         {"Mood", 90, ""},
                                         {"MARY", -4, "CharacterColumnType"},
                                         {"Title", 60, ""},
                                         {"MARY", 30, "CharacterColumnType"},
                                         {"JOHN", 40, "CharacterArcColumnType"},
                                         {"JOHN", 40, "SomethingElse"}});
    Names names;
    std::vector<int> widths;
    for (const OVDynamicColumnSpec& spec : delegate.GetSavedColumns(&CastScript())) {
        names.push_back(spec.mName);
        widths.push_back(spec.mWidth);
    }
    EXPECT_EQ(names, (Names{"Title", "MARY", "JOHN'S ARC", "Order"}));
    EXPECT_EQ(widths, (std::vector<int>{50, 50, 40, 50}));
    EXPECT_EQ(delegate.GetCharacterColumns(), (Names{"MARY"}));
}

// Replace Character's hand-off: the columns move to the right end under the
// new name, and the script's saved columns follow.
TEST_F(NavigatorCharactersTest, RenameCharacterMovesItsColumnsToTheEnd)
{
    AnswerPicker(1);
    Choose("Show Character...");
    CastTable().SaveLayoutAndSort();
    OVCastListDynamicTableDelegate::RenameCharacter(Top().GetDelegate(), "JOHN", "jack",
                                                    &CastScript(), &CastTable());
    EXPECT_EQ(Shown(), (Names{"Order", "Title", "Location", "MARY", "JACK", "JACK'S ARC"}));
    EXPECT_EQ(Top().GetDelegate()->GetCharacterColumns(), (Names{"MARY", "JACK"}));
    Names saved;
    for (const OVColumnPref& pref : CastScript().GetCharacterNavColumns())
        saved.push_back(pref.mName + "/" + pref.mTypeName);
    EXPECT_EQ(saved, (Names{"Order/", "Title/", "Location/", "MARY/CharacterColumnType",
                            "JACK/CharacterColumnType", "JACK/CharacterArcColumnType"}));
}

} // namespace
