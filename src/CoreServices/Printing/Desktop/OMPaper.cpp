/*
 * Describes a sheet of paper to Qt and makes page layouts from it.
 */
#include "OMPaper.h"

#include "OMStringConversion.h"

// ExactMatch keeps Qt from replacing the size with that of a standard sheet that is merely close.
OMPaper::OMPaper(const std::string& id, const std::string& name, const QSizeF& size,
                 const QMarginsF& margins)
    : mID(id), mName(name),
      mPageSize(size, QPageSize::Point, StdStringToQString(name), QPageSize::ExactMatch),
      mMargins(margins)
{}

QPageLayout OMPaper::MakePageLayout(QPageLayout::Orientation orientation) const
{
    QPageLayout layout(mPageSize, QPageLayout::Portrait, mMargins, QPageLayout::Point);
    layout.setOrientation(orientation);
    return layout;
}
