/*
 * Lets rows be dragged within the list and leaves the reordering to the mover. mimeData packs the
 * dragged row numbers; dropMimeData unpacks them and calls the mover, which must have been set
 * with SetMover or the drop does nothing. dropEvent first turns away drags that began elsewhere.
 */
#include "OMScribefillListTable.h"

#include <QByteArray>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

const char* const OMScribefillListTable::kDataType = "kScribefillDataType";

OMScribefillListTable::OMScribefillListTable(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

OMScribefillListTable::~OMScribefillListTable() = default;

QStringList OMScribefillListTable::mimeTypes() const
{
    return {QString::fromLatin1(kDataType)};
}

// The rows are sorted, so the front one that dropMimeData reads is the topmost dragged. The caller
// takes over the returned object.
QMimeData* OMScribefillListTable::mimeData(const QList<QListWidgetItem*>& items) const
{
    QList<int> rows;
    for (QListWidgetItem* item : items)
        rows.append(row(item));
    std::sort(rows.begin(), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << rows;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDataType), bytes);
    return data;
}

bool OMScribefillListTable::dropMimeData(int index, const QMimeData* data,
                                         Qt::DropAction /*action*/)
{
    if (!data || !mMover)
        return false;
    QByteArray bytes = data->data(QString::fromLatin1(kDataType));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    QList<int> rows;
    in >> rows;
    // Only rows of this list, as it stands, are moved.
    if (in.status() != QDataStream::Ok || rows.isEmpty() || rows.front() < 0 ||
        rows.front() >= count())
        return false;
    // A negative index means the drop hit no row and counts as past the end: in a list of 5 rows,
    // -1 becomes 5.
    mMover(rows.front(), index < 0 ? count() : std::min(index, count()));
    // The rows are moved already: the view must not remove the source.
    return false;
}

void OMScribefillListTable::dropEvent(QDropEvent* event)
{
    // The source is null for a drag from another application, which is refused here too.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dropEvent(event);
}

Qt::DropActions OMScribefillListTable::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}
