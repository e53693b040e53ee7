/*
 * Turns the notes of a script's OVScriptNoteMgr into table rows, sorts them, filters them and ties
 * them to the note selected elsewhere. GetRowCells fetches one note by position, tests it against
 * the table's filter through SearchText and builds its cells with MakeRow. CompareRows and the
 * update and selection code then work from those cells, so the cell keys must agree throughout.
 * The unique id cell links a row back to its note: clicks send it out, and an edit or a selection
 * uses it to find the row again.
 */
#include "OVScriptNoteDynamicTableDelegate.h"

#include "OVDateText.h"
#include "OVDynamicTable.h"
#include "OVNavBottomPaneController.h"
#include "OVNavigateScriptNoteMessage.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "ScriptDocumentNotifications.h"

#include <iterator>

namespace {

// Mac OS Roman's right-pointing double angle quotation mark: joins the
// values a filter is looked for in, so that a match never spans two.
constexpr char kNoteSearchSeparator = static_cast<char>(0xC8);

// Reads the whole body, from 0 to its text length; a note without a body gives an empty string.
std::string NoteBodyText(const OVScriptNote& note)
{
    const OVQuireText* body = note.GetText().get();
    return body ? body->GetText(OVRangeSpec(0, body->GetTextLength()), false, false)
                : std::string();
}

// Fills the two hidden date cells. NoteTicksOfIso turns the text back into ticks, so CompareRows
// can compare dates as numbers.
std::string NoteIsoTime(std::int64_t ticks)
{
    return TimeToIsoString(OVScriptNote::TicksToTime(ticks));
}

// An unreadable text counts as now, as the reader of the text does.
std::int64_t NoteTicksOfIso(const std::string& text)
{
    return OVScriptNote::TimeToTicks(IsoTextToTime(text));
}

int NoteRowInt(const OVDynamicRow& row, const char* key)
{
    return StringToInt(GetCellValue(row, key));
}

// Anchor order (an unanchored note's empty "Order" reads -1 and sorts
// first), then id.
bool NoteAnchorOrderAfter(const OVDynamicRow& x, const OVDynamicRow& y)
{
    // Orders 5 and 2 give true at once. Two unanchored notes both read -1, so ids 9 and 4 decide,
    // again true. A row compared with itself gives false, as a strict ordering needs.
    const int ox = NoteRowInt(x, "Order");
    const int oy = NoteRowInt(y, "Order");
    if (ox != oy)
        return ox > oy;
    return NoteRowInt(x, OVDynamicCell::kUniqueIdKey) > NoteRowInt(y, OVDynamicCell::kUniqueIdKey);
}

std::int32_t NoteIdOfRow(const OVDynamicRow& row)
{
    return NoteRowInt(row, OVDynamicCell::kUniqueIdKey);
}

} // namespace

OVScriptNoteMgr* OVScriptNoteDynamicTableDelegate::GetNoteMgr(const OVScript* script)
{
    // The manager is reached through the script's text, so a null script and a script without text
    // both end as null, which callers take as having no notes.
    const OVSPText* text = script ? script->GetText() : nullptr;
    return text ? text->GetScriptNoteMgr() : nullptr;
}

int OVScriptNoteDynamicTableDelegate::GetColumnAlignment(const std::string& column)
{
    if (column == "Order")
        return 2;
    if (column == "Color" || column == "In Script")
        return 1;
    return 0;
}

// MakeRow leaves the text of these two cells empty and puts a number in them instead.
bool OVScriptNoteDynamicTableDelegate::IsImageColumn(const std::string& column)
{
    return column == "Color" || column == "In Script";
}

std::vector<OVDynamicColumnSpec> OVScriptNoteDynamicTableDelegate::GetAllColumns()
{
    std::vector<OVDynamicColumnSpec> columns;
    // These names double as the cell keys MakeRow writes, so a name changed here must change there
    // too. The unique id and the two "Date Data" cells are in the rows but are not offered as
    // columns.
    for (const char* name : {"Order", "Color", "Date Created", "Date Modified", "In Script", "Name",
                             "Page", "Scene #", "Type"})
        columns.push_back(MakeColumnSpec(name));
    return columns;
}

std::vector<OVDynamicColumnSpec>
OVScriptNoteDynamicTableDelegate::GetDefaultColumns(OVScript* /*script*/)
{
    std::vector<OVDynamicColumnSpec> columns;
    for (const char* name : {"Order", "Name", "Type", "Color", "Date Created", "Page"})
        columns.push_back(MakeColumnSpec(name));
    return columns;
}

