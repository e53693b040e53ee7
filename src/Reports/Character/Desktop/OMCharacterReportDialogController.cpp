/*
 * Builds the sheet on which one character and three options are chosen, and keeps the OK button in
 * step with the table. The constructor makes the widgets, ties the table to
 * mCharacterListController and then creates the dialog, which works through this class. Names come
 * in by SetCharacterList, and changes of the list or the selection end in UpdateOkButton.
 */
#include "OMCharacterReportDialogController.h"

#include "OMCharacterReportDialog.h"
#include "OMStringConversion.h"
#include "OMStringVectorTableViewController.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The box is made without a parent; the layout hands it to the widget it manages, which then owns
// it. The returned pointer is for use, not for deleting.
QCheckBox* AddCharacterBox(QVBoxLayout* layout, const QString& text, const QString& name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

} // namespace

OMCharacterReportDialogController::OMCharacterReportDialogController(int commandID,
                                                                     OVSPDocument* document,
                                                                     QWidget* parent)
    : OMReportDialogController(StdStringToQString(GetResourceString(kOrvaneCharacterReportNameStr)),
                               parent),
      mCharacterListController(std::make_unique<OMStringVectorTableViewController>())
{
    setObjectName(QStringLiteral("CharacterReport"));
    QVBoxLayout* controls = GetControlsLayout();
    mCharacterListTableView = new QTableView;
    mCharacterListTableView->setObjectName(QStringLiteral("characterListTableView"));
    // Whole rows and single selection together mean that at most one name is chosen.
    mCharacterListTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    mCharacterListTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    mCharacterListTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mCharacterListTableView->horizontalHeader()->hide();
    mCharacterListTableView->horizontalHeader()->setStretchLastSection(true);
    mCharacterListTableView->verticalHeader()->hide();
    mCharacterListTableView->setShowGrid(false);
    controls->addWidget(mCharacterListTableView);
    mCharacterListController->SetTableView(mCharacterListTableView);
    // Connected after SetTableView because a Qt view gets its selection model along with its
    // model; before that there is none to listen to.
    connect(mCharacterListTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateOkButton(); });

    mIncludeHeadings = AddCharacterBox(controls, QStringLiteral("Include scene headings"),
                                       QStringLiteral("includeHeadings"));
    mIncludeDialogue = AddCharacterBox(controls, QStringLiteral("Include dialogue"),
                                       QStringLiteral("includeDialogue"));
    mIncludeArcBeats = AddCharacterBox(controls, QStringLiteral("Include arc beats"),
                                       QStringLiteral("includeArcBeats"));
    // The dialog reaches the table and the boxes through this controller, so it is made after
    // their pointers are set.
    SetDialog(std::make_unique<OMCharacterReportDialog>(this, commandID, document));
    UpdateOkButton();
}

// Members are destroyed after this body but before the base class deletes the child widgets, so
// the table would otherwise outlive mCharacterListController.
OMCharacterReportDialogController::~OMCharacterReportDialogController()
{
    // The table lets go of its model before either goes.
    mCharacterListController->SetTableView(nullptr);
}

// OK is worked out again by hand, since a model reset in Qt clears the selection without sending
// selectionChanged.
void OMCharacterReportDialogController::SetCharacterList(const std::vector<std::string>& names)
{
    mCharacterListController->SetData(names);
    UpdateOkButton();
}

void OMCharacterReportDialogController::SelectCharacter(const std::string& name)
{
    const int row = mCharacterListController->FindRowWithString(StdStringToQString(name));
    if (row >= 0)
        mCharacterListTableView->selectRow(row);
    // A Qt item view paints on its viewport, so the repaint is asked of that and not of the table
    // itself.
    mCharacterListTableView->viewport()->update();
    UpdateOkButton();
}

std::string OMCharacterReportDialogController::GetSelectedCharacter() const
{
    return QStringToStdString(mCharacterListController->SelectedItem());
}

// Row 0 is a valid choice, so the test is for a negative row, which stands for no selection.
void OMCharacterReportDialogController::UpdateOkButton()
{
    GetOkButton()->setEnabled(mCharacterListController->SelectedRow() >= 0);
}
