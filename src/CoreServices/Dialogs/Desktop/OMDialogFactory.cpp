/*
 * Makes the common dialogs and runs the message boxes as Qt windows. The Create methods hand a new
 * dialog to the caller, while RunInputDialog runs its own to the end and answers text and status.
 * RunMessageBox and RunMessageBoxSafeByDefault share RunButtonSet; RunMessageBoxEx builds its box
 * from free button titles. Both builders note each button with its answer code, run the box
 * through RunAlert and let AnswerOf turn the pressed button into a code.
 */
#include "OMDialogFactory.h"

#include "OMAskBeforeAutosaveDialog.h"
#include "OMChooseFolderDialog.h"
#include "OMDeprecatedFileWarningDialog.h"
#include "OMInputDialog.h"
#include "OMProgressDialog.h"
#include "OMProgressUpdater.h"
#include "OMStringConversion.h"
#include "OVStringUtilities.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// The title of every message box: the window system would otherwise show
// the executable's name.
constexpr const char* kAlertTitle = "Orvane";

// Made on first use and shared by all factories, since RunAlert looks it up for each box. Empty
// means that boxes run for real.
OMDialogFactory::MessageBoxPresenter& Presenter()
{
    static OMDialogFactory::MessageBoxPresenter presenter;
    return presenter;
}

// A message box that shows its texts as they stand: a message holding "<"
// must not be taken for markup.
void SetUpTexts(QMessageBox& box, const std::string& message, const std::string& informative)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(StdStringToQString(message));
    if (informative.empty())
        return;
    box.setInformativeText(StdStringToQString(informative));
    // The box's own text format covers the main text only, so the second label needs its own. Qt
    // creates that label when the informative text is set, which is why the search comes after it.
    // The name is internal to Qt, hence the null check.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
}

// The answer of the button pressed; kOtherAnswer (or kExOtherAnswer) for no
// button of the list.
int AnswerOf(const QAbstractButton* pressed,
             const std::vector<std::pair<QAbstractButton*, int>>& answers, int otherAnswer)
{
    for (const auto& [button, answer] : answers) {
        // A null button, from a box that ended without a press, matches nothing and falls through
        // to the other answer.
        if (pressed && button == pressed)
            return answer;
    }
    return otherAnswer;
}

} // namespace

OMDialogFactory::OMDialogFactory() = default;

OMDialogFactory::~OMDialogFactory() = default;

std::unique_ptr<OVAskBeforeAutosaveDlgImp>
OMDialogFactory::CreateAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                               const std::string& saveButtonTitle)
{
    // The title goes ahead of the message here, the reverse of this method's parameters. All are
    // strings, so the compiler would not notice a mix-up.
    return std::make_unique<OMAskBeforeAutosaveDialog>(title, message, saveButtonTitle);
}

std::unique_ptr<OVDeprecatedFileWarningDlgImp>
OMDialogFactory::CreateDeprecatedFileWarningDialog(const std::string& message,
                                                   const std::string& title)
{
    return std::make_unique<OMDeprecatedFileWarningDialog>(message, title);
}

std::unique_ptr<OVProgressDialog> OMDialogFactory::CreateProgressDialog(const std::string&, bool,
                                                                        bool)
{
    return std::make_unique<OMProgressDialog>(false);
}

std::unique_ptr<OVProgressUpdaterImp> OMDialogFactory::CreateProgressUpdater()
{
    return std::make_unique<OMProgressUpdater>();
}

std::unique_ptr<OVProgressDialog>
OMDialogFactory::CreateStartedProgressDialog(const std::string& caption, const std::string&)
{
    auto dialog = std::make_unique<OMProgressDialog>(true);
    // The dialog is already started when the caller gets it; the second text is not used.
    dialog->Start(caption, {0, 0});
    return dialog;
}

std::unique_ptr<OVChooseDirectoryDialogImp>
OMDialogFactory::CreateChooseDirectoryDialog(const OVDirectorySpec& initial,
                                             const std::string& prompt)
{
    return std::make_unique<OMChooseFolderDialog>(initial, prompt);
}

