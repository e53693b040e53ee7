#pragma once

#include <QStyledItemDelegate>

#include <map>
#include <string>

// Aligns the cells of a table by column: each column, known by its header
// title, may be given an alignment number (0 left, 1 centre, 2 right,
// 3 justified). Columns without one are left-aligned.
class OMTableViewDelegate : public QStyledItemDelegate
{
public:
    explicit OMTableViewDelegate(QObject* parent = nullptr);

    // The alignment of the column whose header title (Mac OS Roman) is
    // given; a later call for the same title replaces it.
    void SetAlignment(int alignment, const std::string& columnTitle);

protected:
    // Cells with text take the column's text alignment; cells that show only
    // an image are placed left, right or, for every other alignment, in the
    // centre.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int GetAlignment(const QModelIndex& index) const;

    std::map<std::string, int> mColumnAlignments;
};
