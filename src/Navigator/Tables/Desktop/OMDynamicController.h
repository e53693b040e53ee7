#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>
#include <QVector>

class OMDynamicTable;

// The data source of a navigator table's view: as many rows as the model
// last reported, one column per shown column, each cell asked of the table
// when it is drawn; image columns show the picture of the cell's number.
class OMDynamicController : public QAbstractTableModel
{
public:
    explicit OMDynamicController(OMDynamicTable* table);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows taken away or added at the end, then every cell redrawn.
    void SetNumberOfRows(int count);
    void ReloadAll();
    void ReloadRow(int row);
    void BeginInsertColumn(int column);
    void EndInsertColumn();
    void BeginRemoveColumn(int column);
    void EndRemoveColumn();

    // The picture of a cell number: 0 (and -1) none, 1-7 the scene colours,
    // 8 a check mark, 9 and 10 the speaking and non-speaking characters.
    const QVector<QPixmap>& GetColorArray() const { return mColorArray; }
    static QPixmap ImageForNumber(const QVector<QPixmap>& images, double number);
    // The picture of one cell number, made anew; none outside the list.
    static QPixmap PictureForNumber(int number);
    // The cells' text: the system font at its small size.
    static QFont CellFont();

private:
    OMDynamicTable* mTable;
    int mNumberOfRows = 0;
    QVector<QPixmap> mColorArray;
};
