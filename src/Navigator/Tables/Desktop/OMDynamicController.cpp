/*
 * Answers the view's questions about one navigator table. The row count is the number last set
 * here, the columns are read live from the table's own list, and a cell is fetched from the table
 * by column name whenever the view asks for it. Only the pictures are held here, made once in the
 * constructor and then looked up by cell number. The view learns of changes through Qt's begin and
 * end calls: SetNumberOfRows makes both itself, while for columns the table calls the Begin and
 * End methods around its own edit of the list.
 */
#include "OMDynamicController.h"

#include "OMCBundle.h"
#include "OMDynamicTable.h"
#include "OMStringConversion.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// An empty name stands for no picture at all, so its colour is not used.
struct DynamicImage
{
    const char* mName;
    QColor mSwatch;
};

// The named pictures of the table's image cells, in number order; a picture
// the resources lack is drawn as a swatch of its colour.
const DynamicImage kDynamicImages[] = {
    {"", QColor()},
    {"red.png", QColor(220, 50, 47)},
    {"orange.png", QColor(240, 140, 30)},
    {"yellow.png", QColor(240, 210, 40)},
    {"green.png", QColor(90, 170, 60)},
    {"blue.png", QColor(50, 110, 210)},
    {"violet.png", QColor(140, 80, 190)},
    {"granite.png", QColor(120, 120, 125)},
    {"Checkmark.png", QColor(40, 40, 40)},
    {"SpeakingCharIcon.png", QColor()},
    {"NonSpeakingCharIcon.png", QColor()},
};

// Tries the picture file first. When it is absent or does not load, a circle 10 wide is drawn on a
// transparent 12 by 12 ground, with an outline darker than its fill.
QPixmap DynamicImageFor(const DynamicImage& image)
{
    if (!*image.mName)
        return QPixmap();
    // The program's pictures stand in the resources' "Images" folder.
    const OMCBundle bundle;
    const QString path = QString::fromStdString(bundle.GetPath() + "/Images/" + image.mName);
    QPixmap picture;
    if (QFile::exists(path) && picture.load(path))
        return picture;
    QPixmap swatch(12, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(image.mSwatch.darker(130));
    painter.setBrush(image.mSwatch);
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return swatch;
}

// A number other than 1, 2 or 3 falls back to the left; the vertical centring is the same in each
// case.
Qt::Alignment DynamicAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 3:
        return Qt::AlignJustify | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

OMDynamicController::OMDynamicController(OMDynamicTable* table) : mTable(table)
{
    // Filled in list order, so a cell's number is also its index here and ImageForNumber needs no
    // search.
    for (const DynamicImage& image : kDynamicImages)
        mColorArray.push_back(DynamicImageFor(image));
}

int OMDynamicController::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : mNumberOfRows;
}

int OMDynamicController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mTable->GetModelColumns().size());
}

QVariant OMDynamicController::data(const QModelIndex& index, int role) const
{
    const auto& columns = mTable->GetModelColumns();
    if (!index.isValid() || index.column() >= static_cast<int>(columns.size()))
        return QVariant();
    const OVDynamicColumnSpec& spec = columns[static_cast<std::size_t>(index.column())];
    // Alignment and font are answered before GetCell, so these frequent questions do not cost a
    // fetch from the table.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(DynamicAlignment(spec.mAlignment));
    if (role == Qt::FontRole)
        return CellFont();
    if (role != Qt::DisplayRole && role != Qt::DecorationRole)
        return QVariant();
    const OVDynamicCell cell = mTable->GetCell(index.row(), spec.mName);
    // An image column gives its picture as decoration and no display text; OMDynamicTableDelegate
    // tells picture cells by just that pair.
    if (spec.mIsImage == 1)
        return role == Qt::DecorationRole ? QVariant(ImageForNumber(mColorArray, cell.mNumber))
                                          : QVariant();
    return role == Qt::DisplayRole ? QVariant(StdStringToQString(cell.mValue)) : QVariant();
}

QVariant OMDynamicController::headerData(int section, Qt::Orientation orientation, int role) const
{
    const auto& columns = mTable->GetModelColumns();
    // Row headers and sections out of range are left to Qt's default answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const OVDynamicColumnSpec& spec = columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return StdStringToQString(spec.mName);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(DynamicAlignment(spec.mAlignment));
    // A column sorts ascending when it is first clicked.
    if (role == Qt::InitialSortOrderRole)
        return static_cast<int>(Qt::AscendingOrder);
    return QVariant();
}

QFont OMDynamicController::CellFont()
{
    // The small system size: 11 points beside the usual 13.
    QFont font = QApplication::font();
    // A font set in pixels reports a point size of -1 and is left at its size. A 13 point font
    // becomes 11, a 26 point font 22.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    return font;
}

QPixmap OMDynamicController::PictureForNumber(int number)
{
    if (number < 0 || number >= static_cast<int>(std::size(kDynamicImages)))
        return QPixmap();
    return DynamicImageFor(kDynamicImages[number]);
}

QPixmap OMDynamicController::ImageForNumber(const QVector<QPixmap>& images, double number)
{
    // Negative numbers take entry 0, the empty picture, and fractions are cut off: 3.7 shows
    // picture 3. A number past the end, such as 11 with eleven pictures, gives a null pixmap.
    const int index = number < 0 ? 0 : static_cast<int>(number);
    return index < images.size() ? images[index] : QPixmap();
}

void OMDynamicController::SetNumberOfRows(int count)
{
    // A negative count is taken as 0. Going from 10 rows to 7 announces the removal of rows 7 to
    // 9, going from 7 to 10 the insertion of 7 to 9. mNumberOfRows must change between the begin
    // and end calls, because the view reads rowCount again at the end.
    count = std::max(0, count);
    if (count < mNumberOfRows) {
        beginRemoveRows(QModelIndex(), count, mNumberOfRows - 1);
        mNumberOfRows = count;
        endRemoveRows();
    } else if (count > mNumberOfRows) {
        beginInsertRows(QModelIndex(), mNumberOfRows, count - 1);
        mNumberOfRows = count;
        endInsertRows();
    }
    // The rows that stayed may hold other content now, and an unchanged count has announced
    // nothing, so everything is redrawn in either case.
    ReloadAll();
}

void OMDynamicController::ReloadAll()
{
    // Without a row or a column there is no valid corner index to report.
    if (mNumberOfRows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(mNumberOfRows - 1, columnCount() - 1));
}

void OMDynamicController::ReloadRow(int row)
{
    if (row >= 0 && row < mNumberOfRows && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void OMDynamicController::BeginInsertColumn(int column)
{
    // The table must add to its column list after this call and before EndInsertColumn, since
    // columnCount reads that list directly. Removal follows the same order.
    beginInsertColumns(QModelIndex(), column, column);
}

void OMDynamicController::EndInsertColumn()
{
    endInsertColumns();
}

void OMDynamicController::BeginRemoveColumn(int column)
{
    beginRemoveColumns(QModelIndex(), column, column);
}

void OMDynamicController::EndRemoveColumn()
{
    endRemoveColumns();
}
