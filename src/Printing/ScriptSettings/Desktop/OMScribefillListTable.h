#pragma once

#include <QListWidget>

#include <functional>

// The Scribefill settings' list of rows. A row is dragged within the list
// under the private type "kScribefillDataType", which carries the dragged
// rows; the drop hands the first of them and the row dropped on to the
// mover, which reorders the rows itself. Drops from anywhere else are
// refused unread.
class OMScribefillListTable : public QListWidget
{
public:
    static const char* const kDataType;

    explicit OMScribefillListTable(QWidget* parent = nullptr);
    ~OMScribefillListTable() override;

    // From the source row to the row dropped on (the count for past the
    // end).
    using Mover = std::function<void(int source, int destination)>;
    void SetMover(Mover mover) { mMover = std::move(mover); }

    QStringList mimeTypes() const override;

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    bool dropMimeData(int index, const QMimeData* data, Qt::DropAction action) override;
    Qt::DropActions supportedDropActions() const override;
    void dropEvent(QDropEvent* event) override;

private:
    Mover mMover;
};