OVInputDialogResult OMDialogFactory::RunInputDialog(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::string& initialText,
                                                    const std::string& okTitle,
                                                    const Filter& filter, bool /*flag*/)
{
    OVInputDialogResult result;
    OMInputDialog dialog(filter);
    dialog.SetTitle(title);
    dialog.SetStringValue(initialText);
    // A button without a title could not be pressed knowingly.
    if (!okTitle.empty())
        dialog.SetDefaultButtonTitle(okTitle);
    dialog.SetPrompt(StripAmpersands(prompt));
    const bool confirmed = dialog.Run();
    // The text is read whatever the user answered, so a cancelled dialog gives its text back too.
    // Callers must look at mStatus before they use mText.
    result.mText = dialog.GetStringValue();
    dialog.close();
    result.mStatus = confirmed ? OVInputDialogResult::kConfirmed : OVInputDialogResult::kCancelled;
    return result;
}

int OMDialogFactory::RunMessageBox(const std::string& message, const std::string& informative,
                                   int buttonSet, OVDialogType type, OVWindow* /*parent*/,
                                   const std::string& firstTitle, const std::string& secondTitle)
{
    return RunButtonSet(message, informative, buttonSet, type, firstTitle, secondTitle, false);
}

int OMDialogFactory::RunMessageBoxSafeByDefault(const std::string& message,
                                                const std::string& informative, int buttonSet,
                                                OVDialogType type, OVWindow* /*parent*/,
                                                const std::string& firstTitle,
                                                const std::string& secondTitle)
{
    return RunButtonSet(message, informative, buttonSet, type, firstTitle, secondTitle, true);
}

// Builds a box of one to three buttons: a first, a fixed "No" for kYesNoCancelButtons, and a last.
// For example, kYesNoCancelButtons with a second title of "Stop" and no first title shows Yes, No
// and Stop, and Stop answers kCancelAnswer.
int OMDialogFactory::RunButtonSet(const std::string& message, const std::string& informative,
                                  int buttonSet, OVDialogType type, const std::string& firstTitle,
                                  const std::string& secondTitle, bool lastIsDefault)
{
    QMessageBox box;
    SetUpTexts(box, message, informative);
    box.setIcon(type.IsSameAs(kStopDialogType) ? QMessageBox::Critical : QMessageBox::Warning);

    const bool yesNo = buttonSet == kYesNoButtons || buttonSet == kYesNoCancelButtons;
    std::vector<std::pair<QAbstractButton*, int>> answers;

    // A given title wins over the standard word, but the answer code depends on the button set
    // alone: a first button titled "Replace" in a yes/no set still answers kYesAnswer.
    const std::string firstText = !firstTitle.empty() ? firstTitle : yesNo ? "Yes" : "OK";
    QPushButton* first = box.addButton(StdStringToQString(firstText),
                                       yesNo ? QMessageBox::YesRole : QMessageBox::AcceptRole);
    answers.emplace_back(first, yesNo ? kYesAnswer : kOKAnswer);

    if (buttonSet == kYesNoCancelButtons)
        answers.emplace_back(box.addButton(QStringLiteral("No"), QMessageBox::NoRole), kNoAnswer);

    const bool keepOrDiscard = buttonSet == kKeepOrDiscardButtons;
    std::string lastText = secondTitle;
    // A set not named here keeps an empty text and so gets no last button, unless the caller gave
    // a second title.
    if (lastText.empty()) {
        if (buttonSet == kOKCancelButtons || buttonSet == kYesNoCancelButtons || keepOrDiscard)
            lastText = "Cancel";
        else if (buttonSet == kYesNoButtons)
            lastText = "No";
    }
    // With a single button, first and last are the same, so the default and escape choices below
    // still have a button to point to.
    QPushButton* last = first;
    if (!lastText.empty()) {
        const bool no = buttonSet == kYesNoButtons;
        QMessageBox::ButtonRole role = QMessageBox::RejectRole;
        if (no)
            role = QMessageBox::NoRole;
        else if (keepOrDiscard)
            role = QMessageBox::DestructiveRole;
        last = box.addButton(StdStringToQString(lastText), role);
        // In kYesNoButtons the last button is the "No" and answers kNoAnswer; in the other sets it
        // answers kCancelAnswer, the discarding button included.
        answers.emplace_back(last, no ? kNoAnswer : kCancelAnswer);
    }

    box.setDefaultButton(lastIsDefault ? last : first);
    // The button that discards is pressed on purpose only: Escape and the
    // window's close button keep.
    box.setEscapeButton(keepOrDiscard ? first : last);
    return AnswerOf(RunAlert(box), answers, kOtherAnswer);
}

