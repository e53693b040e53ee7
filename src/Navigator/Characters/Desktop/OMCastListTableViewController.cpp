/*
 * Feeds the cast-list table from a private copy of an OVCastList, in which a member's position is
 * its row number. SetData replaces the copy, and the view then reads names and icons through data
 * and flags. A typed name goes to the rename handler and leaves the copy as it was. A drag travels
 * as encoded row numbers from mimeData to dropMimeData, which reorders the copy itself and then
 * calls the reorder listener, so the owner must fetch the new order with GetCastList.
 */
#include "OMCastListTableViewController.h"

#include "OMCBundle.h"
#include "OMStringConversion.h"
#include "OVCastListDragData.h"

#include <QIcon>
#include <QMimeData>
#include <QPixmap>

#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace {

// Builds the icon from disk at each call; a picture that can't be loaded gives an empty icon, so
// the cell stays blank.
QIcon CastListMemberIcon(bool speaking)
{
    // The program's pictures stand in the resources' "Images" folder.
    const OMCBundle bundle;
    const std::string path = bundle.GetPath() + "/Images/" +
                             (speaking ? "SpeakingCharIcon.png" : "NonSpeakingCharIcon.png");
    const QPixmap picture(QString::fromStdString(path));
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace

OMCastListTableViewController::OMCastListTableViewController()
{
    // The first list holds the identifiers that data, flags and setData compare with, the second
    // the visible titles; the icon column has none.
    SetColumns({"Icon", "Character"}, {"", "Character"});
}

void OMCastListTableViewController::SetData(const OVCastList& castList)
{
    // A reset makes the view drop its selection and open indexes, so a caller that wants a row
    // kept must select it again afterwards.
    beginResetModel();
    mCastList = castList;
    endResetModel();
}

std::string OMCastListTableViewController::NameAtRow(int row) const
{
    // A row outside the list gives an empty name, including the -1 that FindRowWithName answers
    // for an unknown one.
    if (row < 0 || row >= static_cast<int>(mCastList.Size()))
        return std::string();
    return mCastList.GetName(row);
}

int OMCastListTableViewController::FindRowWithName(const std::string& name) const
{
    int row = 0;
    // The row counter moves in step with the iterator; of two equal names the first one wins.
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member, ++row)
        if (member->GetName() == name)
            return row;
    return -1;
}

int OMCastListTableViewController::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows, a cell has none.
    return parent.isValid() ? 0 : static_cast<int>(mCastList.Size());
}

QVariant OMCastListTableViewController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const auto member = std::next(mCastList.Begin(), index.row());
    const bool nameColumn = GetColumnIdentifier(index.column()) == "Character";
    if (nameColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
        return StdStringToQString(member->GetName());
    if (!nameColumn && role == Qt::DecorationRole)
        return CastListMemberIcon(member->IsSpeaking());
    // The icon cell also offers its picture's file name, which tells the two kinds of member apart
    // without comparing pixmaps.
    if (!nameColumn && role == Qt::UserRole)
        return QString::fromUtf8(member->IsSpeaking() ? "SpeakingCharIcon.png"
                                                      : "NonSpeakingCharIcon.png");
    return QVariant();
}

Qt::ItemFlags OMCastListTableViewController::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = OMTableViewController::flags(index);
    if (index.isValid() && mSupportsDragAndDrop)
        flags |= Qt::ItemIsDragEnabled;
    // mCanEdit is tested before it is called, since calling an empty std::function throws.
    if (index.isValid() && mCanEdit && GetColumnIdentifier(index.column()) == "Character" &&
        mCanEdit(NameAtRow(index.row())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool OMCastListTableViewController::setData(const QModelIndex& index, const QVariant& value,
                                            int role)
{
    // Without a rename handler the edit is refused. With one the answer is true even though the
    // copy keeps the old name; the new one shows once SetData brings a list that has it.
    if (!index.isValid() || role != Qt::EditRole || !mRenamed ||
        GetColumnIdentifier(index.column()) != "Character")
        return false;
    // The handler may reload the list: the name is taken first.
    const std::string name = NameAtRow(index.row());
    mRenamed(name, QStringToStdString(value.toString()));
    return true;
}

Qt::DropActions OMCastListTableViewController::supportedDropActions() const
{
    return mSupportsDragAndDrop ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions OMCastListTableViewController::supportedDragActions() const
{
    return supportedDropActions();
}

QStringList OMCastListTableViewController::mimeTypes() const
{
    return {QString::fromUtf8(OVCastListDragData::kMimeType)};
}

QMimeData* OMCastListTableViewController::mimeData(const QModelIndexList& indexes) const
{
    if (!mSupportsDragAndDrop)
        return nullptr;
    // The view passes one index per cell, so the set folds a row's cells into one number and sorts
    // them: cells (2,0), (2,1), (0,0) and (0,1) become rows 0 and 2.
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid())
            rows.insert(index.row());
    const std::string bytes =
        OVCastListDragData::Encode(std::vector<int>(rows.begin(), rows.end()));
    auto* data = new QMimeData;
    data->setData(QString::fromUtf8(OVCastListDragData::kMimeType),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return data;
}

bool OMCastListTableViewController::canDropMimeData(const QMimeData* data, Qt::DropAction action,
                                                    int, int, const QModelIndex& parent) const
{
    // A drop onto a row (rather than between rows) is refused.
    return mSupportsDragAndDrop && data && action == Qt::MoveAction && !parent.isValid() &&
           data->hasFormat(QString::fromUtf8(OVCastListDragData::kMimeType));
}

bool OMCastListTableViewController::dropMimeData(const QMimeData* data, Qt::DropAction action,
                                                 int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const QByteArray bytes = data->data(QString::fromUtf8(OVCastListDragData::kMimeType));
    const std::optional<std::vector<int>> rows = OVCastListDragData::Decode(
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Bytes that don't decode are refused before the reset begins, so the view keeps its state.
    if (!rows)
        return false;
    beginResetModel();
    // Qt gives the row to insert before, or -1 for a drop on the empty area below the last row;
    // either is handed on unchanged.
    const bool moved = OVCastListDragData::ApplyDrop(mCastList, *rows, row);
    endResetModel();
    // The listener runs only after the reset has ended, so it may call SetData without nesting one
    // reset in another.
    if (moved && mReordered)
        mReordered();
    return moved;
}
