#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <string>

// A sheet of paper as the printing code chooses it: an identifier, a name,
// the size and the margins the printer cannot mark, all in points.
class OMPaper
{
public:
    OMPaper(const std::string& id, const std::string& name, const QSizeF& size,
            const QMarginsF& margins);

    const std::string& GetID() const { return mID; }
    const std::string& GetName() const { return mName; }
    const QPageSize& GetPageSize() const { return mPageSize; }
    QSizeF GetSize() const { return mPageSize.size(QPageSize::Point); }
    const QMarginsF& GetMargins() const { return mMargins; }

    // A page format of this paper in the orientation.
    QPageLayout MakePageLayout(QPageLayout::Orientation orientation) const;

private:
    std::string mID;
    std::string mName;
    QPageSize mPageSize;
    QMarginsF mMargins;
};
