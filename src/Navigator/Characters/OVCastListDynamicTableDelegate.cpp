/*
 * Supplies a table of scenes with its columns, cells, sort order and selection, and keeps the
 * layout in the script. Two lists of names, one for characters and one for arcs with the suffix
 * attached, decide how a column is aligned, compared, filled and saved, so a name has to enter its
 * list before the column's spec is made. Loading saved or default columns fills the lists, and row
 * cells are built from them. Clicks go out as notifications with a scene index taken from the
 * Order cell; incoming ones are matched to a row by rebuilding that scene's cells.
 */
#include "OVCastListDynamicTableDelegate.h"

#include "OVCastList.h"
#include "OVCharacterPickerDlgFactory.h"
#include "OVColumnPref.h"
#include "OVDynamicTable.h"
#include "OVNavBottomPaneController.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVScene.h"
#include "OVSceneDynamicSceneHeading.h"
#include "OVSceneDynamicTableDelegate.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectCharacterArcMessage.h"
#include "OVSelectSceneMessage.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "ScriptUtilities.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr const char* kCastOrder = "Order";
constexpr const char* kCastColor = "Color";
// The name the table refuses to add: a cancelled or duplicate pick.
constexpr const char* kCastNoColumn = "DO NOT ADD THIS COLUMN";
// Names the default columns take when no scene has a character.
constexpr const char* kCastNoCharacter = "CHARACTER";
// Cut from the end of an arc column's name to get the character: "ANNA'S ARC" less 6 characters
// leaves "ANNA".
const std::size_t kCastArcSuffixLength = std::strlen(OVCastListDynamicTableDelegate::kArcSuffix);

// Mac OS Roman's right-pointing double angle quotation mark: ends each of
// the values a filter is looked for in, so that a match never spans two.
constexpr char kCastSearchSeparator = static_cast<char>(0xC8);

bool CastContains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Removes the first match; a name that is not in the list changes nothing.
void CastErase(std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}

bool CastIsSceneColumn(const std::string& name)
{
    const std::vector<std::string> scenes = OVCastListDynamicTableDelegate::GetSceneColumns();
    return CastContains(scenes, name);
}

std::string CastUpperCased(std::string name)
{
    UpperCaseRange(name.data(), name.data() + name.size());
    return name;
}

std::string CastLowered(const std::string& text)
{
    OVString lowered(text);
    lowered.ToLower();
    return lowered.mString;
}

std::string CastLengthText(const OVScene& scene)
{
    return scene.IsOmitted() ? std::string() : scene.GetLength();
}

// The Order cell counts from 1 and scene indexes from 0, so a cell of "7" gives index 6.
int CastSceneIndexOfRow(const OVDynamicRow& row)
{
    return StringToInt(GetCellValue(row, kCastOrder)) - 1;
}

// The tie-breaker of CompareRows: Order differs between scenes, so two rows with equal values in
// the sorted column still get a fixed order.
bool CastOrderAfter(const OVDynamicRow& x, const OVDynamicRow& y)
{
    return StringToInt(GetCellValue(x, kCastOrder)) > StringToInt(GetCellValue(y, kCastOrder));
}

const OVCastMember* CastFindMember(const OVCastList& cast, const std::string& name)
{
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        if (member->GetName() == name)
            return &*member;
    return nullptr;
}

// Joins the searchable values of the scene into one string and looks for the filter in it. The
// joined text is lowered but the filter is not, so the filter has to arrive in lower case. An
// empty filter lets every scene through.
bool CastMatchesFilter(const std::string& filter, int index, const OVScene& scene)
{
    if (filter.empty())
        return true;
    std::string text;
    const auto add = [&text](const std::string& value) { text += value + kCastSearchSeparator; };
    // The number is the one the Order column shows, so the scene at index 4 is found by "5".
    add(std::to_string(index + 1));
    add(scene.GetSceneNumber());
    add(scene.GetHeadingText());
    add(scene.GetTitle());
    add(scene.GetPage());
    add(CastLengthText(scene));
    add(scene.GetSummary());
    const OVCastList cast = scene.GetCastList();
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        add(member->GetName());
        add(member->GetArcBeat());
    }
    return CastLowered(text).find(filter) != std::string::npos;
}

} // namespace

std::vector<std::string> OVCastListDynamicTableDelegate::GetSceneColumns()
{
    return {"Order", "Color", "Intro", "Length", "Location", "Page", "Scene #", "Time", "Title"};
}

