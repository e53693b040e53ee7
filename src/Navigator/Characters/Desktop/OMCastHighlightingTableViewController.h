#pragma once

#include "OMTableViewController.h"
#include "OVCharacterHighlightList.h"

#include <functional>
#include <string>

class OVScript;
class QPoint;

// The Highlight Characters table's model over its own copy of the script's
// highlight list: a check box ("CheckBox"), a colour swatch ("Color",
// column 1, where a click opens the colour menu) and the name
// ("Character").
class OMCastHighlightingTableViewController : public OMTableViewController
{
public:
    static constexpr int kColorColumn = 1;

    OMCastHighlightingTableViewController();

    void SetData(OVScript& script);
    const OVCharacterHighlightList& GetCharacterHighlight() const { return mCharacterHighlight; }
    std::string NameAtRow(int row) const;
    int FindRowWithName(const std::string& name) const;

    // Told with true whenever the user changes something.
    void SetDirtyListener(std::function<void()> listener) { mDirty = std::move(listener); }
    // Told the new AllVisible after a check box or display-all change.
    void SetAllVisibleListener(std::function<void(bool)> listener)
    {
        mAllVisible = std::move(listener);
    }

    // A click on a cell: only the swatch column opens the colour menu, at
    // the point (in the front window's coordinates).
    void Click(int row, int column, const QPoint& location);
    // The display-all check box: 1 shows all, 0 hides all; dirty either way.
    void DisplayAll(int state);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void MarkDirty();

    OVCharacterHighlightList mCharacterHighlight;
    std::function<void()> mDirty;
    std::function<void(bool)> mAllVisible;
};
