/*
 * Runs the sheet's window: it fills the controls from the sheet's logic, routes field buttons,
 * undo and tab changes to that logic, and writes everything back on OK. The texts live in the
 * logic's copies, while the options live just in the controls until Ok collects them. The selected
 * tab must be kept in step with the logic, since insertion and undo act on the text of the tab it
 * has selected.
 */
#include "OMHeaderSheetDialogController.h"

#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMOnlyIntegerValueFormatter.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMStringConversion.h"
#include "OVCommandUIObject.h"
#include "OVQuireText.h"
#include "PageSetupText.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <set>
#include <utility>

namespace {

// These indices must match the order in which the constructor adds the tabs.
constexpr int kHeaderSheetHeaderTab = 0;
constexpr int kHeaderSheetFooterTab = 1;

} // namespace

// Members are initialised in the order the class declares them. mDialog comes first, so the panes
// can already ask it for their copies; the parameter is empty by then and must not be used.
OMHeaderSheetDialogController::OMHeaderSheetDialogController(std::unique_ptr<OMHeaderSheet> dialog,
                                                             QWidget* parent)
    : QDialog(parent), mDialog(std::move(dialog)), mMultiPanelView(new QTabWidget(this)),
      mHeaderController(
          new OMHeaderFooterViewController(mDialog->GetHeaderCopy(), *this, mMultiPanelView)),
      mFooterController(
          new OMHeaderFooterViewController(mDialog->GetFooterCopy(), *this, mMultiPanelView)),
      mShowHeader(new QCheckBox(PageSetupText("kHeaderFooterShowHeader"), this)),
      mShowHeaderFirstPage(new QCheckBox(PageSetupText("kHeaderFooterHeaderFirstPage"), this)),
      mShowFooter(new QCheckBox(PageSetupText("kHeaderFooterShowFooter"), this)),
      mShowFooterFirstPage(new QCheckBox(PageSetupText("kHeaderFooterFooterFirstPage"), this)),
      mStartPageLabel(new QLabel(PageSetupText("kHeaderFooterStartPage"), this)),
      mStartPage(new QLineEdit(this)),
      mOkButton(new QPushButton(PageSetupText("kHeaderFooterOK"), this)),
      mCancelButton(new QPushButton(PageSetupText("kHeaderFooterCancel"), this))
{
    setObjectName(kObjectName);
    setWindowTitle(PageSetupText("kHeaderFooterTitle"));
    resize(640, 360);
    mShowHeader->setObjectName(QStringLiteral("showHeader"));
    mShowHeaderFirstPage->setObjectName(QStringLiteral("showHeaderFirstPage"));
    mShowFooter->setObjectName(QStringLiteral("showFooter"));
    mShowFooterFirstPage->setObjectName(QStringLiteral("showFooterFirstPage"));
    mStartPage->setObjectName(QStringLiteral("startPage"));

    auto* options = new QWidget(mMultiPanelView);
    auto* optionsLayout = new QFormLayout(options);
    optionsLayout->addRow(mShowHeader);
    optionsLayout->addRow(mShowHeaderFirstPage);
    optionsLayout->addRow(mShowFooter);
    optionsLayout->addRow(mShowFooterFirstPage);
    optionsLayout->addRow(mStartPageLabel, mStartPage);
    // The header goes in first and the footer second, as the tab constants expect; TabSelected
    // treats any other index as Options.
    mMultiPanelView->addTab(mHeaderController, PageSetupText("kHeaderFooterHeaderTab"));
    mMultiPanelView->addTab(mFooterController, PageSetupText("kHeaderFooterFooterTab"));
    mMultiPanelView->addTab(options, PageSetupText("kHeaderFooterOptionsTab"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mMultiPanelView, 1);
    layout->addLayout(buttons);
    // With auto-default off here and on the field buttons, Return in the start-page field does not
    // press a button and close the sheet.
    mOkButton->setAutoDefault(false);
    mCancelButton->setAutoDefault(false);

    // The options as the manager has them.
    const OVHeaderDialog::Options current = mDialog->ReadOptions();
    mShowHeader->setChecked(current.mDrawHeader);
    mShowHeaderFirstPage->setChecked(current.mHeaderOnFirstPage);
    // A first-page box can be changed just while its header or footer is drawn. Disabling it keeps
    // its check mark, so Ok still writes the choice back.
    mShowHeaderFirstPage->setEnabled(current.mDrawHeader);
    mShowFooter->setChecked(current.mDrawFooter);
    mShowFooterFirstPage->setChecked(current.mFooterOnFirstPage);
    mShowFooterFirstPage->setEnabled(current.mDrawFooter);
    mStartPage->setText(QString::number(current.mFirstPage));
    mStartPage->setValidator(new OMOnlyIntegerValueFormatter(mStartPage));
    // The connections follow the initial values, so the enabled states above are set by hand and
    // later toggles keep them right.
    connect(mShowHeader, &QCheckBox::toggled, mShowHeaderFirstPage, &QWidget::setEnabled);
    connect(mShowFooter, &QCheckBox::toggled, mShowFooterFirstPage, &QWidget::setEnabled);

    const bool titlePage = mDialog->IsTitlePageMode();
    mHeaderController->SetUpDisplay(titlePage);
    mFooterController->SetUpDisplay(titlePage);
    if (titlePage) {
        // The hidden field keeps the number read above, so OK writes the same start page back: an
        // offset of 4 shows as 5 and is stored as 4 again.
        mStartPage->hide();
        mStartPageLabel->hide();
    }

    auto* undo = new QAction(this);
    undo->setShortcut(QKeySequence::Undo);
    // The window context lets the shortcut work whichever control of the sheet has the keyboard.
    undo->setShortcutContext(Qt::WindowShortcut);
    connect(undo, &QAction::triggered, this, [this] { Undo(); });
    addAction(undo);
    auto* redo = new QAction(this);
    redo->setShortcut(QKeySequence::Redo);
    redo->setShortcutContext(Qt::WindowShortcut);
    connect(redo, &QAction::triggered, this, [this] { Redo(); });
    addAction(redo);

    // Connected after the tabs are in place: adding the first tab already changes the current
    // index, and TabSelected would otherwise run during construction.
    connect(mMultiPanelView, &QTabWidget::currentChanged, this,
            [this](int index) { TabSelected(index); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    // Cancel writes nothing back; the edited copies are simply dropped with the sheet.
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Left to Qt, the tab widget would be deleted by the base class destructor, after mDialog had
// already been destroyed. Deleting it here takes both panes and the options page with it while the
// logic still exists.
OMHeaderSheetDialogController::~OMHeaderSheetDialogController()
{
    // The views go before the copies they show.
    delete mMultiPanelView;
    mMultiPanelView = nullptr;
}

void OMHeaderSheetDialogController::FocusHeader()
{
    if (OMQuireTextView* view = mHeaderController->GetTextController()->GetQuireTextView())
        view->setFocus();
}

void OMHeaderSheetDialogController::InsertField(int kind)
{
    mDialog->InsertField(kind);
}

void OMHeaderSheetDialogController::Undo()
{
    // The sheet is an undo manager as well as a command handler; the cast picks the handler's
    // Undo, which works on the selected tab's copy.
    static_cast<OVUndoCmdHandler&>(*mDialog).Undo();
}

void OMHeaderSheetDialogController::Redo()
{
    static_cast<OVUndoCmdHandler&>(*mDialog).Redo();
}

void OMHeaderSheetDialogController::TabSelected(int index)
{
    if (index == kHeaderSheetHeaderTab || index == kHeaderSheetFooterTab) {
        // The logic switches first, so that the view taking the focus belongs to the text that
        // insertion and undo now act on. Selecting a text tab also empties the undo history.
        mDialog->SelectTab(index == kHeaderSheetHeaderTab ? OVHeaderDialog::Tab::kHeader
                                                          : OVHeaderDialog::Tab::kFooter);
        OMHeaderFooterViewController* controller =
            index == kHeaderSheetHeaderTab ? mHeaderController : mFooterController;
        if (OMQuireTextView* view = controller->GetTextController()->GetQuireTextView()) {
            view->SetNeedsDisplay();
            view->setFocus();
        }
        return;
    }
    mDialog->SelectTab(OVHeaderDialog::Tab::kOptions);
    mStartPage->setFocus();
}

void OMHeaderSheetDialogController::Ok()
{
    // The texts go first and the options after them, the order ApplyOptions is meant for.
    mDialog->ApplyTexts();
    OVHeaderDialog::Options options;
    options.mDrawHeader = mShowHeader->isChecked();
    options.mHeaderOnFirstPage = mShowHeaderFirstPage->isChecked();
    options.mDrawFooter = mShowFooter->isChecked();
    options.mFooterOnFirstPage = mShowFooterFirstPage->isChecked();
    // An empty field reads as 0, which ApplyOptions stores as the offset -1.
    options.mFirstPage = OVHeaderDialog::StartPageValue(mStartPage->text().toStdString());
    mDialog->ApplyOptions(options);
    // Asks the parent for its own focus widget, which it remembers even while this sheet has the
    // keyboard. If that is a text view, it is redrawn to show the new header and footer.
    if (QWidget* window = parentWidget())
        if (auto* view = dynamic_cast<OMQuireTextView*>(window->focusWidget()))
            view->SetNeedsDisplay();
    accept();
}

bool OMHeaderSheetDialogController::RespondsToAction(const std::string& action) const
{
    // Names are matched exactly, with the colon. A file command added to the program must be
    // listed here too if it is to stop at the sheet.
    static const std::set<std::string> kStoppedActions{
        "saveDocument:",   "saveDocumentAs:", "backup:",        "revertDocumentToSaved:",
        "saveDocumentTo:", "saveAsPDF:",      "printDocument:", "printPreviewDialogue:"};
    return kStoppedActions.count(action) != 0;
}

// Does nothing for every action, so a command claimed by RespondsToAction has no effect here.
bool OMHeaderSheetDialogController::PerformAction(const std::string& /*action*/, QAction* /*item*/)
{
    return false;
}

// Disables the command without looking at which one it is, and returns true in each case.
bool OMHeaderSheetDialogController::UpdateCommand(OVCommandUIObject& command)
{
    command.SetEnabled(false);
    return true;
}
