/*
 * Builds and runs the message window of an older-format prompt. The text can be replaced until
 * RunModal shows the window, and the tick is read from the check box afterwards. One static
 * runner, shared by all these windows, is handed to every modal run so that a test can answer in a
 * person's place.
 */
#include "OMFormatPromptDialog.h"

#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's title, as the dialog factory's boxes have it; untitled, the
// window manager shows the executable's name.
constexpr const char* kPromptTitle = "Orvane";

OMFormatPromptDialog::Runner& PromptTestRunner()
{
    // Empty until a test sets it, and then kept for later windows until it is replaced. The
    // reference returned lets SetRunnerForTests assign to it.
    static OMFormatPromptDialog::Runner sRunner;
    return sRunner;
}

QString PromptDisplayText(const std::string& text)
{
    QString shown = StdStringToQString(text);
    // "One\rTwo" has to become "One\nTwo" for the label to show two lines.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

OMFormatPromptDialog::OMFormatPromptDialog(const std::string& text)
    : mText(new QLabel(this)),
      mSuppressMessageCheck(new QCheckBox(
          StdStringToQString(OVString(OVXMLStringKey("kFormatPromptDoNotShowAgain")).mString),
          this))
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString::fromLatin1(kPromptTitle));
    mText->setObjectName(QStringLiteral("messageText"));
    mText->setWordWrap(true);
    // Left to detect the format itself, a QLabel could take a message with tags in it, say from a
    // document's name, as rich text.
    mText->setTextFormat(Qt::PlainText);
    mText->setMinimumWidth(420);
    mSuppressMessageCheck->setObjectName(QStringLiteral("suppressMessageCheck"));
    // The dialog is the parent of its widgets and deletes them, so the destructor has nothing to
    // free.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mText);
    layout->addWidget(mSuppressMessageCheck);
    layout->addWidget(buttons);
    SetText(text);
}

OMFormatPromptDialog::~OMFormatPromptDialog() = default;

void OMFormatPromptDialog::SetText(const std::string& text)
{
    mText->setText(PromptDisplayText(text));
}

QString OMFormatPromptDialog::GetText() const
{
    // Gives the text as shown, with line feeds, not the Mac OS Roman string passed in.
    return mText->text();
}

void OMFormatPromptDialog::RunModal()
{
    // OK is the only answer: the window informs, whatever closed it.
    RunDialogModally(*this, PromptTestRunner());
}

bool OMFormatPromptDialog::IsSuppressMessageChecked() const
{
    return mSuppressMessageCheck->isChecked();
}

void OMFormatPromptDialog::SetRunnerForTests(Runner runner)
{
    PromptTestRunner() = std::move(runner);
}
