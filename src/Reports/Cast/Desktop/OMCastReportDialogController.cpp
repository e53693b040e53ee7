/*
 * Builds the cast report sheet and gives the dialog logic access to its controls. The constructor
 * creates four check boxes and the sort pop-up, then installs the dialog object, which works
 * through those controls. Sort choices travel as strings, converted to and from Qt's type at this
 * boundary.
 */
#include "OMCastReportDialogController.h"

#include "OMCastReportDialog.h"
#include "OMStringConversion.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <memory>

namespace {

QCheckBox* AddBox(QVBoxLayout* layout, const QString& text, const QString& name)
{
    // Made without a parent: the layout gives the box to the widget it manages, which then deletes
    // it.
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

} // namespace

OMCastReportDialogController::OMCastReportDialogController(int commandID, OVSPDocument* document,
                                                           QWidget* parent)
    : OMReportDialogController(StdStringToQString(GetResourceString(kOrvaneCastReportNameStr)),
                               parent)
{
    setObjectName(QStringLiteral("CastReport"));
    QVBoxLayout* controls = GetControlsLayout();
    mTotalDialogues =
        AddBox(controls, QStringLiteral("Number of speeches"), QStringLiteral("totalDialogues"));
    mNumberOfSpeakingScenes = AddBox(controls, QStringLiteral("Number of speaking scenes"),
                                     QStringLiteral("numberOfSpeakingScenes"));
    mNumberOfNonSpeakingScenes = AddBox(controls, QStringLiteral("Number of non-speaking scenes"),
                                        QStringLiteral("numberOfNonSpeakingScenes"));
    mTotalSceneAppearances = AddBox(controls, QStringLiteral("Total scene appearances"),
                                    QStringLiteral("totalSceneAppearances"));
    mSortBy = AddPopUpRow(QStringLiteral("Sort by:"), QStringLiteral("sortBy"));
    // Comes last because the dialog reaches the boxes and the pop-up through the members set
    // above; installed earlier, it could meet null pointers.
    SetDialog(std::make_unique<OMCastReportDialog>(this, commandID, document));
}

OMCastReportDialogController::~OMCastReportDialogController() = default;

void OMCastReportDialogController::AddSortItem(const std::string& item)
{
    mSortBy->addItem(StdStringToQString(item));
}

void OMCastReportDialogController::SelectSortItem(const std::string& item)
{
    // findText gives -1 when no entry matches, and the present choice then stays.
    const int index = mSortBy->findText(StdStringToQString(item));
    if (index >= 0)
        mSortBy->setCurrentIndex(index);
}

std::string OMCastReportDialogController::GetSelectedSortItem() const
{
    // An empty pop-up has index -1, reported as an empty string.
    if (mSortBy->currentIndex() < 0)
        return std::string();
    return QStringToStdString(mSortBy->currentText());
}