void OVCastListDynamicTableDelegate::SaveSortSettings(OVScript* script, const std::string& column,
                                                      bool ascending)
{
    if (!script)
        return;
    script->SetCharacterNavSortColumn(column);
    script->SetCharacterNavSortAscending(ascending);
}

// A script without a saved column, or no script at all, sorts by Order.
std::string OVCastListDynamicTableDelegate::GetSortColumn(OVScript* script)
{
    const std::string column = script ? script->GetCharacterNavSortColumn() : std::string();
    return column.empty() ? kCastOrder : column;
}

bool OVCastListDynamicTableDelegate::GetSortAscending(OVScript* script)
{
    return script ? script->GetCharacterNavSortAscending() : true;
}

int OVCastListDynamicTableDelegate::GetColumnAlignment(const std::string& column)
{
    if (column == "Length")
        return 2;
    // Both kinds of picture column share one alignment; arc columns hold text and are left to the
    // base class.
    if (column == kCastColor || IsCharacterColumn(column))
        return 1;
    return OVDynamicTableDelegate::GetColumnAlignment(column);
}

bool OVCastListDynamicTableDelegate::IsImageColumn(const std::string& column)
{
    return column == kCastColor || IsCharacterColumn(column);
}

bool OVCastListDynamicTableDelegate::IsCharacterColumn(const std::string& column) const
{
    return CastContains(mCharacterColumns, column);
}

bool OVCastListDynamicTableDelegate::IsArcColumn(const std::string& column) const
{
    return CastContains(mArcColumns, column);
}

// An empty suffix asks about the character list. Otherwise the suffix is attached before the
// search, because the arc list holds whole column names.
bool OVCastListDynamicTableDelegate::HasCharacterColumn(const std::string& name,
                                                        const std::string& suffix) const
{
    return suffix.empty() ? CastContains(mCharacterColumns, name)
                          : CastContains(mArcColumns, name + suffix);
}

// Asks for a character and enters the resulting column in the given list. The name is in the list
// before MakeColumnSpec builds the spec, so IsImageColumn and GetColumnAlignment already recognise
// it. A cancelled or repeated pick leaves the list as it was.
std::string OVCastListDynamicTableDelegate::PickColumn(const char* title, const std::string& suffix,
                                                       std::vector<std::string>& columns)
{
    const std::string picked = OVCharacterPickerDlgFactory::Pick(title);
    if (picked.empty() || HasCharacterColumn(picked, suffix))
        return kCastNoColumn;
    const std::string name = CastUpperCased(picked) + suffix;
    // A name given in another case than the cast's is still the same column.
    if (CastContains(columns, name))
        return kCastNoColumn;
    columns.push_back(name);
    return name;
}

// For the two "Show" entries this opens the picker and may add to a list, so a call is not free of
// side effects. Other names go straight to the base class.
OVDynamicColumnSpec OVCastListDynamicTableDelegate::MakeColumnSpec(const std::string& column)
{
    std::string name = column;
    if (column == kShowCharacter)
        name = PickColumn("Show Character", std::string(), mCharacterColumns);
    else if (column == kShowCharacterArc)
        name = PickColumn("Show Character Arc", kArcSuffix, mArcColumns);
    return OVDynamicTableDelegate::MakeColumnSpec(name);
}

// Takes the name out of the list that holds it, so that later rows get no cell for it. A name in
// neither list, such as "Title", changes nothing.
void OVCastListDynamicTableDelegate::ColumnHidden(const std::string& column)
{
    if (CastContains(mCharacterColumns, column))
        CastErase(mCharacterColumns, column);
    else
        CastErase(mArcColumns, column);
}

void OVCastListDynamicTableDelegate::SaveColumns(OVScript* script,
                                                 const std::vector<OVDynamicColumnSpec>& shown)
{
    if (!script)
        return;
    std::vector<OVTableTypes::ColumnPrefs> prefs;
    for (const OVDynamicColumnSpec& spec : shown) {
        // The type tells GetSavedColumns which list a name belongs to. An arc column is stored
        // under the bare character name, so "ANNA'S ARC" becomes "ANNA" with the arc type, and the
        // suffix is put back on reading.
        if (IsCharacterColumn(spec.mName))
            prefs.emplace_back(spec.mName, spec.mWidth, kCharacterColumnType);
        else if (IsArcColumn(spec.mName))
            prefs.emplace_back(spec.mName.substr(0, spec.mName.size() - kCastArcSuffixLength),
                               spec.mWidth, kArcColumnType);
        else
            prefs.emplace_back(spec.mName, spec.mWidth, std::string());
    }
    script->SetCharacterNavColumns(prefs);
}