// Shows up to three buttons with free titles. The answer follows a button's place among the
// parameters, not its wording: "Cancel" given as the alternate title still answers
// kExAlternateButtonAnswer. The title parameter is not used, as RunAlert gives every box the same
// one.
int OMDialogFactory::RunMessageBoxEx(const std::string& /*title*/, const std::string& message,
                                     const std::string& informative,
                                     const std::string& defaultTitle,
                                     const std::string& alternateTitle,
                                     const std::string& otherTitle)
{
    QMessageBox box;
    SetUpTexts(box, message, StripAmpersands(informative));
    box.setIcon(QMessageBox::Warning);

    std::vector<std::pair<QAbstractButton*, int>> answers;
    QAbstractButton* cancel = nullptr;
    const auto add = [&](const std::string& title, QMessageBox::ButtonRole role, int answer) {
        const QString text = StdStringToQString(StripAmpersands(title));
        // The match is exact, letter case included, and made after StripAmpersands. It changes the
        // button's role and makes the first such button the one for Escape.
        const bool isCancel = text == QStringLiteral("Cancel");
        QPushButton* button = box.addButton(text, isCancel ? QMessageBox::RejectRole : role);
        if (isCancel && !cancel)
            cancel = button;
        answers.emplace_back(button, answer);
        return button;
    };

    // The default button is added even without a title, so answers is never empty.
    const std::string shownDefault = defaultTitle.empty() ? std::string("OK") : defaultTitle;
    box.setDefaultButton(add(shownDefault, QMessageBox::AcceptRole, kExDefaultButtonAnswer));
    if (!alternateTitle.empty())
        add(alternateTitle, QMessageBox::ActionRole, kExAlternateButtonAnswer);
    if (!otherTitle.empty())
        add(otherTitle, QMessageBox::ActionRole, kExOtherButtonAnswer);
    // Escape must never pick a button such as "Don't Save" by itself: it
    // presses a Cancel button, or a lone button, or nothing.
    if (!cancel && answers.size() == 1)
        cancel = answers.front().first;
    // With "Save" and "Don't Save" alone, cancel is still null and no escape button is set. Qt
    // does not choose one by itself either, because the two have the accept and action roles.
    if (cancel)
        box.setEscapeButton(cancel);
    return AnswerOf(RunAlert(box), answers, kExOtherAnswer);
}

// An empty presenter brings the real run back.
void OMDialogFactory::SetMessageBoxPresenterForTests(MessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}

// Runs the box and answers the pressed button, or null for none. The button belongs to the box, so
// the pointer may be used only while the caller's box lives.
QAbstractButton* OMDialogFactory::RunAlert(QMessageBox& box)
{
    // Restored rather than cleared, so that a box opened from inside another
    // box's event loop does not hide the outer one when it ends.
    struct StCurrentAlert
    {
        // The previous box is taken from the parameter before the body overwrites it. If box B
        // opens over box A, mPrevious is A and mCurrent becomes B; when B ends, A is current
        // again.
        StCurrentAlert(QMessageBox*& current, QMessageBox* box)
            : mCurrent(current), mPrevious(current)
        {
            mCurrent = box;
        }
        // Runs on both ways out of RunAlert, with a presenter or without.
        ~StCurrentAlert() { mCurrent = mPrevious; }
        QMessageBox*& mCurrent;
        QMessageBox* mPrevious;
    } current(mCurrentAlert, &box);

    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString::fromLatin1(kAlertTitle));
    // Comes after the modality and title are set, so a presenter gets the box as the user would
    // see it.
    if (Presenter())
        return Presenter()(box);
    box.exec();
    // Qt gives null here when Escape ended the box and no escape button was set.
    return box.clickedButton();
}
