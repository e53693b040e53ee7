#include "NavigatorPaletteTestSupport.h"
#include "OMContextMenuFactory.h"
#include "OMContextMenuImp.h"
#include "OMDynamicTableHeaderView.h"
#include "OVContextMenuFactory.h"
#include "OVContextMenuItem.h"
#include "OVPreference.h"
#include "OVScene.h"
#include "OVSceneDynamicTableDelegate.h"
#include "OVSelectSceneMessage.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <functional>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ShownNames(OVDynamicTable& table)
{
    std::vector<std::string> names;
    for (const OVDynamicColumnSpec& spec : table.GetColumns())
        names.push_back(spec.mName);
    return names;
}

// A Scenes table on a view of its own that records what it redisplays, and
// whose view can show a sort the model has not been told of yet.
class WatchedSceneTable : public OMDynamicTable
{
public:
    explicit WatchedSceneTable(OMDynamicTableView* view)
        : OMDynamicTable(view, new OVSceneDynamicTableDelegate)
    {}
    std::string GetSortColumn() override
    {
        return mViewColumn.empty() ? OMDynamicTable::GetSortColumn() : mViewColumn;
    }
    void ReloadRow(int row) override
    {
        mReloaded.push_back(row);
        OMDynamicTable::ReloadRow(row);
    }
    void SetRowCount(int count) override
    {
        ++mRowCounts;
        OMDynamicTable::SetRowCount(count);
    }
    std::vector<std::string> Values(const std::string& column)
    {
        std::vector<std::string> values;
        for (int row = 0; row < GetRowCount(); ++row)
            values.push_back(GetCell(row, column).mValue);
        return values;
    }

    std::string mViewColumn;
    std::vector<int> mReloaded;
    int mRowCounts = 0;
};

// Answers the next header menu with the item of that title ("" dismisses
// it) and keeps what the menu offered.
class HeaderMenuChoice
{
public:
    struct Offered
    {
        std::string mTitle;
        bool mEnabled;
        bool mChecked;
    };

    HeaderMenuChoice()
    {
        OVContextMenuFactory::SetInstance(new OMContextMenuFactory);
        OMContextMenuImp::SetMenuRunner([this](QMenu& menu, const QPoint&) -> QAction* {
            mOffered.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                mOffered.push_back(
                    {action->text().toStdString(), action->isEnabled(), action->isChecked()});
                if (!mChoice.empty() && action->text().toStdString() == mChoice)
                    chosen = action;
            }
            return chosen;
        });
    }
    ~HeaderMenuChoice()
    {
        OMContextMenuImp::SetMenuRunner({});
        OVContextMenuFactory::DeleteInstance();
    }

    std::string mChoice;
    std::vector<Offered> mOffered;
};

// Right-clicks the header of the view, as the writer does.
void RightClickHeader(OMDynamicTableView& view)
{
    QHeaderView* header = view.horizontalHeader();
    const QPoint point(5, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                            header->viewport()->mapToGlobal(point));
    QApplication::sendEvent(header->viewport(), &event);
}

} // namespace

class NavigatorColumns : public NavigatorPaletteTest
{
protected:
    // The program quits (the palette keeps its settings), the settings are
    // changed behind its back, and the next start reads them.
    void RestartWith(const std::function<void(OVPreference&)>& change)
    {
        OVNavigator::DeleteInstance();
        OVPreference preference;
        change(preference);
        mWindow = dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
        ASSERT_NE(mWindow, nullptr);
        mWindow->Show();
        ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    }
};

