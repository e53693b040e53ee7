/*
 * Builds the scene report's sheet and offers its sort pop-up to the dialog logic as text. The
 * constructor makes the pop-up row and then the OVSceneReportDialog wrapper, which receives this
 * controller. Items cross the boundary as std::string and are converted to and from QString here.
 */
#include "OMSceneReportDialogController.h"

#include "OMReportDialogWithSortCombo.h"
#include "OMStringConversion.h"
#include "OVOrvaneStrings.h"
#include "OVSceneReportDialog.h"
#include "OVStringResourceMgr.h"

#include <QComboBox>

#include <memory>

OMSceneReportDialogController::OMSceneReportDialogController(int commandID, OVSPDocument* document,
                                                             QWidget* parent)
    : OMReportDialogController(StdStringToQString(GetResourceString(kOrvaneSceneReportNameStr)),
                               parent)
{
    setObjectName(QStringLiteral("SceneReport"));
    // Set before SetDialog, because the sort methods use this pointer and the wrapper gets the
    // controller.
    mSortBy = AddPopUpRow(QStringLiteral("Sort by:"), QStringLiteral("sortBy"));
    SetDialog(std::make_unique<
              OMReportDialogWithSortCombo<OVSceneReportDialog, OMSceneReportDialogController>>(
        this, commandID, document));
}

OMSceneReportDialogController::~OMSceneReportDialogController() = default;

void OMSceneReportDialogController::AddSortItem(const std::string& item)
{
    mSortBy->addItem(StdStringToQString(item));
}

void OMSceneReportDialogController::SelectSortItem(const std::string& item)
{
    // findText gives -1 when no item matches.
    const int index = mSortBy->findText(StdStringToQString(item));
    if (index >= 0)
        mSortBy->setCurrentIndex(index);
}

std::string OMSceneReportDialogController::GetSelectedSortItem() const
{
    if (mSortBy->currentIndex() < 0)
        return std::string();
    return QStringToStdString(mSortBy->currentText());
}