// Rebuilds both name lists from the script in a first pass and makes the specs in a second, when
// the lists are complete. The lists describe the script last read, so they are emptied even when
// there is no script.
std::vector<OVDynamicColumnSpec> OVCastListDynamicTableDelegate::GetSavedColumns(OVScript* script)
{
    mCharacterColumns.clear();
    mArcColumns.clear();
    std::vector<OVDynamicColumnSpec> specs;
    if (!script)
        return specs;
    std::vector<std::string> names;
    std::vector<int> widths;
    for (const OVTableTypes::ColumnPrefs& pref : script->GetCharacterNavColumns()) {
        std::string name = pref.mName;
        if (pref.mTypeName == kCharacterColumnType) {
            if (name.empty() || CastContains(names, name))
                continue;
            mCharacterColumns.push_back(name);
        } else if (pref.mTypeName == kArcColumnType) {
            if (name.empty())
                continue;
            // The suffix goes on before the duplicate test, so the character column "ANNA" and the
            // arc column "ANNA'S ARC" can both be kept.
            name += kArcSuffix;
            if (CastContains(names, name))
                continue;
            mArcColumns.push_back(name);
        } else if (!pref.mTypeName.empty() || !CastIsSceneColumn(name) ||
                   CastContains(names, name)) {
            // A column this table does not know, or one read already, is
            // left out; the columns after it are still read.
            continue;
        }
        names.push_back(name);
        widths.push_back(pref.mWidth);
    }
    bool hasOrder = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        OVDynamicColumnSpec spec = MakeColumnSpec(names[i]);
        // A saved width of zero or less leaves the width that MakeColumnSpec gave.
        if (widths[i] > 0)
            spec.mWidth = widths[i];
        hasOrder = hasOrder || names[i] == kCastOrder;
        specs.push_back(spec);
    }
    // When nothing usable was saved, the result stays empty and does not get the Order and
    // character columns added below.
    if (specs.empty())
        return specs;
    // A saved layout without Order gets it after the saved columns, which keep their positions.
    if (!hasOrder)
        specs.push_back(MakeColumnSpec(kCastOrder));
    if (mCharacterColumns.empty() && mArcColumns.empty())
        AddDefaultCharacterColumns(script, specs);
    return specs;
}

std::vector<OVDynamicColumnSpec> OVCastListDynamicTableDelegate::GetAllColumns()
{
    std::vector<OVDynamicColumnSpec> columns;
    // These two are built directly because MakeColumnSpec would open the picker while the columns
    // are merely being listed.
    for (const char* name : {kShowCharacter, kShowCharacterArc})
        columns.emplace_back(name, GetColumnAlignment(name), IsImageColumn(name) ? 1 : 0,
                             GetColumnWidth(name));
    columns.push_back(MakeColumnSpec("-"));
    // Characters and arcs are sorted together in byte order, so "ANNA" comes before "ANNA'S ARC",
    // and both before "BEN". The lists themselves keep their own order, since this is a copy.
    std::vector<std::string> shown = mCharacterColumns;
    shown.insert(shown.end(), mArcColumns.begin(), mArcColumns.end());
    std::sort(shown.begin(), shown.end());
    for (const std::string& name : shown)
        columns.push_back(MakeColumnSpec(name));
    if (!shown.empty())
        columns.push_back(MakeColumnSpec("-"));
    for (const std::string& name : GetSceneColumns())
        columns.push_back(MakeColumnSpec(name));
    return columns;
}

std::vector<OVDynamicColumnSpec> OVCastListDynamicTableDelegate::GetDefaultColumns(OVScript* script)
{
    std::vector<OVDynamicColumnSpec> columns;
    for (const char* name : {"Order", "Title", "Location"})
        columns.push_back(MakeColumnSpec(name));
    if (script)
        AddDefaultCharacterColumns(script, columns);
    return columns;
}