// Settings of the wrong kind, widths of no size and positions that repeat
// or skip give a sound table; the next save writes them afresh.
TEST_F(NavigatorColumns, BadSettingsGiveASoundTableAndTheNextSaveRewritesThem)
{
    RestartWith([](OVPreference& preference) {
        preference.SetInt("SceneDynamic.Sort.by", 5);
        preference.SetString("SceneDynamic.Sort.order", "no");
        preference.RemoveKey("SceneDynamic.Color.position");
        preference.SetInt("SceneDynamic.Order.position", 1);
        preference.SetInt("SceneDynamic.Title.position", 3);
        preference.SetInt("SceneDynamic.Location.position", 3);
        preference.SetInt("SceneDynamic.Page.position", 7);
        preference.SetString("SceneDynamic.Time.position", "2");
        preference.SetInt("SceneDynamic.Title.width", 0);
        preference.SetInt("SceneDynamic.Location.width", -5);
        preference.SetString("SceneDynamic.Page.width", "wide");
    });
    OMDynamicTable& table = Table();
    // Equal positions keep the menu's order.
    EXPECT_EQ(ShownNames(table), (std::vector<std::string>{"Order", "Location", "Title", "Page"}));
    EXPECT_EQ(table.GetSortColumn(), "Order");
    EXPECT_TRUE(table.IsSortAscending());
    EXPECT_EQ(table.GetColumnWidth("Title"), 50.0f);
    EXPECT_EQ(table.GetColumnWidth("Location"), 50.0f);

    table.ColumnMoved();
    const std::pair<const char*, int> positions[] = {
        {"Order", 1}, {"Location", 2}, {"Title", 3}, {"Page", 4}, {"Time", 999}};
    for (const auto& [column, position] : positions) {
        int stored = 999;
        OVPreference().GetInt(std::string("SceneDynamic.") + column + ".position", stored);
        EXPECT_EQ(stored, position) << column;
    }
    int width = 0;
    OVPreference().GetInt("SceneDynamic.Location.width", width);
    EXPECT_EQ(width, 50);
    EXPECT_FALSE(OVPreference().HasKey("SceneDynamic.Time.width"));
}

