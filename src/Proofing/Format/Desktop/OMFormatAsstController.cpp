/*
 * Steps through the formatting problems of the front script, one at a time. Becoming active makes
 * a new proofreader through Reload; Next copies the rule boxes into it, searches, and fills the
 * two fields, while Fix and Ignore deal with the current problem and then go on through Next.
 * Three flags, for a problem, a usable correction and a further step, decide which buttons work,
 * and ShowState carries them over to the buttons. The rule boxes outlast each proofreader, so they
 * are the place where the rules are kept.
 */
#include "OMFormatAsstController.h"

#include "OMNibRegistry.h"
#include "OMStringConversion.h"
#include "OVDisplayMgr.h"
#include "OVFormatAssistantOptionsDialog.h"
#include "OVOrvaneStrings.h"
#include "OVProofreader.h"
#include "OVSPDocument.h"
#include "OVString.h"
#include "OVStringUtilities.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name of the window's action that moves on to the next problem.
constexpr const char* kNextActionName = "next:";

QCheckBox* NewRuleBox(const char* name, const char* title)
{
    auto* box = new QCheckBox(QString::fromLatin1(title));
    box->setObjectName(QString::fromLatin1(name));
    // Set before the toggled signal is connected, so building the window does not count as a
    // change of rules.
    box->setChecked(true);
    return box;
}

QLineEdit* NewField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setMinimumWidth(360);
    return field;
}

QPushButton* NewButton(const char* name, const char* title)
{
    auto* button = new QPushButton(QString::fromLatin1(title));
    button->setObjectName(QString::fromLatin1(name));
    // QDialog makes its push buttons auto-default, and then Enter would press whichever has the
    // focus; without it Enter stays with Next.
    button->setAutoDefault(false);
    return button;
}

} // namespace

OMFormatAsstController::OMFormatAsstController(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FormatAssistantWindow"));
    setWindowTitle(QStringLiteral("Format Assistant"));
    mViolation = NewField("violation");
    mCorrection = NewField("correction");
    mNextButton = NewButton("nextButton", "Next");
    mNextButton->setDefault(true);
    mFixButton = NewButton("fixButton", "Fix");
    mIgnoreButton = NewButton("ignoreButton", "Ignore");
    mOptionsButton = NewButton("optionsButton", "Options...");
    mNoInitialSpace = NewRuleBox("noInitialSpace", "No blank at the start of a paragraph");
    mNoEmptyElement = NewRuleBox("noEmptyElement", "No empty paragraphs");
    mCharHaveDlg = NewRuleBox("charHaveDlg", "A character is followed by dialogue");
    mNoConsecDlg = NewRuleBox("noConsecDlg", "No character speaks twice in a row");
    mCharPrecedeDlg = NewRuleBox("charPrecedeDlg", "Dialogue follows a character or parenthetical");

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Problem:"), mViolation);
    fields->addRow(QStringLiteral("Correction:"), mCorrection);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mOptionsButton);
    buttons->addStretch();
    buttons->addWidget(mIgnoreButton);
    buttons->addWidget(mFixButton);
    buttons->addWidget(mNextButton);
    layout->addLayout(buttons);
    auto* rules = new QGroupBox(QStringLiteral("Rules"));
    auto* ruleLayout = new QVBoxLayout(rules);
    for (QCheckBox* box :
         {mNoInitialSpace, mNoEmptyElement, mCharHaveDlg, mNoConsecDlg, mCharPrecedeDlg}) {
        ruleLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this](bool on) { RuleChanged(on); });
    }
    layout->addWidget(rules);

    // Has its own way to Next beside the button, found by its object name, and so works whether or
    // not the button is enabled.
    mNextAction = new QAction(this);
    mNextAction->setObjectName(QString::fromLatin1(kNextActionName));
    addAction(mNextAction);
    connect(mNextAction, &QAction::triggered, this, [this] { Next(); });
    connect(mNextButton, &QPushButton::clicked, this, [this] { Next(); });
    connect(mFixButton, &QPushButton::clicked, this, [this] { Fix(); });
    connect(mIgnoreButton, &QPushButton::clicked, this, [this] { Ignore(); });
    connect(mOptionsButton, &QPushButton::clicked, this, [this] { ShowOptions(); });
    // The boxes are already on, so no signal comes and Next stays disabled until Reload or a rule
    // allows it.
    ActivateAllRules();
    ShowState();
}

// Defined here, where the proofreader's full type is known, as its unique_ptr needs.
OMFormatAsstController::~OMFormatAsstController() = default;

void OMFormatAsstController::RegisterNib()
{
    OMNibRegistry::Register(kNibName, [] { return std::make_unique<OMFormatAsstController>(); });
}

void OMFormatAsstController::UnregisterNib()
{
    OMNibRegistry::Remove(kNibName);
}

bool OMFormatAsstController::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        WindowDidBecomeKey();
    else if (event->type() == QEvent::WindowDeactivate)
        WindowDidResignKey();
    // QDialog still gets the activation events, for its own handling of them.
    return QDialog::event(event);
}

