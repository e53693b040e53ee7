/*
 * Runs the page layout sheet: three tabs filled from the document's text, with OK and Cancel.
 * Install registers the sheet with the page layout command, and Remove takes it out again. The
 * tabs hold the edits until Ok saves them one after another, marks the document dirty and has its
 * window redrawn; cancelling drops them, so there is nothing to undo.
 */
#include "OMPageLayoutWindowController.h"

#include "OMDocumentWindow.h"
#include "OMPageLayoutColorsController.h"
#include "OMPageLayoutMarginsController.h"
#include "OMPageLayoutOptionsController.h"
#include "OMStringConversion.h"
#include "OVMultiPageText.h"
#include "OVPageLayoutCommand.h"
#include "OVQuireDocument.h"
#include "OVTextDisplay.h"
#include "PageSetupText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The cast gives null for a document without a window or with one of another kind; the sheet then
// opens without a parent.
QWidget* PageLayoutWindowOf(OVQuireDocument& document)
{
    auto* window = dynamic_cast<OMWindow*>(document.GetWindow());
    return window ? window->GetNSWindow() : nullptr;
}

} // namespace

OMPageLayoutWindowController*
OMPageLayoutWindowController::DoPageLayoutSheet(OVQuireDocument& document)
{
    auto* sheet = new OMPageLayoutWindowController(document, PageLayoutWindowOf(document));
    // Qt deletes the sheet once it closes, so the pointer returned is good only while the sheet is
    // open.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    sheet->mMargins->SetTabOrder();
    return sheet;
}

void OMPageLayoutWindowController::Install()
{
    // The sheet's pointer can be dropped here, because the sheet deletes itself. The call returns
    // while the sheet is still open.
    OVPageLayoutCommand::SetSheetRunner(
        [](OVQuireDocument& document) { DoPageLayoutSheet(document); });
}

void OMPageLayoutWindowController::Remove()
{
    OVPageLayoutCommand::SetSheetRunner({});
}

OMPageLayoutWindowController::OMPageLayoutWindowController(OVQuireDocument& document,
                                                           QWidget* parent)
    : QDialog(parent), mDocument(&document), mTabView(new QTabWidget(this)),
      mMargins(new OMPageLayoutMarginsController(this)),
      mColors(new OMPageLayoutColorsController(this)),
      mOptions(new OMPageLayoutOptionsController(this)),
      mOkButton(new QPushButton(PageSetupText("kPageLayoutOK"), this)),
      mCancelButton(new QPushButton(PageSetupText("kPageLayoutCancel"), this))
{
    setObjectName(kObjectName);
    setWindowTitle(PageSetupText("kPageLayoutTitle"));
    mTabView->addTab(mMargins, PageSetupText("kPageLayoutMarginsTab"));
    mTabView->addTab(mColors, PageSetupText("kPageLayoutColorsTab"));
    mTabView->addTab(mOptions, PageSetupText("kPageLayoutOptionsTab"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabView);
    layout->addLayout(buttons);
    // Return presses OK.
    mOkButton->setDefault(true);

    OVMultiPageText* text = document.GetMultiPageText();
    // The tabs are filled before the signals below are connected.
    mMargins->SetQuireText(text);
    mColors->SetText(text);
    mOptions->SetupWithText(text);

    connect(mTabView, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 0 is the Margins tab, the first one added; its tab order is set again whenever it
        // comes to the front.
        if (index == 0)
            mMargins->SetTabOrder();
    });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    // reject is virtual, so Cancel runs the override below and not just QDialog's own.
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

OMPageLayoutWindowController::~OMPageLayoutWindowController() = default;

void OMPageLayoutWindowController::Ok()
{
    // The three tabs write to the document first, so that the redraw below shows the new layout
    // and colours.
    mMargins->Save();
    mColors->Save();
    mOptions->Save();
    mDocument->SetDirty(true);
    // Only the redraw depends on the window; without one of this kind the changes are still saved.
    if (auto* window = dynamic_cast<OMDocumentWindow*>(mDocument->GetWindow())) {
        if (OVTextDisplay* display = window->GetTextDisplay())
            display->Invalidate();
        window->SetViewsNeedDisplay();
    }
    // The colour dialogs are windows of their own and are closed before the sheet goes.
    mColors->CloseColorDialogs();
    accept();
}

// Escape and the window's close button come through here as well as Cancel, so no way of
// dismissing the sheet leaves a colour dialog open.
void OMPageLayoutWindowController::reject()
{
    mColors->CloseColorDialogs();
    QDialog::reject();
}
