#pragma once

class OMGridView;
class OMGridViewCell;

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
};