void OMFormatAsstController::WindowDidBecomeKey()
{
    // Showing the window asks for the next problem at once, before the
    // window system reports the activation: that activation is this one.
    if (mKey)
        return;
    mKey = true;
    Reload();
}

// The proofreader stays, but with mKey off the next activation replaces it, so a walk does not go
// on across a change of focus.
void OMFormatAsstController::WindowDidResignKey()
{
    mKey = false;
    mViolation->clear();
    mCorrection->clear();
    mHasError = false;
    mCanNext = false;
    ShowState();
}

void OMFormatAsstController::Reload()
{
    mViolation->clear();
    mCorrection->clear();
    // Dropped before looking for a document, so that none in front leaves no proofreader on an
    // older one.
    mProofreader.reset();
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVQuireDocument* front = manager ? manager->GetFrontDocument() : nullptr;
    if (front) {
        mProofreader = std::make_unique<OVProofreader>(false);
        mHasError = false;
        mCanFix = false;
        // Any front document gets a proofreader, but only a script enables Next.
        mCanNext = dynamic_cast<OVSPDocument*>(front) != nullptr;
    }
    ShowState();
}

void OMFormatAsstController::ActivateAllRules()
{
    // A box that was off sends its signal, so RuleChanged runs for it and enables Next; boxes
    // already on send nothing.
    for (QCheckBox* box :
         {mNoInitialSpace, mNoEmptyElement, mCharHaveDlg, mNoConsecDlg, mCharPrecedeDlg})
        box->setChecked(true);
}

void OMFormatAsstController::UpdateRules()
{
    // Nothing is lost without a proofreader: Next calls this again before each search.
    if (!mProofreader)
        return;
    mProofreader->SetNoInitialSpace(mNoInitialSpace->isChecked());
    mProofreader->SetNoEmptyElement(mNoEmptyElement->isChecked());
    mProofreader->SetCharHaveDlg(mCharHaveDlg->isChecked());
    mProofreader->SetNoConsecDlg(mNoConsecDlg->isChecked());
    mProofreader->SetCharPrecedeDlg(mCharPrecedeDlg->isChecked());
}

void OMFormatAsstController::RuleChanged(bool on)
{
    UpdateRules();
    // A rule switched on may find problems that a finished walk passed over, so Next works again.
    // Switching one off leaves Next as it was.
    if (on)
        mCanNext = true;
    ShowState();
}

void OMFormatAsstController::Next()
{
    // Runs the activation now if it has not been reported yet; its event then finds mKey set and
    // does not wipe the result shown below.
    if (!mKey)
        WindowDidBecomeKey();
    // The window may have come up while no script was in front (the print
    // dialogs just closing): it takes the one in front now.
    if (!mProofreader)
        Reload();
    if (!mProofreader)
        return;
    // Reload does not pass the rules on, so a new proofreader has to get them before its first
    // search.
    UpdateRules();
    const QRect frame = frameGeometry();
    const std::string problem = mProofreader->FindNextProblem(
        false, OVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height()));
    // Read after the search, as it belongs to the problem just found.
    const std::string correction = mProofreader->GetCorrection();
    mViolation->setText(StdStringToQString(problem));
    mCorrection->setText(StdStringToQString(correction));
    // The search also reports its outcome as text: two of the texts say that there is no problem.
    // They are shown in the field but not counted, so Fix, Ignore and Next all go off, and Next
    // comes back with a rule switched on or a new activation.
    mHasError = !problem.empty() &&
                !EqualsNoCase(problem, OVString(kOrvaneFAWalkCameBackStr).mString) &&
                !EqualsNoCase(problem, OVString(kOrvaneFANoProblemHereStr).mString);
    // A walk that found nothing leaves nothing to fix, whatever correction
    // text the proofreader still holds.
    mCanFix = mHasError && !correction.empty() &&
              !EqualsNoCase(correction, OVString(kOrvaneFANoCorrectionStr).mString);
    mCanNext = mHasError;
    ShowState();
}

void OMFormatAsstController::Fix()
{
    if (!mProofreader)
        return;
    mProofreader->Fix();
    // Moves on at once, which replaces both fields and all three flags; the problem just fixed is
    // not shown again from old values.
    Next();
}

void OMFormatAsstController::Ignore()
{
    if (!mProofreader)
        return;
    // Has to come before the search, so that the proofreader knows of it when it looks for the
    // next problem.
    mProofreader->Ignore();
    Next();
}

void OMFormatAsstController::ShowOptions()
{
    OVFormatAssistantOptionsDialog::ShowFormatAssistantOptions();
}

// The one place that enables or disables the buttons; a method that changes a flag has to call it
// afterwards, or the window shows the old state.
void OMFormatAsstController::ShowState()
{
    mFixButton->setEnabled(mCanFix);
    mIgnoreButton->setEnabled(mHasError);
    mNextButton->setEnabled(mCanNext);
}
