/*
 * Collects a project title, a draft name and a comment in a Qt sheet and passes them as plain
 * strings to the inherited Add, which decides whether the sheet may close. The constructor builds
 * the window and ties this object's life to it, so the object must be made with new and not
 * deleted directly. Every way out goes through CloseSheet, which hides the window and leaves the
 * deletion to the event loop.
 */
#include "OMCorlanAddDialog.h"

#include "OMStringConversion.h"
#include "OMWindow.h"
#include "OVQuireDocument.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString AddSheetText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// Null when the document has no window or one that is not an OMWindow; the sheet then has no
// parent.
QWidget* DocumentWindowOf(OVQuireDocument& document)
{
    auto* window = dynamic_cast<OMWindow*>(document.GetWindow());
    return window ? window->GetNSWindow() : nullptr;
}

// A child of the sheet's window: the window's end is the dialog object's.
class SheetOwnership : public QObject
{
public:
    SheetOwnership(QObject* window, OMCorlanAddDialog* dialog) : QObject(window), mDialog(dialog) {}
    // Qt deletes children while their parent is being destroyed, so the dialog's destructor must
    // leave mWindow alone.
    ~SheetOwnership() override { delete mDialog; }

private:
    OMCorlanAddDialog* mDialog;
};

QLabel* AddSheetLabel(const char* key, const char* name, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(AddSheetText(key), parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

OMCorlanAddDialog::OMCorlanAddDialog(OVQuireDocument& document) : OVCorlanAddDialog(document)
{
    mWindow = new QDialog(DocumentWindowOf(document));
    QDialog& window = *mWindow;
    window.setObjectName(kObjectName);
    window.setWindowTitle(AddSheetText("kCorlanSignInWindowTitle"));
    new SheetOwnership(&window, this);

    mTitleField = new QLineEdit(&window);
    mTitleField->setObjectName("projectTitleField");
    mDraftNameField = new QLineEdit(&window);
    mDraftNameField->setObjectName("draftNameField");
    mCommentField = new QPlainTextEdit(&window);
    mCommentField->setObjectName("commentField");
    // Tab moves on to the buttons instead of typing a tab into the comment.
    mCommentField->setTabChangesFocus(true);
    mCommentField->setFixedHeight(mCommentField->fontMetrics().lineSpacing() * 5);
    mCancelButton = new QPushButton(AddSheetText("kCorlanAddCancelButton"), &window);
    mCancelButton->setObjectName("cancelButton");
    // Push buttons in a QDialog are auto-default, so Cancel would take over Enter while it has the
    // focus; this leaves Enter to Add.
    mCancelButton->setAutoDefault(false);
    mAddButton = new QPushButton(AddSheetText("kCorlanAddButton"), &window);
    mAddButton->setObjectName("addButton");
    mAddButton->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(
        AddSheetLabel("kCorlanAddProjectTitleLabel", "projectTitleLabel", mTitleField, &window),
        mTitleField);
    fields->addRow(
        AddSheetLabel("kCorlanAddDraftNameLabel", "draftNameLabel", mDraftNameField, &window),
        mDraftNameField);
    fields->addRow(AddSheetLabel("kCorlanAddCommentLabel", "commentLabel", mCommentField, &window),
                   mCommentField);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mAddButton);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    mTitleField->setMinimumWidth(280);

    // When Add returns false the sheet stays open with its fields as they are.
    QObject::connect(mAddButton, &QPushButton::clicked, &window, [this] {
        if (Add())
            CloseSheet();
    });
    QObject::connect(mCancelButton, &QPushButton::clicked, &window, [this] { CloseSheet(); });
    // Escape and the window's close button are Cancel.
    QObject::connect(&window, &QDialog::rejected, &window, [this] { CloseSheet(); });
}

OMCorlanAddDialog::~OMCorlanAddDialog() = default;

void OMCorlanAddDialog::ShowSheet()
{
    // Set before show, as Qt does not apply a new modality to a window already visible. Window
    // modality blocks the parent, so without a parent it would hold nothing back.
    mWindow->setWindowModality(mWindow->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

void OMCorlanAddDialog::SetTitle(const std::string& title)
{
    mTitleField->setText(StdStringToQString(title));
}

std::string OMCorlanAddDialog::GetTitle() const
{
    return QStringToStdString(mTitleField->text());
}

std::string OMCorlanAddDialog::GetDraftName() const
{
    return QStringToStdString(mDraftNameField->text());
}

std::string OMCorlanAddDialog::GetComment() const
{
    return QStringToStdString(mCommentField->toPlainText());
}

void OMCorlanAddDialog::FocusTitle()
{
    // A hidden window is not activated; Qt remembers the focus set below and gives it to the field
    // when the window shows.
    if (mWindow->isVisible())
        mWindow->activateWindow();
    mTitleField->setFocus(Qt::OtherFocusReason);
}

void OMCorlanAddDialog::SetDraftName(const std::string& draftName)
{
    mDraftNameField->setText(StdStringToQString(draftName));
}

void OMCorlanAddDialog::SetComment(const std::string& comment)
{
    mCommentField->insertPlainText(StdStringToQString(comment));
}

// Runs inside a signal of the window or one of its buttons, so a plain delete would destroy the
// sender in the middle of its own click.
void OMCorlanAddDialog::CloseSheet()
{
    // The window goes once control is back in the loop, and this object
    // with it.
    mWindow->hide();
    mWindow->deleteLater();
}
