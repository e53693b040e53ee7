/*
 * Asks the user for one line of text and checks it before letting OK through. The filter picks one
 * of two fields, and setting, selecting and reading the text all go through that field. A caller
 * sets the texts, calls Run and can read the value afterwards. OK ends the run only once the
 * filter accepts; Cancel ends it without asking.
 */
#include "OMInputDialog.h"

#include "Filter.h"
#include "OMFilteredTextField.h"
#include "OMStringConversion.h"
#include "RunDialogModally.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

OMInputDialog::Runner& TestRunner()
{
    static OMInputDialog::Runner runner;
    return runner;
}

} // namespace

OMInputDialog::OMInputDialog(const Filter& filter)
    : mFilter(filter), mPromptField(new QLabel), mTextField(new QLineEdit),
      mNumberField(new OMFilteredTextField)
{
    mPromptField->setTextFormat(Qt::PlainText);
    mPromptField->setWordWrap(true);
    // Both fields sit in the same place; the filter decides which one shows.
    mNumberField->SetCharacterSet(OMFilteredTextField::DecimalDigits());
    mTextField->setVisible(!mFilter.IsNumberFilter());
    mNumberField->setVisible(mFilter.IsNumberFilter());

    auto* buttons = new QDialogButtonBox;
    mDefaultButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Enter clicks the default button, so it passes through the filter just as a click does.
    mDefaultButton->setDefault(true);
    // OK goes through the filter; accepted() would end the run at once.
    connect(mDefaultButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPromptField);
    layout->addWidget(mTextField);
    layout->addWidget(mNumberField);
    layout->addWidget(buttons);
    GetShownField()->setFocus();
}

OMInputDialog::~OMInputDialog() = default;

void OMInputDialog::SetTitle(const std::string& title)
{
    setWindowTitle(StdStringToQString(title));
}

void OMInputDialog::SetPrompt(const std::string& prompt)
{
    mPromptField->setText(StdStringToQString(prompt));
}

void OMInputDialog::SetStringValue(const std::string& text)
{
    // setText does not emit textEdited, so "12a" set here stays in the number field until the
    // user's next edit.
    GetShownField()->setText(StdStringToQString(text));
}

void OMInputDialog::SetDefaultButtonTitle(const std::string& title)
{
    mDefaultButton->setText(StdStringToQString(title));
}

std::string OMInputDialog::GetStringValue() const
{
    return QStringToStdString(GetShownField()->text());
}

bool OMInputDialog::Run()
{
    setWindowModality(Qt::ApplicationModal);
    // Done here and not earlier because setText drops the selection; the user's first key then
    // replaces the proposed text.
    GetShownField()->selectAll();
    return RunDialogModally(*this, TestRunner());
}

void OMInputDialog::Ok()
{
    // A refusal leaves the dialog open with the text as it was typed, ready to be corrected.
    if (mFilter.Validate(std::string(), {0, 0}, GetStringValue(), true))
        accept();
}

void OMInputDialog::Cancel()
{
    reject();
}

void OMInputDialog::SetRunnerForTests(Runner runner)
{
    TestRunner() = std::move(runner);
}

QLineEdit* OMInputDialog::GetShownField() const
{
    // The filter is asked on each call, while visibility was set once: its answer must stay the
    // same for the dialog's lifetime, or the hidden field would be read.
    return mFilter.IsNumberFilter() ? mNumberField : mTextField;
}