// A saved sort by a column that is not shown sorts by "Order", in the
// saved direction.
TEST_F(NavigatorColumns, ASavedSortByAHiddenColumnSortsByOrder)
{
    RestartWith([](OVPreference& preference) {
        preference.SetString("SceneDynamic.Sort.by", "Time");
        preference.SetBool("SceneDynamic.Sort.order", false);
    });
    EXPECT_EQ(Table().GetSortColumn(), "Order");
    EXPECT_FALSE(Table().IsSortAscending());
    EXPECT_EQ(Column("Order"), (std::vector<std::string>{"3", "2", "1"}));
    // The header shows it.
    const QHeaderView* header = mWindow->GetSceneTable()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), Table().ModelColumnOf("Order"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The header's right click offers every column, ticked when shown, "Order"
// never to be hidden; a choice shows or hides the column and is stored,
// hiding the sort column sorts by "Order", and no choice changes nothing.
TEST_F(NavigatorColumns, TheHeadersRightClickShowsAndHidesColumns)
{
    HeaderMenuChoice menu;
    OMDynamicTableView& view = *mWindow->GetSceneTable();
    const std::vector<std::string> shown{"Order", "Title", "Location", "Color", "Page"};
    RightClickHeader(view);
    std::vector<std::string> titles;
    for (const auto& item : menu.mOffered)
        titles.push_back(item.mTitle);
    EXPECT_EQ(titles, (std::vector<std::string>{"Order", "Color", "Intro", "Length", "Location",
                                                "Page", "Scene #", "Time", "Title"}));
    ASSERT_EQ(menu.mOffered.size(), 9u);
    EXPECT_FALSE(menu.mOffered[0].mEnabled);
    EXPECT_TRUE(menu.mOffered[0].mChecked);
    EXPECT_TRUE(menu.mOffered[4].mChecked);
    EXPECT_FALSE(menu.mOffered[3].mChecked);
    EXPECT_EQ(ShownNames(Table()), shown);

    menu.mChoice = "Length";
    RightClickHeader(view);
    EXPECT_EQ(ShownNames(Table()).back(), "Length");
    EXPECT_EQ(Column("Length").size(), 3u);
    int position = 0;
    OVPreference().GetInt("SceneDynamic.Length.position", position);
    EXPECT_EQ(position, 6);

    Table().SetSortIndicator("Location", false);
    menu.mChoice = "Location";
    RightClickHeader(view);
    EXPECT_EQ(Table().GetSortColumn(), "Order");
    EXPECT_FALSE(OVPreference().HasKey("SceneDynamic.Location.position"));
    std::string sortedBy;
    OVPreference().GetString("SceneDynamic.Sort.by", sortedBy);
    EXPECT_EQ(sortedBy, "Order");
}

// The rows stay in the order the model last sorted them in while the view
// already shows another sort: a scene is still found in its row, and the
// new sort takes effect at Resort.
TEST_F(NavigatorColumns, RowsKeepTheModelsSortUntilResort)
{
    OMDynamicTableView view;
    WatchedSceneTable table(&view);
    table.ApplySavedSort();
    ASSERT_EQ(table.Values("Order"), (std::vector<std::string>{"1", "2", "3"}));

    table.mViewColumn = "Location";
    EXPECT_EQ(table.GetRowSortColumn(), "Order");
    for (int scene : {0, 1, 2}) {
        const OVSelectSceneMessage message(scene);
        table.SelectRowForNotification(OVNotification(&message, nullptr), nullptr);
        EXPECT_EQ(table.GetSelectedRow(), scene) << scene;
    }
    EXPECT_EQ(table.Values("Order"), (std::vector<std::string>{"1", "2", "3"}));

    table.Resort();
    EXPECT_EQ(table.GetRowSortColumn(), "Location");
    EXPECT_EQ(table.Values("Order"), (std::vector<std::string>{"2", "3", "1"}));
    const OVSelectSceneMessage first(0);
    table.SelectRowForNotification(OVNotification(&first, nullptr), nullptr);
    EXPECT_EQ(table.GetSelectedRow(), 2);
}

// "scene properties changed" redisplays the changed scene's row, and the
// rows between its old and new place when it sorts elsewhere; a scene
// without a row changes nothing; one that no longer passes the filter, or
// no scene named, rebuilds every row.
TEST_F(NavigatorColumns, AChangedSceneRedisplaysOnlyTheRowsItMoves)
{
    std::vector<NavigatorScriptParagraph> paragraphs;
    for (int scene = 0; scene < 10; ++scene) {
        paragraphs.push_back({OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(scene)});
        paragraphs.push_back({OVElement::kActionType, "Chairs."});
    }
    mHost = &OpenScript(paragraphs);
    OVScript& script = *FrontScript();
    for (int scene = 0; scene < 10; ++scene)
        script.GetScene(scene).SetTitle(std::string(1, static_cast<char>('A' + scene)));
    OMDynamicTableView view;
    WatchedSceneTable table(&view);
    const auto changed = [&](int scene, const std::string& title) {
        script.GetScene(scene).SetTitle(title);
        table.mReloaded.clear();
        table.mRowCounts = 0;
        table.UpdateForNotification("scene properties changed",
                                    std::to_string(script.GetScene(scene).GetOffset()));
    };

    // Descending: the third scene is view row 7.
    table.SetSortIndicator("Order", false);
    ASSERT_EQ(table.GetCell(0, "Order").mValue, "10");
    changed(2, "Cellar");
    EXPECT_EQ(table.mReloaded, std::vector<int>{7});
    EXPECT_EQ(table.mRowCounts, 0);
    EXPECT_EQ(table.GetCell(7, "Title").mValue, "Cellar");

    // By title, "Cellar" renamed "Zoo" moves from row 2 to the last row.
    table.SetSortIndicator("Title", true);
    changed(2, "Zoo");
    EXPECT_EQ(table.mReloaded, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(table.GetCell(9, "Title").mValue, "Zoo");
    EXPECT_EQ(table.GetCell(2, "Title").mValue, "D");

    // Only the scenes titled with a "k" are listed.
    changed(0, "Kitchen");
    changed(1, "Kiln");
    table.SetFilter("k");
    table.RebuildRows();
    ASSERT_EQ(table.GetRowCount(), 2);
    changed(5, "Karst"); // filtered out before the change
    EXPECT_TRUE(table.mReloaded.empty());
    EXPECT_EQ(table.mRowCounts, 0);
    changed(1, "Barn"); // no longer passes
    EXPECT_GT(table.mRowCounts, 0);
    EXPECT_EQ(table.GetRowCount(), 2);
    table.mRowCounts = 0;
    table.UpdateForNotification("scene properties changed", "999999");
    EXPECT_TRUE(table.mReloaded.empty());
    EXPECT_EQ(table.mRowCounts, 0);
    table.UpdateForNotification("scene properties changed", "");
    EXPECT_GT(table.mRowCounts, 0);
}

// Cells show the heading's parts; image cells the picture of their number,
// a colour swatch centred in its cell; "Order" and "Length" lean right.
TEST_F(NavigatorColumns, CellsShowHeadingPartsImagesAndAlignment)
{
    OMDynamicTable& table = Table();
    for (const char* column : {"Intro", "Time", "Length"})
        table.ToggleColumn(OVContextMenuItem(column, 0, true, false, ""));
    EXPECT_EQ(Column("Intro"), (std::vector<std::string>{"INT", "EXT", "INT"}));
    EXPECT_EQ(Column("Location"), (std::vector<std::string>{"HOUSE", "BARN", "BARN"}));
    EXPECT_EQ(Column("Time"), (std::vector<std::string>{"DAY", "NIGHT", "DAWN"}));
    EXPECT_EQ(Column("Order"), (std::vector<std::string>{"1", "2", "3"}));

    const QVector<QPixmap>& images = table.GetController()->GetColorArray();
    for (int number = -1; number <= 10; ++number)
        EXPECT_EQ(OMDynamicController::ImageForNumber(images, number).isNull(), number <= 0)
            << number;
    const QImage shipped(QString(ORVANE_SHIPPED_RESOURCES_DIR) + "/Images/Checkmark.png");
    ASSERT_FALSE(shipped.isNull());
    EXPECT_EQ(OMDynamicController::ImageForNumber(images, 8).toImage().convertToFormat(
                  QImage::Format_ARGB32_Premultiplied),
              shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    const auto alignment = [&](const char* column) {
        const QModelIndex cell = table.GetController()->index(0, table.ModelColumnOf(column));
        return cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment("Order"), Qt::AlignRight);
    EXPECT_EQ(alignment("Length"), Qt::AlignRight);
    EXPECT_EQ(alignment("Color"), Qt::AlignHCenter);
    EXPECT_EQ(alignment("Title"), Qt::AlignLeft);

    // Scene 2 is blue: the swatch's middle is drawn in the cell's middle.
    FrontScript()->GetScene(1).SetColorIndex(5);
    mWindow->GetDynamic()->RebuildAll();
    OMDynamicTableView& view = *mWindow->GetSceneTable();
    const QRect cell = view.visualRect(view.model()->index(1, table.ModelColumnOf("Color")));
    const QImage drawn = view.viewport()->grab().toImage();
    const QImage blue = images[5].toImage();
    const QColor swatch = blue.pixelColor(blue.width() / 2, blue.height() / 2);
    const QColor middle = drawn.pixelColor(cell.center());
    EXPECT_LT(std::abs(middle.blue() - swatch.blue()) + std::abs(middle.red() - swatch.red()), 40)
        << middle.name().toStdString() << " " << swatch.name().toStdString();
    const QColor left = drawn.pixelColor(cell.left() + 3, cell.center().y());
    EXPECT_NE(left.name(), swatch.name());
}

// The writer cannot drag a column narrower than its title with room for
// the sort mark; a column named "DO NOT ADD THIS COLUMN" is never added.
TEST_F(NavigatorColumns, AColumnIsNeverDraggedBelowItsMinimum)
{
    OMDynamicTableView& view = *mWindow->GetSceneTable();
    auto& header = dynamic_cast<OMDynamicTableHeaderView&>(*view.horizontalHeader());
    const int title = Table().ModelColumnOf("Title");
    const int minimum = header.MinimumWidthOf("Title");
    EXPECT_GT(minimum, header.fontMetrics().horizontalAdvance("Title"));
    EXPECT_EQ(header.MinimumWidthOf("Date Modified") + 10,
              header.fontMetrics().horizontalAdvance("Date Modified") +
                  (minimum - header.fontMetrics().horizontalAdvance("Title")));

    const int edge = header.sectionViewportPosition(title) + header.sectionSize(title) - 1;
    const int y = header.height() / 2;
    QWidget* target = header.viewport();
    const auto send = [target](QEvent::Type type, QPoint point, Qt::MouseButton button,
                               Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, target->mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, {edge, y}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {edge - 20, y}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {header.sectionViewportPosition(title) + 2, y}, Qt::NoButton,
         Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {header.sectionViewportPosition(title) + 2, y}, Qt::LeftButton,
         Qt::NoButton);
    EXPECT_EQ(header.sectionSize(title), minimum);

    const std::vector<std::string> before = ShownNames(Table());
    Table().AddColumn(OVDynamicColumnSpec("DO NOT ADD THIS COLUMN", 0, 0, 50));
    EXPECT_EQ(ShownNames(Table()), before);
}

namespace {

// The scene index of every "Navigator Selected Scene".
class SelectedSceneRecorder : public OVObserver
{
public:
    SelectedSceneRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, OVSelectSceneMessage::kName);
    }
    ~SelectedSceneRecorder() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        const auto* message = dynamic_cast<const OVSelectSceneMessage*>(notification.mMessage);
        mScenes.push_back(message ? message->GetSceneIndex() : -100);
    }
    std::vector<int> mScenes;
};

} // namespace

