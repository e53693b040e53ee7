#include "NavigatorPaletteTestSupport.h"
#include "OVContextMenuItem.h"
#include "OVNavigateSceneMessage.h"
#include "OVPreference.h"
#include "OVScene.h"
#include "StFileCallFaults.h"

#include <QPixmap>

#include <algorithm>

namespace {

std::vector<std::string> ShownColumns(OMDynamicTable& table)
{
    std::vector<std::string> names;
    for (const OVDynamicColumnSpec& spec : table.GetColumns())
        names.push_back(spec.mName);
    return names;
}

int StoredPosition(const std::string& column)
{
    int position = 999;
    OVPreference().GetInt("SceneDynamic." + column + ".position", position);
    return position;
}

// The scene index of every "navigate scene".
class NavigateRecorder : public OVObserver
{
public:
    NavigateRecorder() { OVNotificationCenter::Instance()->AddObserver(this, "navigate scene"); }
    ~NavigateRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        const auto* message = dynamic_cast<const OVNavigateSceneMessage*>(notification.mMessage);
        mScenes.push_back(message ? message->GetSceneIndex() : -100);
    }
    std::vector<int> mScenes;
};

} // namespace

using SceneTableView = NavigatorPaletteTest;

// The header menu lists every column, "Order" fixed; a shown column goes
// and loses its stored place, a hidden one comes back at the end 50 points
// wide; hiding the sort column sorts by "Order" again. A new palette shows
// the stored columns.
TEST_F(SceneTableView, HeaderMenuShowsAndHidesColumnsAndTheLayoutIsStored)
{
    OMDynamicTable& table = Table();
    EXPECT_EQ(ShownColumns(table),
              (std::vector<std::string>{"Order", "Title", "Location", "Color", "Page"}));
    const OVContextMenuItems items = table.BuildHeaderMenu();
    std::vector<std::string> titles;
    for (const auto& item : items)
        titles.push_back(item->GetTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"Order", "Color", "Intro", "Length", "Location",
                                                "Page", "Scene #", "Time", "Title"}));
    EXPECT_FALSE(items[0]->IsEnabled());
    EXPECT_TRUE(items[0]->IsChecked());
    EXPECT_FALSE(items[2]->IsChecked());

    table.SetSortIndicator("Location", false);
    table.ToggleColumn(OVContextMenuItem("Location", 0, true, true, ""));
    EXPECT_EQ(ShownColumns(table), (std::vector<std::string>{"Order", "Title", "Color", "Page"}));
    EXPECT_EQ(table.GetSortColumn(), "Order");
    EXPECT_EQ(StoredPosition("Location"), 999);
    EXPECT_EQ(StoredPosition("Page"), 4);

    table.ToggleColumn(OVContextMenuItem("Scene #", 0, true, false, ""));
    table.ToggleColumn(OVContextMenuItem("Time", 0, true, false, ""));
    const std::vector<std::string> shown{"Order", "Title", "Color", "Page", "Scene #", "Time"};
    EXPECT_EQ(ShownColumns(table), shown);
    // (The last column fills the view.)
    EXPECT_EQ(table.GetColumnWidth("Scene #"), 50.0f);
    EXPECT_EQ(StoredPosition("Scene #"), 5);
    EXPECT_EQ(StoredPosition("Time"), 6);
    // Nothing chosen, or "Order": nothing changes.
    table.ToggleColumn(OVContextMenuItem());
    table.ToggleColumn(OVContextMenuItem("Order", 0, true, true, ""));
    EXPECT_EQ(ShownColumns(table), shown);

    mWindow->SelectTab("Scenes");
    EXPECT_EQ(ShownColumns(Table()), shown);
}

// The sort and the layout each reach the settings file in one replacement,
// and a sort stored already costs none.
TEST_F(SceneTableView, ASortOrALayoutIsStoredInOneWriteAndAnUnchangedSortInNone)
{
    OMDynamicTable& table = Table();
    const auto replacements = [](const StFileCallFaults& faults) {
        const std::vector<OVFileCall>& calls = faults.GetCalls();
        return std::count(calls.begin(), calls.end(), OVFileCall::kRename);
    };
    const auto storedSort = [] {
        std::string column;
        bool ascending = true;
        OVPreference().GetString("SceneDynamic.Sort.by", column);
        OVPreference().GetBool("SceneDynamic.Sort.order", ascending);
        return std::make_pair(column, ascending);
    };
    struct Step
    {
        const char* column;
        bool ascending;
        long writes;
    };
    for (const Step& step : {Step{"Location", false, 1}, Step{"Location", false, 0},
                             Step{"Location", true, 1}, Step{"Title", true, 1}}) {
        StFileCallFaults faults;
        faults.FailCall(0, 0);
        table.SetSortIndicator(step.column, step.ascending);
        EXPECT_EQ(replacements(faults), step.writes) << step.column << " " << step.ascending;
        EXPECT_EQ(storedSort(), std::make_pair(std::string(step.column), step.ascending));
    }

    // A column shown: the layout changes, the sort stays.
    StFileCallFaults faults;
    faults.FailCall(0, 0);
    table.ToggleColumn(OVContextMenuItem("Time", 0, true, false, ""));
    EXPECT_EQ(replacements(faults), 1);
    EXPECT_EQ(StoredPosition("Time"), 6);
    EXPECT_EQ(StoredPosition("Page"), 5);
    EXPECT_EQ(storedSort(), std::make_pair(std::string("Title"), true));
}

// A colour cell shows its swatch, no colour none; a double click asks the
// panes to go to the row's scene once.
TEST_F(SceneTableView, ColourCellsShowSwatchesAndADoubleClickNavigatesOnce)
{
    OVScene second = FrontScript()->GetScene(1);
    second.SetColorIndex(5);
    mWindow->GetDynamic()->RebuildAll();
    OMDynamicTableView& view = *mWindow->GetSceneTable();
    const int colour = Table().ModelColumnOf("Color");
    const auto swatch = [&](int row) {
        return view.model()
            ->data(view.model()->index(row, colour), Qt::DecorationRole)
            .value<QPixmap>();
    };
    EXPECT_TRUE(swatch(0).isNull());
    EXPECT_FALSE(swatch(1).isNull());

    NavigateRecorder navigate;
    const QRect cell = view.visualRect(view.model()->index(2, 0));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Row 3 is scene index 2.
    EXPECT_EQ(navigate.mScenes, std::vector<int>{2});
}
