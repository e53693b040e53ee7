/*
 * Lets the writer pick a cast list sort order and drag the cast into a custom one, holding both as
 * pending state until OK. The constructor builds the widgets, loads the script's saved order and
 * fills the table; a radio click or a moved row then sets the dirty flag. When that flag is set,
 * accept writes the choice and the table to the script and posts the notifications. The script is
 * held by reference and must outlive the dialog.
 */
#include "OMScriptCastListDlgController.h"

#include "OMCastListTableViewController.h"
#include "OVCastListHelper.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

OMScriptCastListDlgController::OMScriptCastListDlgController(OVScript& script, QWidget* parent)
    : QDialog(parent), mScript(script), mDialog(std::make_unique<OVScriptCastListDlg>()),
      mTableController(std::make_unique<OMCastListTableViewController>())
{
    setObjectName(QStringLiteral("ScriptCastList"));
    setWindowTitle(QStringLiteral("Cast List"));
    setWindowModality(Qt::ApplicationModal);

    auto* sortLabel = new QLabel(QStringLiteral("Sort cast lists:"));
    sortLabel->setObjectName(QStringLiteral("sortLabel"));
    mSortOrderMatrix = new QButtonGroup(this);
    mSortOrderMatrix->setObjectName(QStringLiteral("sortOrderMatrix"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sortLabel);
    const char* titles[] = {"Alphabetical", "Order of appearance in each scene", "Custom order"};
    // The row number is both the button's id and the sort order handed to the script, so the
    // titles must stay in step with the OVCastList sort values.
    for (int order = 0; order < 3; ++order) {
        auto* radio = new QRadioButton(QString::fromUtf8(titles[order]));
        radio->setObjectName(QStringLiteral("sortOrderMatrixRow%1").arg(order));
        mSortOrderMatrix->addButton(radio, order);
        layout->addWidget(radio);
    }

    mCastListTable = new QTableView;
    mCastListTable->setObjectName(QStringLiteral("castListTable"));
    mTableController->SetTableView(mCastListTable);
    mCastListTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mCastListTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mCastListTable->setDragEnabled(true);
    mCastListTable->setAcceptDrops(true);
    mCastListTable->setDropIndicatorShown(true);
    // Moves within the table; the drag data says which rows, whatever the
    // drag came from, and the model refuses rows it does not have.
    mCastListTable->setDragDropMode(QAbstractItemView::DragDrop);
    mCastListTable->setDefaultDropAction(Qt::MoveAction);
    // Makes a drop insert between rows instead of overwriting the row under it.
    mCastListTable->setDragDropOverwriteMode(false);
    mCastListTable->verticalHeader()->hide();
    mCastListTable->horizontalHeader()->setStretchLastSection(true);
    // Qt ignores a width for a column the model does not have, so the model must be attached by
    // this point.
    mCastListTable->setColumnWidth(0, 28);
    layout->addWidget(mCastListTable);

    mCancelButton = new QPushButton(QStringLiteral("Cancel"));
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mOkButton = new QPushButton(QStringLiteral("OK"));
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mOkButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    layout->addLayout(buttons);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mOkButton, &QPushButton::clicked, this, &QDialog::accept);
    // idClicked comes from clicks and not from setChecked, so LoadSortPreference can check a
    // button without marking the dialog dirty.
    connect(mSortOrderMatrix, &QButtonGroup::idClicked, this,
            [this](int order) { SortChanged(order); });
    mTableController->SetReorderedListener([this] { SetDocumentDirty(true); });

    // The script's cast in the custom order; no navigator pane renames its
    // names here, so the table only reorders.
    LoadSortPreference();
    OVCastListHelper helper(&mScript);
    OVCastList castList = helper.GetScriptCastList();
    // Sorted this way whichever order is in force, so the custom arrangement is already in the
    // table if the writer switches to it.
    helper.SortByCustomOrder(castList);
    mTableController->SetData(castList);
    resize(340, 380);
}

OMScriptCastListDlgController::~OMScriptCastListDlgController()
{
    // Members are destroyed before the QDialog base deletes its child widgets, so the table
    // outlives mTableController and has to be detached from it first.
    mTableController->SetTableView(nullptr);
}

int OMScriptCastListDlgController::DoScriptCastListDlg(OVScript& script, QWidget* parent)
{
    OMScriptCastListDlgController dialog(script, parent);
    return dialog.exec();
}

void OMScriptCastListDlgController::LoadSortPreference()
{
    mSortOrder = mScript.GetCastListSortOrder();
    // A saved order without a button of that id leaves all three radios unchecked, while
    // mSortOrder keeps the value.
    if (QAbstractButton* button = mSortOrderMatrix->button(mSortOrder))
        button->setChecked(true);
    EnableCastListTable();
}

void OMScriptCastListDlgController::SortChanged(int order)
{
    mSortOrder = order;
    EnableCastListTable();
    // A click on the button already chosen gets here too, so OK then saves the same order again.
    SetDocumentDirty(true);
}

void OMScriptCastListDlgController::EnableCastListTable()
{
    // A disabled table cannot be dragged in but keeps its rows, and SaveSortPreference still reads
    // them.
    mCastListTable->setEnabled(mSortOrder == OVCastList::kSortCustom);
}

void OMScriptCastListDlgController::SaveSortPreference()
{
    mScript.SetCastListSortOrder(mSortOrder);
    // The table's order becomes the custom order only when it is chosen.
    mScript.SaveCastListOrder(mTableController->GetCastList());
    // Posted after both writes, so an observer that reads the script finds the new state.
    OVNotificationCenter::Instance()->Post(kCastListSortOrderChangedNotification,
                                           mScript.GetSender());
}

void OMScriptCastListDlgController::accept()
{
    // OK in an untouched dialog just closes it, with no write and no notification.
    if (mDocumentIsDirty) {
        SaveSortPreference();
        // A void pointer carries only an address, and the OVTextInterface part may lie at another
        // address than the OVSPText object, so the cast to the interface must come first.
        if (OVSPText* text = mScript.GetText())
            OVNotificationCenter::Instance()->Post(
                kTextChangedNotification,
                static_cast<const void*>(static_cast<OVTextInterface*>(text)));
    }
    QDialog::accept();
}
