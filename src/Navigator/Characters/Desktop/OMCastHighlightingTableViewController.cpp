/*
 * Presents a script's character highlights as a table with a check box, a colour swatch and a name
 * in each row. SetData loads the highlights into one held list, which the model methods read row
 * by row. Check box edits, colour picks and the show-all or hide-all command change that list and
 * report through the optional dirty callback. Loading, ticking and recolouring also tell a second
 * optional callback whether every character is now visible. Nothing here writes the list back to
 * the script.
 */
#include "OMCastHighlightingTableViewController.h"

#include "OMCBundle.h"
#include "OMStringConversion.h"
#include "OVColorMenuMgr.h"
#include "OVColorMenuMgrFactory.h"
#include "OVScript.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>

namespace {

// The entry's colour in the pill's shape: the colour, the pill drawn over
// it, then cut to the mask.
QPixmap HighlightSwatchOf(const OVColor& color)
{
    const OMCBundle bundle;
    const QImage pill(QString::fromStdString(bundle.GetPath() + "/Images/CharHighlightPill.png"));
    const QImage mask(QString::fromStdString(bundle.GetPath() + "/Images/CharHighlightMask.png"));
    const QSize size = pill.isNull() ? QSize(24, 12) : pill.size();
    QImage swatch(size, QImage::Format_ARGB32_Premultiplied);
    // Colour components are 16-bit and QColor::fromRgb takes 8-bit ones, so the high byte is kept:
    // 0xFFFF becomes 255 and 0x8000 becomes 128.
    swatch.fill(QColor::fromRgb(color.GetRed() >> 8, color.GetGreen() >> 8, color.GetBlue() >> 8));
    QPainter painter(&swatch);
    if (!pill.isNull())
        painter.drawImage(0, 0, pill);
    if (!mask.isNull()) {
        // DestinationIn keeps the swatch's own pixels and scales their alpha by the mask's, so the
        // mask's colours don't matter. It must come after the pill, which would otherwise be drawn
        // uncut.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    // The painter has to let go of the image before it is converted.
    painter.end();
    return QPixmap::fromImage(swatch);
}

} // namespace

OMCastHighlightingTableViewController::OMCastHighlightingTableViewController()
{
    SetColumns({"CheckBox", "Color", "Character"}, {"", "Color", "Character"});
}

void OMCastHighlightingTableViewController::SetData(OVScript& script)
{
    beginResetModel();
    mCharacterHighlight = script.GetCharacterHighlights();
    endResetModel();
    if (mAllVisible)
        mAllVisible(mCharacterHighlight.AllVisible());
}

std::string OMCastHighlightingTableViewController::NameAtRow(int row) const
{
    if (row < 0 || row >= mCharacterHighlight.GetCount())
        return std::string();
    return mCharacterHighlight.GetEntry(row).mName;
}

// Gives the first match when names repeat, and -1 when there is none.
int OMCastHighlightingTableViewController::FindRowWithName(const std::string& name) const
{
    for (int row = 0; row < mCharacterHighlight.GetCount(); ++row)
        if (mCharacterHighlight.GetEntry(row).mName == name)
            return row;
    return -1;
}

int OMCastHighlightingTableViewController::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : mCharacterHighlight.GetCount();
}

QVariant OMCastHighlightingTableViewController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const CharacterHighlightInfo entry = mCharacterHighlight.GetEntry(index.row());
    const std::string& column = GetColumnIdentifier(index.column());
    if (column == "Character")
        return role == Qt::DisplayRole ? StdStringToQString(entry.mName) : QVariant();
    if (column == "Color") {
        if (role == Qt::DecorationRole)
            return HighlightSwatchOf(entry.mColor);
        // Unlike the 8-bit swatch, this role hands out the colour at its full 16 bits per
        // component.
        if (role == Qt::UserRole)
            return QColor::fromRgba64(static_cast<quint16>(entry.mColor.GetRed()),
                                      static_cast<quint16>(entry.mColor.GetGreen()),
                                      static_cast<quint16>(entry.mColor.GetBlue()));
        return QVariant();
    }
    // Only the check box column gets this far.
    if (role == Qt::CheckStateRole)
        return static_cast<int>(entry.mVisible ? Qt::Checked : Qt::Unchecked);
    return QVariant();
}

bool OMCastHighlightingTableViewController::setData(const QModelIndex& index, const QVariant&,
                                                    int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole ||
        GetColumnIdentifier(index.column()) != "CheckBox")
        return false;
    // The incoming value is ignored: each accepted edit flips the stored state.
    mCharacterHighlight.ToggleVisible(index.row());
    emit dataChanged(index, index);
    MarkDirty();
    if (mAllVisible)
        mAllVisible(mCharacterHighlight.AllVisible());
    return true;
}

Qt::ItemFlags OMCastHighlightingTableViewController::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && GetColumnIdentifier(index.column()) == "CheckBox")
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void OMCastHighlightingTableViewController::Click(int row, int column, const QPoint& location)
{
    if (column != kColorColumn || row < 0 || row >= mCharacterHighlight.GetCount())
        return;
    OVColorMenuMgrFactory* factory = OVColorMenuMgrFactory::Instance();
    if (!factory)
        return;
    const OVColor current = mCharacterHighlight.GetEntry(row).mColor;
    const std::unique_ptr<OVColorMenuMgr> manager = factory->CreateColorMenuMgr();
    const OVColor picked =
        manager->PickColor(OVGenericPoint<int>(location.x(), location.y()), current);
    // Getting the same colour back counts as no change, so the model isn't reset or marked dirty.
    if (picked == current)
        return;
    beginResetModel();
    mCharacterHighlight.SetColor(row, picked);
    endResetModel();
    MarkDirty();
    if (mAllVisible)
        mAllVisible(mCharacterHighlight.AllVisible());
}

// State 1 shows every character and 0 hides them all; other values leave visibility alone. The
// all-visible callback is not called from here.
void OMCastHighlightingTableViewController::DisplayAll(int state)
{
    MarkDirty();
    if (state != 0 && state != 1)
        return;
    beginResetModel();
    if (state == 1)
        mCharacterHighlight.ShowAll();
    else
        mCharacterHighlight.HideAll();
    endResetModel();
}

void OMCastHighlightingTableViewController::MarkDirty()
{
    if (mDirty)
        mDirty();
}