// Answers whether x belongs after y. A column that finds a difference decides alone; a tie falls
// through to anchor order and id, so two different notes do not compare as equal. "Order", "Page"
// and unknown names go straight to that last step.
bool OVScriptNoteDynamicTableDelegate::CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                                                   const std::string& column)
{
    const std::string key = column.empty() ? "Order" : column;
    // The "In Script" text is empty in the rows MakeRow builds, so that column ties here and
    // anchor order decides, with unanchored notes first.
    if (key == "Name" || key == "Type" || key == "In Script") {
        const int difference = CompareNoCase(GetCellValue(x, key), GetCellValue(y, key));
        if (difference != 0)
            return difference > 0;
    } else if (key == "Date Created" || key == "Date Modified") {
        // The sort reads the hidden ISO cell, not the displayed date, whose wording need not
        // follow time order.
        const char* data = key == "Date Created" ? "Date Data" : "Modified Date Data";
        const std::int64_t tx = NoteTicksOfIso(GetCellValue(x, data));
        const std::int64_t ty = NoteTicksOfIso(GetCellValue(y, data));
        if (tx != ty)
            return tx > ty;
    } else if (key == "Color") {
        const float nx = GetCellNumber(x, key);
        const float ny = GetCellNumber(y, key);
        if (nx != ny)
            return nx > ny;
    } else if (key == "Scene #") {
        // Compared as numbers, so scene 10 comes after scene 9; as text it would come before.
        const int sx = NoteRowInt(x, "Scene #");
        const int sy = NoteRowInt(y, "Scene #");
        if (sx != sy)
            return sx > sy;
    }
    return NoteAnchorOrderAfter(x, y);
}

int OVScriptNoteDynamicTableDelegate::GetRowCount(OVScript* script)
{
    // Counts the notes before filtering. GetRowCells answers an empty row for those the filter
    // drops.
    const OVScriptNoteMgr* notes = GetNoteMgr(script);
    return notes ? notes->GetScriptNoteCount() : 0;
}

OVDynamicRow OVScriptNoteDynamicTableDelegate::MakeRow(const OVScriptNote& note)
{
    // Being anchored decides three cells: without an anchor "Order" and "Page" stay empty and "In
    // Script" gets 0 instead of the picture.
    const bool anchored = note.IsAnchored();
    return {
        OVDynamicCell(OVDynamicCell::kUniqueIdKey, std::to_string(note.GetId())),
        OVDynamicCell("Order", anchored ? std::to_string(note.GetIndex()) : std::string()),
        OVDynamicCell("Name", note.GetName()),
        OVDynamicCell("Type", note.GetType()),
        OVDynamicCell("Date Created", note.GetDateTimeString()),
        OVDynamicCell("Date Modified", note.GetDateModifiedString()),
        OVDynamicCell("Date Data", NoteIsoTime(note.GetDateTime())),
        OVDynamicCell("Modified Date Data", NoteIsoTime(note.GetDateModified())),
        OVDynamicCell("Page", anchored ? note.GetPageLabel() : std::string()),
        OVDynamicCell("Scene #", note.GetSceneNumber()),
        OVDynamicCell("Color", "",
                      static_cast<float>(OVScriptNoteMgr::GetNoteColorIndex(note.GetColor()))),
        OVDynamicCell("In Script", "", anchored ? kCheckMarkImage : 0.0f),
    };
}

std::string OVScriptNoteDynamicTableDelegate::SearchText(const OVScriptNote& note, int rowNumber)
{
    const std::string parts[] = {NoteBodyText(note),
                                 note.GetName(),
                                 note.GetType(),
                                 note.GetDateTimeString(),
                                 note.GetDateModifiedString(),
                                 note.GetPageLabel(),
                                 note.GetSceneNumber()};
    // Row 3 with the body "Cut this" and the name "Idea" begins as 3, separator, Cut this,
    // separator, Idea. An empty part still adds its separator.
    std::string text = std::to_string(rowNumber);
    for (const std::string& part : parts)
        text += kNoteSearchSeparator + part;
    // Only the note's side is lowered here. GetRowCells passes the filter on unchanged, so it has
    // to be in lower case already to match letters.
    OVString lowered(text);
    lowered.ToLower();
    return lowered.mString;
}