// Counts the cast entries of each name over all scenes and adds two columns for the name with the
// most. The script must not be null here; both callers check it first.
void OVCastListDynamicTableDelegate::AddDefaultCharacterColumns(
    OVScript* script, std::vector<OVDynamicColumnSpec>& columns)
{
    std::map<std::string, int> counts;
    for (int index = 0; index < script->GetSceneCount(); ++index) {
        const OVCastList cast = script->GetScene(index).GetCastList();
        for (auto member = cast.Begin(); member != cast.End(); ++member)
            ++counts[member->GetName()];
    }
    std::string name = kCastNoCharacter;
    int most = 0;
    // The map is in byte order: the first of equal counts stays.
    for (const auto& [character, count] : counts)
        if (count > most) {
            most = count;
            name = character;
        }
    // The lists are filled before the specs are made, so the new columns are recognised as
    // character and arc. When no name was counted, "CHARACTER" stays out of the lists and
    // GetRowCells makes no cells for its two columns.
    if (most >= 1) {
        mCharacterColumns.push_back(name);
        mArcColumns.push_back(name + kArcSuffix);
    }
    columns.push_back(MakeColumnSpec(name));
    columns.push_back(MakeColumnSpec(name + kArcSuffix));
}

// Tells whether x sorts after y; the sort direction plays no part here. Equal values fall back to
// the scene order in each branch, and a row compared with itself gives false, as a sorted set
// requires.
bool OVCastListDynamicTableDelegate::CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                                                 const std::string& column)
{
    const std::string key = column.empty() ? kCastOrder : column;
    const std::string vx = GetCellValue(x, key);
    const std::string vy = GetCellValue(y, key);
    // Picture cells have empty text, so their numbers are compared. For a character column the
    // values rise from absent (-1) through speaking (9) to non-speaking (10).
    if (key == kCastColor || IsCharacterColumn(key)) {
        const double nx = GetCellNumber(x, key);
        const double ny = GetCellNumber(y, key);
        return nx == ny ? CastOrderAfter(x, y) : nx > ny;
    }
    // As text, page or scene number "10" would come before "9", so these columns use the scene
    // order instead.
    if (key == kCastOrder || key == "Page" || key == "Scene #" || vx == vy)
        return CastOrderAfter(x, y);
    // Lengths are parsed into numbers before comparing, for the same reason. An omitted scene's
    // empty length goes through the parser too.
    if (key == "Length") {
        const double px = ParsePagesAndEighths(vx);
        const double py = ParsePagesAndEighths(vy);
        return px == py ? CastOrderAfter(x, y) : px > py;
    }
    // Case is ignored, so two titles that differ in nothing but case count as equal and keep the
    // scene order.
    const int difference = CompareNoCase(vx, vy);
    return difference == 0 ? CastOrderAfter(x, y) : difference > 0;
}

int OVCastListDynamicTableDelegate::GetRowCount(OVScript* script)
{
    return script ? script->GetSceneCount() : 0;
}

// An empty row means the scene gets no line in the table: there is no script, the index is out of
// range, the scene is invalid or the filter excludes it. FindRowToSelect relies on this to notice
// a hidden scene. Without a table there is no filter.
OVDynamicRow OVCastListDynamicTableDelegate::GetRowCells(int index, OVScript* script,
                                                         OVDynamicTable* table)
{
    if (!script || index < 0 || index >= script->GetSceneCount())
        return {};
    const OVScene scene = script->GetScene(index);
    if (!scene.IsValid())
        return {};
    if (!CastMatchesFilter(table ? table->GetFilter() : std::string(), index, scene))
        return {};
    const OVSceneDynamicSceneHeading parts(scene, script);
    OVDynamicRow cells{OVDynamicCell(kCastOrder, std::to_string(index + 1)),
                       OVDynamicCell("Title", scene.GetTitle()),
                       OVDynamicCell("Intro", parts.GetIntro()),
                       OVDynamicCell("Location", parts.GetLocation()),
                       OVDynamicCell("Time", parts.GetTime()),
                       OVDynamicCell(kCastColor, "", static_cast<float>(scene.GetColorIndex())),
                       OVDynamicCell("Scene #", scene.GetSceneNumber()),
                       OVDynamicCell("Page", scene.GetPage()),
                       OVDynamicCell("Length", CastLengthText(scene))};
    const OVCastList cast = scene.GetCastList();
    for (const std::string& column : mCharacterColumns) {
        const OVCastMember* member = CastFindMember(cast, column);
        // Marks a character who is not in the scene, and differs from both picture numbers.
        float image = -1;
        if (member)
            image = static_cast<float>(member->IsSpeaking() ? kSpeakingImage : kNonSpeakingImage);
        cells.emplace_back(column, "", image);
    }
    for (const std::string& column : mArcColumns) {
        const OVCastMember* member =
            CastFindMember(cast, column.substr(0, column.size() - kCastArcSuffixLength));
        std::string beat = member ? member->GetArcBeat() : std::string();
        // The cell takes just the first paragraph: "Waits\rLeaves" shows as "Waits". Without a
        // return, find gives npos and substr keeps the whole beat.
        beat = beat.substr(0, beat.find('\r'));
        cells.emplace_back(column, beat);
    }
    return cells;
}

