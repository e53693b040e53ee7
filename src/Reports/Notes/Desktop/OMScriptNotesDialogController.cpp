/*
 * Builds the script-note sheet's widgets in the constructor, then carries values between them and
 * the dialog logic that runs on the sheet. The note types and their ticks live in the table model,
 * while the field states and the sort live in the widgets themselves. Field names and sort texts
 * double as the visible titles, so reading a title back gives the key that the preferences store.
 */
#include "OMScriptNotesDialogController.h"

#include "OMScriptNotesDialogTableViewController.h"
#include "OMScriptNotesReportDialog.h"
#include "OMStringConversion.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"
#include "ScriptNoteReportFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

// Parallel to kScriptNoteReportFields: the same index picks a box's title there and its object
// name here, so both lists must change together.
const char* const kNoteFieldBoxNames[] = {
    "nameCheckBox",        "typeCheckBox",         "sceneCheckBox", "pageCheckBox",
    "dateCreatedCheckBox", "dateModifiedCheckBox", "textCheckBox"};

} // namespace

OMScriptNotesDialogController::OMScriptNotesDialogController(int commandID, OVSPDocument* document,
                                                             QWidget* parent)
    : OMReportDialogController(
          StdStringToQString(GetResourceString(kOrvaneScriptNoteReportNameStr)), parent)
{
    setObjectName(QStringLiteral("ScriptNoteReport"));
    QVBoxLayout* controls = GetControlsLayout();

    mElementsLabel = new QLabel(QStringLiteral("Include notes of these types:"));
    mElementsLabel->setObjectName(QStringLiteral("elementsLabel"));
    controls->addWidget(mElementsLabel);
    // The model belongs to this controller, because a Qt view does not take ownership of the model
    // it is given.
    mElementListController = new OMScriptNotesDialogTableViewController(this);
    mElementListTableView = new QTableView;
    mElementListTableView->setObjectName(QStringLiteral("elementListTableView"));
    mElementListTableView->setModel(mElementListController);
    mElementListTableView->verticalHeader()->hide();
    mElementListTableView->horizontalHeader()->setStretchLastSection(true);
    mElementListTableView->horizontalHeader()->setSectionResizeMode(0,
                                                                    QHeaderView::ResizeToContents);
    mElementListTableView->setSelectionMode(QAbstractItemView::NoSelection);
    mElementListTableView->setMinimumHeight(120);
    controls->addWidget(mElementListTableView);

    auto* fieldsLabel = new QLabel(QStringLiteral("Include these fields:"));
    fieldsLabel->setObjectName(QStringLiteral("fieldsLabel"));
    controls->addWidget(fieldsLabel);
    auto* fields = new QGridLayout;
    // Two boxes a row: index 5 lands in row 2, column 1, and the seventh box, index 6, stands
    // alone in row 3.
    for (std::size_t i = 0; i < mFieldCheckBoxes.size(); ++i) {
        auto* box = new QCheckBox(StdStringToQString(kScriptNoteReportFields[i]));
        box->setObjectName(QString::fromLatin1(kNoteFieldBoxNames[i]));
        box->setChecked(true);
        fields->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        mFieldCheckBoxes[i] = box;
    }
    controls->addLayout(fields);

    mSortScriptNotes = AddPopUpRow(QStringLiteral("Sort by:"), QStringLiteral("sortScriptNotes"));
    for (const char* sort : kScriptNoteReportSorts)
        mSortScriptNotes->addItem(StdStringToQString(sort));

    // Comes after the widgets are made, since the dialog's overrides reach straight into the table
    // model, the boxes and the sort pop-up.
    SetDialog(std::make_unique<OMScriptNotesReportDialog>(this, commandID, document));
}

OMScriptNotesDialogController::~OMScriptNotesDialogController()
{
    // Detaches the view while both objects still exist, so the order in which the base classes
    // destroy the children does not matter.
    mElementListTableView->setModel(nullptr);
}

void OMScriptNotesDialogController::SetElementList(const Items& items)
{
    mElementListController->SetData(items);
}

OMScriptNotesDialogController::Items OMScriptNotesDialogController::GetSelected() const
{
    return mElementListController->GetSelected();
}

void OMScriptNotesDialogController::SetFieldList(const Items& fields)
{
    // Matches by position and ignores the names in the list, so the caller must keep the field
    // order. Boxes beyond a short list keep their state.
    for (std::size_t i = 0; i < fields.size() && i < mFieldCheckBoxes.size(); ++i)
        mFieldCheckBoxes[i]->setChecked(fields[i].second);
}

OMScriptNotesDialogController::Items OMScriptNotesDialogController::GetFieldList() const
{
    Items fields;
    for (QCheckBox* box : mFieldCheckBoxes)
        fields.emplace_back(QStringToStdString(box->text()), box->isChecked());
    return fields;
}

void OMScriptNotesDialogController::SelectSort(const std::string& sort)
{
    // The search compares whole titles and respects case, so a sort text that differs only in case
    // counts as unknown.
    const int index = mSortScriptNotes->findText(StdStringToQString(sort));
    if (index >= 0)
        mSortScriptNotes->setCurrentIndex(index);
}

std::string OMScriptNotesDialogController::GetSelectedSort() const
{
    if (mSortScriptNotes->currentIndex() < 0)
        return std::string();
    return QStringToStdString(mSortScriptNotes->currentText());
}
