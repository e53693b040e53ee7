#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// One cell of a grid view: a child widget that the view places, queues by
// its identifier when it leaves the visible rows and hands out again.
class OMGridViewCell : public QWidget
{
public:
    explicit OMGridViewCell(const QString& identifier, QWidget* parent = nullptr);
    ~OMGridViewCell() override;

    const QString& GetCellIdentifier() const { return mCellIdentifier; }
    // -1 while queued.
    int GetIndex() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

    bool IsSelected() const { return mSelected; }
    virtual void SetSelected(bool selected);
    bool IsHovering() const { return mHovering; }
    void SetHovering(bool hovering);
    bool GetDrawSelection() const { return mDrawSelection; }
    void SetDrawSelection(bool draw) { mDrawSelection = draw; }
    void SetSelectionColor(const QColor& color) { mSelectionColor = color; }
    void SetSelectionThickness(double thickness) { mSelectionThickness = thickness; }

    // Where content and the selection frame are drawn; the whole cell here.
    virtual QRect ContentBounds() const;
    // Clears the states before the cell is handed out again.
    virtual void PrepareForReuse();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The frame around ContentBounds when selected and drawn.
    void DrawSelectionFrame(QPainter& painter) const;

private:
    QString mCellIdentifier;
    QColor mSelectionColor = Qt::black;
    double mSelectionThickness = 4.0;
    bool mSelected = false;
    bool mHovering = false;
    bool mDrawSelection = true;
    int mIndex = -1;
};