OVDynamicRow OVScriptNoteDynamicTableDelegate::GetRowCells(int index, OVScript* script,
                                                           OVDynamicTable* table)
{
    const OVScriptNoteMgr* notes = GetNoteMgr(script);
    if (!notes || index < 0 || index >= notes->GetScriptNoteCount())
        return {};
    const std::shared_ptr<OVScriptNote> note = notes->GetScriptNoteAt(index);
    if (!note)
        return {};
    const std::string filter = table ? table->GetFilter() : std::string();
    // The number searched is the note's place in the manager counted from one, so index 0 is found
    // as "1", whatever the table is sorted by.
    if (!filter.empty() && SearchText(*note, index + 1).find(filter) == std::string::npos)
        return {};
    return MakeRow(*note);
}

// Handles an edit to one note without rebuilding the table. The value carries the note's id, and
// the result is the place the row had before the edit, kRebuildAll or kNothingToDo.
int OVScriptNoteDynamicTableDelegate::UpdateRowsForNotification(const std::string& name,
                                                                OVDynamicRowSet& rows,
                                                                const std::string& value,
                                                                OVScript* script,
                                                                OVDynamicTable* table)
{
    if (name != kScriptNoteDataUpdatedNotification)
        return kNothingToDo;
    const std::int32_t id = StringToInt(value);
    const OVScriptNoteMgr* notes = GetNoteMgr(script);
    const std::shared_ptr<OVScriptNote> note = notes ? notes->FindScriptNote(id) : nullptr;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // The rows are ordered by the sort column, not by id, so each is checked in turn.
        if (NoteIdOfRow(row->mCells) != id)
            continue;
        const bool ascending = table ? table->AreRowsAscending() : true;
        // The old place has to be taken now, because erasing the row makes its iterator invalid.
        const int place = DisplayIndexOf(rows, row, ascending);
        rows.erase(row);
        if (!note)
            return kRebuildAll;
        // The edit may have changed the sorted cell, so a new row is inserted and finds its own
        // place instead of the old one being altered where it stands.
        const auto inserted = rows.insert(OVDynamicSortedRow{MakeRow(*note), table, this});
        // If a new name moves the row from place 2 to 5, the table is told 5 here and the caller
        // gets 2.
        if (table)
            table->NoteReplacedRowPlace(DisplayIndexOf(rows, inserted.first, ascending));
        return place;
    }
    return kNothingToDo;
}

// Only the id leaves the row; the column clicked makes no difference.
void OVScriptNoteDynamicTableDelegate::RowDoubleClicked(const OVDynamicRow& row,
                                                        const OVDynamicColumnSpec& /*column*/)
{
    const OVNavigateScriptNoteMessage message(NoteIdOfRow(row));
    OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
}

void OVScriptNoteDynamicTableDelegate::RowSelected(const OVDynamicRow& row,
                                                   const OVDynamicColumnSpec& /*column*/)
{
    const OVSelectScriptNoteMessage message(NoteIdOfRow(row));
    OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
}

// Finds the note's id first, then its row. A selection message supplies the id itself; for other
// notifications the navigator's bottom pane is asked.
int OVScriptNoteDynamicTableDelegate::FindRowToSelect(OVDynamicRowSet& rows,
                                                      const OVNotification& notification,
                                                      OVScriptPaneInterface* pane,
                                                      OVDynamicTable* table)
{
    if (!table || !table->GetScript() || rows.empty())
        return kNothingToDo;
    int id = -1;
    if (notification.GetName() == OVSelectScriptNoteMessage::kName) {
        // The id comes from the message object when there is one of this type, otherwise from the
        // notification's argument read as a number.
        if (const auto* message =
                dynamic_cast<const OVSelectScriptNoteMessage*>(notification.mMessage))
            id = message->GetNoteNumber();
        else
            id = StringToInt(notification.GetArgument());
    } else {
        // The navigator, its window or the pane may each be absent, and then the selection is left
        // alone.
        OVNavigator* navigator = OVNavigator::FindInstance();
        OVNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr;
        OVNavBottomPaneController* bottom = window ? window->GetBottomPane() : nullptr;
        if (!bottom)
            return kNothingToDo;
        id = bottom->GetSelectedIndex(pane);
    }
    // A negative id means no note and skips the lookup. A note without a row, such as a filtered
    // one, also ends as kNothingToDo.
    const int row = id < 0 ? -1 : table->FindRowByUniqueId(id);
    return row < 0 ? kNothingToDo : row;
}