// A click, or a key that moves the selection, asks for the row's scene
// whatever the sort; a click into the palette while the script is active
// makes the palette active and still acts.
TEST_F(NavigatorColumns, ClicksAndKeysNameTheRowsSceneWhateverTheSort)
{
    Table().SetSortIndicator("Location", true);
    ASSERT_EQ(Column("Order"), (std::vector<std::string>{"2", "3", "1"}));
    QWidget* palette = mWindow->GetWindow();
    ASSERT_FALSE(palette->isActiveWindow());
    SelectedSceneRecorder selected;
    ClickRow(0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(palette));
    EXPECT_EQ(selected.mScenes, std::vector<int>{1});
    QTest::keyClick(mWindow->GetSceneTable(), Qt::Key_Down);
    EXPECT_EQ(selected.mScenes, (std::vector<int>{1, 2}));
    EXPECT_EQ(Table().GetSelectedRow(), 1);
}

// The filter finds a scene by any one of its values in any case, never by
// two of them run together; a selected scene the filter leaves out is no
// longer selected.
TEST_F(NavigatorColumns, TheFilterMatchesOneValueAndDropsAFilteredSelection)
{
    OVScene second = FrontScript()->GetScene(1);
    second.SetSummary("Hay bales.");
    QLineEdit* filter = mWindow->GetFilterField();
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"int. house", {"1"}}, {"BARN", {"2", "3"}},  {"hay", {"2"}},
        {"1int", {}},          {"", {"1", "2", "3"}},
    };
    for (const auto& [text, orders] : cases) {
        filter->setText(text);
        EXPECT_EQ(Column("Order"), orders) << text;
    }

    const auto select = [](int scene) {
        const OVSelectSceneMessage message(scene);
        OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
    };
    select(1);
    ASSERT_EQ(Table().GetSelectedRow(), 1);
    filter->setText("house");
    select(1);
    EXPECT_EQ(Table().GetSelectedRow(), -1);
}

// Rows alternate their colours; only vertical lines part the cells.
TEST_F(NavigatorColumns, RowsAlternateAndOnlyVerticalLinesPartTheCells)
{
    OMDynamicTableView& view = *mWindow->GetSceneTable();
    EXPECT_TRUE(view.alternatingRowColors());
    const QImage drawn = view.viewport()->grab().toImage();
    const QRect first = view.visualRect(view.model()->index(0, Table().ModelColumnOf("Title")));
    const QRect second = view.visualRect(view.model()->index(1, Table().ModelColumnOf("Title")));
    const auto at = [&drawn](int x, int y) { return drawn.pixelColor(x, y).rgb(); };
    // (The fixture's scenes have no titles: the cells are bare.)
    const QRgb firstRow = at(first.center().x(), first.center().y());
    EXPECT_NE(firstRow, at(second.center().x(), second.center().y()));
    EXPECT_NE(at(first.right(), first.center().y()), firstRow);
    EXPECT_EQ(at(first.right(), first.center().y()), at(second.right(), second.center().y()));
    EXPECT_EQ(at(first.center().x(), first.bottom()), firstRow);
}
