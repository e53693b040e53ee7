/*
 * Builds the location report's sheet and gives its dialog plain string access to the sort pop-up.
 * The constructor adds the pop-up row and then creates the dialog, which works through this
 * controller.
 */
#include "OMLocationReportDialogController.h"

#include "OMReportDialogWithSortCombo.h"
#include "OMStringConversion.h"
#include "OVLocationReportDialog.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

#include <QComboBox>

#include <memory>

OMLocationReportDialogController::OMLocationReportDialogController(int commandID,
                                                                   OVSPDocument* document,
                                                                   QWidget* parent)
    : OMReportDialogController(StdStringToQString(GetResourceString(kOrvaneLocationReportNameStr)),
                               parent)
{
    setObjectName(QStringLiteral("LocationReport"));
    mSortBy = AddPopUpRow(QStringLiteral("Sort by:"), QStringLiteral("sortBy"));
    // Comes after mSortBy is set: the dialog receives this controller, whose sort methods use the
    // pop-up without a null test.
    SetDialog(
        std::make_unique<
            OMReportDialogWithSortCombo<OVLocationReportDialog, OMLocationReportDialogController>>(
            this, commandID, document));
}

OMLocationReportDialogController::~OMLocationReportDialogController() = default;

void OMLocationReportDialogController::AddSortItem(const std::string& item)
{
    mSortBy->addItem(StdStringToQString(item));
}

void OMLocationReportDialogController::SelectSortItem(const std::string& item)
{
    // findText matches the whole title with case and gives -1 when there is none; of equal titles
    // the first is selected.
    const int index = mSortBy->findText(StdStringToQString(item));
    if (index >= 0)
        mSortBy->setCurrentIndex(index);
}

std::string OMLocationReportDialogController::GetSelectedSortItem() const
{
    // Qt uses index -1 for a combo box with no current item.
    if (mSortBy->currentIndex() < 0)
        return std::string();
    return QStringToStdString(mSortBy->currentText());
}
