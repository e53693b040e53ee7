/*
 * Runs the Highlight Characters sheet, which edits a copy of the script's highlights and writes it
 * back only on OK. The constructor wires the widgets to the table controller and loads the script.
 * User changes raise a dirty flag, which accept tests before it stores the list, announces the
 * change and redraws. Cancel just closes, and the copy goes with the sheet.
 */
#include "OMHighlightCharactersDlgController.h"

#include "OMCastHighlightingTableViewController.h"
#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OMHighlightCharactersDlg.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVHighlightCharactersDlg.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"

#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

OMHighlightCharactersDlgController::OMHighlightCharactersDlgController(
    std::unique_ptr<OVHighlightCharactersDlg> dialog, QWidget* parent)
    : QDialog(parent), mHighlightCharactersDlg(std::move(dialog)),
      mHighlightCharactersController(std::make_unique<OMCastHighlightingTableViewController>())
{
    setObjectName(QStringLiteral("HighlightCharacters"));
    setWindowTitle(QStringLiteral("Highlight Characters"));
    // However the sheet ends, it goes with its dialog object.
    setAttribute(Qt::WA_DeleteOnClose);
    // deleteLater waits for the event loop, so the object is still alive while accept finishes its
    // work after closing.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);

    mHighlightCharactersTable = new QTableView;
    mHighlightCharactersTable->setObjectName(QStringLiteral("highlightCharactersTable"));
    // The table gets its model before the widths are set, since a header ignores sizes for columns
    // it doesn't have yet.
    mHighlightCharactersController->SetTableView(mHighlightCharactersTable);
    mHighlightCharactersTable->setSelectionMode(QAbstractItemView::NoSelection);
    mHighlightCharactersTable->verticalHeader()->hide();
    mHighlightCharactersTable->horizontalHeader()->setStretchLastSection(true);
    mHighlightCharactersTable->setColumnWidth(0, 28);
    mHighlightCharactersTable->setColumnWidth(1, 56);
    mHighlightCharactersTable->setEditTriggers(QAbstractItemView::NoEditTriggers);

    mDisplayAllCheckBox = new QCheckBox(QStringLiteral("Display all"));
    mDisplayAllCheckBox->setObjectName(QStringLiteral("displayAllCheckBox"));
    mCancelButton = new QPushButton(QStringLiteral("Cancel"));
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mOkButton = new QPushButton(QStringLiteral("OK"));
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mOkButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mHighlightCharactersTable);
    layout->addWidget(mDisplayAllCheckBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    layout->addLayout(buttons);

    OMCastHighlightingTableViewController& table = *mHighlightCharactersController;
    // This listener only ever raises the flag: ticking a box and then unticking it still counts as
    // a change.
    table.SetDirtyListener([this] { SetDocumentDirty(true); });
    table.SetAllVisibleListener([this](bool all) {
        // Here the box follows the table, so its signals are held back and the update can't pass
        // for a choice by the user.
        const QSignalBlocker quiet(mDisplayAllCheckBox);
        mDisplayAllCheckBox->setChecked(all);
    });
    // The clicked signal comes from the user's own action and not from setChecked, so the table
    // and the box can't drive each other in a circle.
    connect(mDisplayAllCheckBox, &QCheckBox::clicked, this,
            [this](bool on) { mHighlightCharactersController->DisplayAll(on ? 1 : 0); });
    connect(mHighlightCharactersTable, &QTableView::clicked, this,
            [this](const QModelIndex& index) {
                // The menu opens at the mouse, in the sheet's window coordinates.
                const QPoint where = window()->mapFromGlobal(QCursor::pos());
                mHighlightCharactersController->Click(index.row(), index.column(), where);
            });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mOkButton, &QPushButton::clicked, this, &QDialog::accept);

    // Without a script the table stays empty, and accept then has nothing to store.
    if (OVScript* script = mHighlightCharactersDlg->GetScript())
        table.SetData(*script);
    resize(340, 380);
}

OMHighlightCharactersDlgController::~OMHighlightCharactersDlgController()
{
    // The controller is a member and is destroyed before the table, a child widget that goes with
    // the base class; detaching keeps the table from using a model that is gone.
    mHighlightCharactersController->SetTableView(nullptr);
}

void OMHighlightCharactersDlgController::accept()
{
    OVScript* script = mHighlightCharactersDlg->GetScript();
    // Both values are kept in locals because they are needed again after the sheet has closed.
    const bool dirty = mDocumentIsDirty && script;
    if (dirty) {
        // The highlights are stored before the notification goes out, so observers that read the
        // script at once see the new list.
        script->SetCharacterHighlights(mHighlightCharactersController->GetCharacterHighlight());
        // The sender is cast to OVTextInterface before it becomes a void pointer: with several
        // base classes the address can differ, and observers comparing senders need the same one.
        if (OVSPText* text = script->GetText())
            OVNotificationCenter::Instance()->Post(
                kTextChangedNotification,
                static_cast<const void*>(static_cast<OVTextInterface*>(text)));
    }
    // The sheet closes before the redraw; with no changes the work ends here.
    QDialog::accept();
    if (!dirty)
        return;
    // "Text Changed" marked the script's document changed; it redraws.
    OMNSDocument* document = OMHighlightCharactersDlg::FindScriptDocument(script);
    auto* spDocument = document ? dynamic_cast<OMSPDocument*>(document->GetOMDocument()) : nullptr;
    if (OVSPDocument* quire = spDocument ? spDocument->GetQuireDocument() : nullptr) {
        quire->Refresh();
    } else if (OMDocumentWindow* front = OMDisplayMgr::GetFrontDocumentWindow()) {
        // When no open document holds the script, the front window's document is redrawn instead.
        if (OVQuireDocument* quire = front->GetQuireDocument())
            quire->Refresh();
    }
}
