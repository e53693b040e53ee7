/*
 * Turns the scenes of a script into the sorted rows of a table and keeps them in step with edits.
 * BuildRows makes a whole set and records, by scene index, the cells of each row and, when no
 * filter is set, the values they came from. UpdateRowsAfterEdit reads those values again and
 * replaces the rows that differ, or answers false when a whole build has to follow. Clicks are
 * posted as messages carrying a scene index; FindRowToSelect goes the other way, making the row of
 * an index again and looking it up in the set.
 */
#include "OVSceneDynamicTableDelegate.h"

#include "OVDynamicTable.h"
#include "OVMessage.h"
#include "OVNameObject.h"
#include "OVNavBottomPaneController.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScene.h"
#include "OVSceneDynamicSceneHeading.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectSceneMessage.h"
#include "OVString.h"
#include "ScriptUtilities.h"

#include <algorithm>
#include <iterator>

namespace {

// Mac OS Roman's right-pointing double angle quotation mark: joins the
// values a filter is looked for in, so that a match never spans two.
constexpr char kSceneSearchSeparator = static_cast<char>(0xC8);

std::string SceneLowered(const std::string& text)
{
    OVString lowered(text);
    lowered.ToLower();
    return lowered.mString;
}

// Compares places as numbers, so 10 comes after 9. No two scenes share a place, which makes this
// the tie-breaker that keeps rows with equal titles or colours apart in the sorted set.
bool SceneOrderAfter(const OVDynamicRow& x, const OVDynamicRow& y)
{
    return StringToInt(GetCellValue(x, "Order")) > StringToInt(GetCellValue(y, "Order"));
}

// Ignoring case, over the longer of the two texts.
int SceneCompareNoCase(const std::string& a, const std::string& b)
{
    const std::string la = SceneLowered(a);
    const std::string lb = SceneLowered(b);
    const std::size_t length = std::max(la.size(), lb.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Past its end the shorter text counts as 0, so "INT" comes before "INT. BAR". Bytes are
        // compared unsigned, or those above 127 could come out negative and sort before the
        // letters.
        const auto ca = static_cast<unsigned char>(i < la.size() ? la[i] : 0);
        const auto cb = static_cast<unsigned char>(i < lb.size() ? lb[i] : 0);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

// The "Order" cell counts from one and scene indexes from zero: a row showing 3 is scene 2.
int SceneIndexOfRow(const OVDynamicRow& row)
{
    return StringToInt(GetCellValue(row, "Order")) - 1;
}

} // namespace

int OVSceneDynamicTableDelegate::GetColumnAlignment(const std::string& column)
{
    if (column == "Length")
        return 2;
    return OVDynamicUserPrefsTableDelegate::GetColumnAlignment(column);
}

std::vector<OVDynamicColumnSpec> OVSceneDynamicTableDelegate::GetAllColumns()
{
    std::vector<OVDynamicColumnSpec> columns;
    // Each name has to match a cell made in GetRowCells, where values are looked up by name.
    for (const char* name :
         {"Order", "Color", "Intro", "Length", "Location", "Page", "Scene #", "Time", "Title"})
        columns.push_back(MakeColumnSpec(name));
    return columns;
}

std::vector<OVDynamicColumnSpec>
OVSceneDynamicTableDelegate::GetDefaultColumns(OVScript* /*script*/)
{
    std::vector<OVDynamicColumnSpec> columns;
    for (const char* name : {"Order", "Title", "Location", "Color", "Page"})
        columns.push_back(MakeColumnSpec(name));
    return columns;
}

// Answers whether x belongs after y, and false for a row against itself, as a strict ordering
// must. An empty column name sorts by "Order".
bool OVSceneDynamicTableDelegate::CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                                              const std::string& column)
{
    const std::string key = column.empty() ? "Order" : column;
    const std::string vx = GetCellValue(x, key);
    const std::string vy = GetCellValue(y, key);
    if (key == "Color") {
        // The colour cell has no text, just its index as a number, so it must be settled before
        // the texts are compared below.
        const double nx = GetCellNumber(x, key);
        const double ny = GetCellNumber(y, key);
        return nx == ny ? SceneOrderAfter(x, y) : nx > ny;
    }
    // Page and scene number go by the scene's place in the script; compared as texts, page "10"
    // would come before "9". Equal values of the other columns end here too.
    if (key == "Order" || key == "Page" || key == "Scene #" || vx == vy)
        return SceneOrderAfter(x, y);
    if (key == "Length") {
        // Parsed because text order misleads: "1 2/8" would come before "7/8" although it is
        // longer.
        const double px = ParsePagesAndEighths(vx);
        const double py = ParsePagesAndEighths(vy);
        return px == py ? SceneOrderAfter(x, y) : px > py;
    }
    const int difference = SceneCompareNoCase(vx, vy);
    // Texts that differ in case alone give 0 here and still need the tie-breaker.
    return difference == 0 ? SceneOrderAfter(x, y) : difference > 0;
}

int OVSceneDynamicTableDelegate::GetRowCount(OVScript* script)
{
    return script ? script->GetSceneCount() : 0;
}

std::string OVSceneDynamicTableDelegate::SearchText(OVScript* script, int index)
{
    const OVScene scene = script->GetScene(index);
    // Read before the kept texts: reading either may lay lines out, after
    // which the other drops what it kept.
    const std::string page = mKept.GetPage(scene);
    const OVSceneRowCache::Texts& kept = mKept.GetTexts(scene);
    const std::string parts[] = {std::to_string(index + 1),
                                 scene.GetSceneNumber(),
                                 kept.mHeading,
                                 scene.GetTitle(),
                                 page,
                                 kept.mLength,
                                 scene.GetSummary()};
    std::string text = parts[0];
    for (std::size_t i = 1; i < std::size(parts); ++i)
        text += kSceneSearchSeparator + parts[i];
    return SceneLowered(text);
}

// An empty row means there is nothing to show: no script, an index out of range, an invalid scene,
// or one the filter keeps out. BuildRows leaves such rows out of the set.
OVDynamicRow OVSceneDynamicTableDelegate::GetRowCells(int index, OVScript* script,
                                                      OVDynamicTable* table)
{
    if (!script || index < 0 || index >= script->GetSceneCount())
        return {};
    const OVScene scene = script->GetScene(index);
    if (!scene.IsValid())
        return {};
    const std::string filter = table ? table->GetFilter() : std::string();
    // The filter is compared as given with lower-cased text, so it has to arrive in lower case to
    // match letters.
    if (!filter.empty() && SearchText(script, index).find(filter) == std::string::npos)
        return {};
    ++mRowsMade;
    std::string page = mKept.GetPage(scene);
    const OVSceneRowCache::Texts& kept = mKept.GetTexts(scene);
    const OVSceneDynamicSceneHeading parts(script->GetText(), kept.mHeading);
    return {OVDynamicCell("Order", std::to_string(index + 1)),
            OVDynamicCell("Title", scene.GetTitle()),
            OVDynamicCell("Intro", parts.GetIntro()),
            OVDynamicCell("Location", parts.GetLocation()),
            OVDynamicCell("Time", parts.GetTime()),
            OVDynamicCell("Color", "", static_cast<float>(scene.GetColorIndex())),
            OVDynamicCell("Scene #", scene.GetSceneNumber()),
            OVDynamicCell("Page", std::move(page)),
            OVDynamicCell("Length", kept.mLength)};
}

// An invalid scene comes back with mRead false, which stops UpdateRowsAfterEdit from taking its
// row as unchanged.
OVSceneDynamicTableDelegate::RowSource OVSceneDynamicTableDelegate::ReadRowSource(OVScript* script,
                                                                                  int index)
{
    const OVScene scene = script->GetScene(index);
    RowSource source;
    if (!scene.IsValid())
        return source;
    const OVSceneRowCache::Texts& kept = mKept.GetTexts(scene);
    source.mRead = true;
    // Heading and length are copied out of the cache before GetPage is called, since that call may
    // drop the entry the reference points into.
    source.mHeading = kept.mHeading;
    source.mLength = kept.mLength;
    source.mTitle = scene.GetTitle();
    source.mColor = scene.GetColorIndex();
    source.mNumber = scene.GetSceneNumber();
    source.mPage = mKept.GetPage(scene);
    return source;
}

std::string OVSceneDynamicTableDelegate::SplittingSettings(OVScript* script)
{
    const OVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return std::string();
    const OVSPTextData& data = text->GetTextData();
    // Each part ends with a character no name or separator holds.
    std::string settings = data.mSceneIntroSeparator + '\n' + data.mTimeSeparator + '\n';
    for (const std::vector<OVNameObject>* list : {&data.mSceneTimes, &data.mSceneLocations}) {
        for (const OVNameObject& entry : *list)
            settings += entry.GetName() + '\n';
        // The zero ends a list, so a name moved from the end of the times to the start of the
        // locations still changes the result.
        settings += '\0';
    }
    return settings;
}

OVDynamicRowSet OVSceneDynamicTableDelegate::BuildRows(OVScript* script, OVDynamicTable* table)
{
    OVDynamicRowSet rows;
    mShown.clear();
    mShownSources.clear();
    mShownScript = script;
    mShownSplitting = SplittingSettings(script);
    // Has to come before the rows are read: it discards page labels that layout has moved, and
    // GetPage keeps no label until it has been called once.
    if (script && script->GetText())
        mKept.FollowPages(*script->GetText());
    const bool filtered = table && !table->GetFilter().empty();
    for (int index = 0; index < GetRowCount(script); ++index) {
        OVDynamicRow cells = GetRowCells(index, script, table);
        // Empty rows are recorded too, so that a position in mShown is always the scene index. The
        // copy is taken before the cells are moved into the set.
        mShown.push_back(cells);
        // Filtered rows are never brought up to date in place.
        mShownSources.push_back(filtered ? RowSource() : ReadRowSource(script, index));
        if (!cells.empty()) {
            rows.insert(OVDynamicSortedRow{std::move(cells), table, this});
            ++mRowsPutIn;
        }
    }
    return rows;
}

// Works in place on the set BuildRows filled. On true, touched spans the display places that
// changed, or stays {-1, -1} when none did. On false, some rows may already have been replaced, so
// the caller has to build a new set.
bool OVSceneDynamicTableDelegate::UpdateRowsAfterEdit(OVDynamicRowSet& rows, OVScript* script,
                                                      OVDynamicTable* table,
                                                      std::pair<int, int>& touched)
{
    touched = {-1, -1};
    // The last two tests require one recorded row and one set row per scene: with 40 scenes, both
    // must be 40.
    if (!script || !table || !table->GetFilter().empty() || script != mShownScript ||
        mShown.size() != static_cast<std::size_t>(GetRowCount(script)) ||
        rows.size() != mShown.size())
        return false;
    const bool ascending = table->AreRowsAscending();
    // The first place needs its own case, because the minimum with -1 would stay -1. A row moved
    // from place 7 to place 3 leaves {3, 7}.
    const auto touch = [&touched](int place) {
        touched.first = touched.first < 0 ? place : std::min(touched.first, place);
        touched.second = std::max(touched.second, place);
    };
    if (OVSPText* text = script->GetText())
        mKept.FollowPages(*text);
    std::string splitting = SplittingSettings(script);
    // New separators or lists can split an unchanged heading differently, which the sources would
    // not show. Blank sources force every row's cells to be made and compared again.
    if (splitting != mShownSplitting || mShownSources.size() != mShown.size()) {
        mShownSources.assign(mShown.size(), RowSource());
        mShownSplitting = std::move(splitting);
    }
    for (std::size_t index = 0; index < mShown.size(); ++index) {
        // A row made from the same sources is the row shown.
        RowSource source = ReadRowSource(script, static_cast<int>(index));
        // Without the mRead test, an unread source would equal a blank recorded one and its row
        // would be skipped.
        if (source.mRead && source == mShownSources[index])
            continue;
        // Recorded even if the cells turn out the same, so the next edit does not make this row
        // again.
        mShownSources[index] = std::move(source);
        OVDynamicRow cells = GetRowCells(static_cast<int>(index), script, table);
        if (cells == mShown[index])
            continue;
        // A row changed by other means since (a property) is not where it
        // was put: only a new set is sure.
        const auto old = rows.find(OVDynamicSortedRow{mShown[index], table, this});
        if (cells.empty() || old == rows.end())
            return false;
        // Taken while the old row is still in the set; the place of the new one can be read only
        // after it is inserted.
        touch(DisplayIndexOf(rows, old, ascending));
        rows.erase(old);
        const auto added = rows.insert(OVDynamicSortedRow{cells, table, this}).first;
        touch(DisplayIndexOf(rows, added, ascending));
        mShown[index] = std::move(cells);
        ++mRowsPutIn;
    }
    return true;
}

void OVSceneDynamicTableDelegate::RowDoubleClicked(const OVDynamicRow& row,
                                                   const OVDynamicColumnSpec& /*column*/)
{
    // The message lives on the stack, so a receiver must not hold on to its address after this
    // method returns.
    const OVNavigateSceneMessage message(SceneIndexOfRow(row));
    OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
}

void OVSceneDynamicTableDelegate::RowSelected(const OVDynamicRow& row,
                                              const OVDynamicColumnSpec& /*column*/)
{
    const OVSelectSceneMessage message(SceneIndexOfRow(row));
    OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
}

// A select message names the scene itself, either as a typed message or as text in the argument.
// For other notifications the bottom pane decides when there is one, and its -1 is final: the
// pane's own selected scene is not tried after it.
int OVSceneDynamicTableDelegate::SceneIndexToSelect(const OVNotification& notification,
                                                    OVScriptPaneInterface* pane)
{
    int index = -1;
    if (notification.GetName() == OVSelectSceneMessage::kName) {
        if (const auto* message = dynamic_cast<const OVSelectSceneMessage*>(notification.mMessage))
            index = message->GetSceneIndex();
        else
            index = StringToInt(notification.GetArgument());
    } else {
        OVNavigatorWindow* window = OVNavigator::GetInstance().GetNavigatorWindow();
        OVNavBottomPaneController* bottom = window ? window->GetBottomPane() : nullptr;
        if (bottom && pane)
            index = bottom->GetSelectedIndex(pane);
        else if (pane && pane->GetScript())
            index = pane->GetScript()->IndexOfScene(pane->GetSelectedScene());
    }
    return index;
}

int OVSceneDynamicTableDelegate::FindRowToSelect(OVDynamicRowSet& rows,
                                                 const OVNotification& notification,
                                                 OVScriptPaneInterface* pane, OVDynamicTable* table)
{
    OVScript* script = table ? table->GetScript() : nullptr;
    if (!script)
        return kNothingToDo;
    const int index = SceneIndexToSelect(notification, pane);
    if (index < 0 || rows.empty())
        return kDeselectAll;
    // Made with the table's filter, so a scene the filter hides gives no cells and the selection
    // is cleared.
    const OVDynamicRow cells = GetRowCells(index, script, table);
    if (cells.empty())
        return kDeselectAll;
    // The set is searched by cell values, so a row whose sorted value has changed since it was put
    // in may not be found; the selection is then cleared.
    const auto found = rows.find(OVDynamicSortedRow{cells, table, this});
    if (found == rows.end())
        return kDeselectAll;
    // The place depends on the sort direction, so the set's own order is not enough.
    return DisplayIndexOf(rows, found, table->AreRowsAscending());
}