void OVCastListDynamicTableDelegate::RowDoubleClicked(const OVDynamicRow& row,
                                                      const OVDynamicColumnSpec& /*column*/)
{
    const OVNavigateSceneMessage message(CastSceneIndexOfRow(row));
    OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
}

// Posts the scene first and the character second. OVNavCastListController drops its selected
// character when a scene message arrives, so in the other order the clicked character would be
// lost.
void OVCastListDynamicTableDelegate::RowSelected(const OVDynamicRow& row,
                                                 const OVDynamicColumnSpec& column)
{
    const OVSelectSceneMessage scene(CastSceneIndexOfRow(row));
    OVNotificationCenter::Instance()->Post(OVNotification(&scene, nullptr));
    std::string character;
    const std::string& name = column.mName;
    const std::vector<std::string> sceneOnly{"Title",  "Intro", "Location", "Time",
                                             "Length", "Page",  "Scene #"};
    // The columns listed above leave the character empty. For a character or arc column the name
    // up to the suffix is used, so "ANNA" and "ANNA'S ARC" both give "ANNA"; without a suffix,
    // find gives npos and the whole name is taken.
    if (!CastContains(sceneOnly, name))
        character = name.substr(0, name.find(kArcSuffix));
    const OVSelectCharacterArcMessage arc(character);
    OVNotificationCenter::Instance()->Post(OVNotification(&arc, nullptr));
}

// Finds the displayed row of the scene a notification points to. Without a table or script the
// selection is left alone; when there is no such scene, or its row is filtered out, the selection
// is cleared.
int OVCastListDynamicTableDelegate::FindRowToSelect(OVDynamicRowSet& rows,
                                                    const OVNotification& notification,
                                                    OVScriptPaneInterface* pane,
                                                    OVDynamicTable* table)
{
    OVScript* script = table ? table->GetScript() : nullptr;
    if (!script)
        return kNothingToDo;
    const int index = OVSceneDynamicTableDelegate::SceneIndexToSelect(notification, pane);
    if (index < 0 || rows.empty())
        return kDeselectAll;
    const OVDynamicRow cells = GetRowCells(index, script, table);
    if (cells.empty())
        return kDeselectAll;
    // The set is searched with a complete row, because the sorted column may be any of the cells
    // and the scene index alone would not place it.
    const auto found = rows.find(OVDynamicSortedRow{cells, table, this});
    if (found == rows.end())
        return kDeselectAll;
    return DisplayIndexOf(rows, found, table->AreRowsAscending());
}

// A null delegate, script or table skips the steps that need it, so the script's saved columns can
// be renamed while no table exists. The new name is put in upper case, as PickColumn does, so that
// both ways of making a column give the same name.
void OVCastListDynamicTableDelegate::RenameCharacter(OVCastListDynamicTableDelegate* delegate,
                                                     const std::string& oldName,
                                                     const std::string& newName, OVScript* script,
                                                     OVDynamicTable* table)
{
    std::string upper = CastUpperCased(newName);
    if (delegate && table) {
        struct Move
        {
            std::string mFrom;
            std::string mTo;
            std::vector<std::string>& mColumns;
        };
        // Each entry refers to the delegate's own list, so the push below changes the delegate and
        // not a copy.
        const Move moves[] = {{oldName, upper, delegate->mCharacterColumns},
                              {oldName + kArcSuffix, upper + kArcSuffix, delegate->mArcColumns}};
        for (const Move& move : moves) {
            if (!table->IsColumnShown(move.mFrom))
                continue;
            // The old name leaves its list and the new one enters it before the new spec is made,
            // because the spec depends on which list holds the name.
            delegate->ColumnHidden(move.mFrom);
            table->RemoveColumn(move.mFrom);
            move.mColumns.push_back(move.mTo);
            table->AddColumn(delegate->MakeColumnSpec(move.mTo));
        }
    }
    if (script)
        script->RenameCharacterColumns(oldName, upper);
    if (table) {
        table->RefreshScript();
        // The moved columns' cells are made under their new names.
        table->RebuildRows();
    }
}
