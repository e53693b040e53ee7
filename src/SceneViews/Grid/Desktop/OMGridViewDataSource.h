#pragma once

#include <QStringList>

class OMGridView;
class OMGridViewCell;
class QMimeData;

// What a grid view asks for its cells.
class OMGridViewDataSource
{
public:
    virtual ~OMGridViewDataSource() = default;

    virtual unsigned NumberOfCells(OMGridView& view) = 0;
    // A cell for the index, owned by the view once returned (dequeued or
    // new); null leaves a gap that is asked for again on the next pass.
    virtual OMGridViewCell* CellForIndex(OMGridView& view, unsigned index) = 0;
    // The cell shows its index's present values.
    virtual void RefreshCell(OMGridView& view, OMGridViewCell& cell) = 0;

    // ---- drags; by default the view neither drags nor takes drops ----
    // The types the view's drags carry, its own first: only data of that
    // first type is taken in a drop. Empty: no drags, no drops.
    virtual QStringList PasteboardTypes(OMGridView& /*view*/) { return {}; }
    // The data of a drag of the selected cells; null carries nothing.
    virtual QMimeData* DataForDrag(OMGridView& /*view*/) { return nullptr; }
    // Whether the dropped data was taken; fromThisProcess when the drag
    // began in this program.
    virtual bool ReceiveDrop(OMGridView& /*view*/, const QMimeData& /*data*/,
                             bool /*fromThisProcess*/)
    {
        return false;
    }
};
