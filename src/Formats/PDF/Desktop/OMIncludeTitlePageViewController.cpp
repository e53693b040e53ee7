/*
 * Builds a small widget around one check box and exposes its state as a bool; the check box itself
 * is the only store of the choice.
 */
#include "OMIncludeTitlePageViewController.h"

#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QCheckBox>
#include <QHBoxLayout>

// Both the check box and the layout get this widget as parent, so Qt deletes them with it and the
// raw pointer needs no delete.
OMIncludeTitlePageViewController::OMIncludeTitlePageViewController(QWidget* parent)
    : QWidget(parent),
      mIncludeTitlePageCheckBox(new QCheckBox(
          StdStringToQString(OVString(OVXMLStringKey("kPDFIncludeTitlePage")).mString), this))
{
    setObjectName(QStringLiteral("includeTitlePageAccessory"));
    mIncludeTitlePageCheckBox->setObjectName(QStringLiteral("includeTitlePage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mIncludeTitlePageCheckBox);
    // The stretch takes the spare width, which keeps the check box at the leading edge.
    layout->addStretch();
}

OMIncludeTitlePageViewController::~OMIncludeTitlePageViewController() = default;

bool OMIncludeTitlePageViewController::IncludeTitlePage() const
{
    return mIncludeTitlePageCheckBox->isChecked();
}

void OMIncludeTitlePageViewController::SetIncludeTitlePage(bool include)
{
    mIncludeTitlePageCheckBox->setChecked(include);
}
