/*
 * Builds the Reformat window and turns its clicks into calls on OMReformatDialog, which does the
 * work on the script. An element button carries its element's index as a Qt property, so one
 * handler serves the whole grid. The constructor makes the widgets, fills the grid from the
 * script's element list and only then fixes the window's size.
 */
#include "OMReformatDialogController.h"

#include "OMReformatDialog.h"
#include "OMStringConversion.h"
#include "OVElementList.h"
#include "OVSPText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

constexpr const char* kTagProperty = "elementTag";

} // namespace

OMReformatDialogController::OMReformatDialogController(OMReformatDialog* dialog, QWidget* parent)
    : QDialog(parent), mDialog(dialog)
{
    setObjectName(QStringLiteral("ReformatDialog"));
    setWindowTitle(QStringLiteral("Reformat"));
    setWindowModality(Qt::ApplicationModal);
    // Widgets are made without a parent here; adding them to a layout hands them to the window,
    // which then deletes them.
    mReformatView = new QWidget;
    mReformatView->setObjectName(QStringLiteral("reformatView"));
    auto* grid = new QGridLayout(mReformatView);
    for (int i = 0; i < kElementButtons; ++i) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("elementButton%1").arg(i + 1));
        // A push button in a QDialog is auto-default unless told otherwise, and Return could then
        // press it.
        button->setAutoDefault(false);
        // The tag starts at -1 because an unset property would read as 0, the index of the first
        // element.
        button->setProperty(kTagProperty, -1);
        // Three buttons to a row: index 7 lands in row 2, column 1.
        grid->addWidget(button, i / 3, i % 3);
        connect(button, &QPushButton::clicked, this,
                [this, button] { ElementButtonAction(*button); });
        mElementButtons[static_cast<std::size_t>(i)] = button;
    }
    const auto newButton = [](const char* name, const char* title) {
        auto* button = new QPushButton(QString::fromLatin1(title));
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };
    mBackButton = newButton("backButton", "Back");
    mNextButton = newButton("nextButton", "Next");
    mDeleteButton = newButton("deleteButton", "Delete");
    mCloseButton = newButton("closeButton", "Close");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mReformatView);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mDeleteButton);
    buttons->addStretch();
    buttons->addWidget(mBackButton);
    buttons->addWidget(mNextButton);
    buttons->addWidget(mCloseButton);
    layout->addLayout(buttons);
    connect(mBackButton, &QPushButton::clicked, this, [this] { PreviousAction(); });
    connect(mNextButton, &QPushButton::clicked, this, [this] { NextAction(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DeleteAction(); });
    connect(mCloseButton, &QPushButton::clicked, this, [this] { CloseAction(); });
    // Runs while OMReformatDialog's constructor is still waiting for this object, so its
    // mController is null: nothing called from here may use GetFrame or GetController. The titles
    // must be in place before adjustSize measures them.
    SetupElementsButtons();
    ensurePolished();
    adjustSize();
}

void OMReformatDialogController::SetupElementsButtons()
{
    OVSPText* text = mDialog ? mDialog->GetScriptText() : nullptr;
    OVElementList* list = text ? text->GetElementList() : nullptr;
    if (!list)
        return;
    const std::vector<OVElement>& elements = list->GetElements();
    for (int i = 0; i < kElementButtons; ++i) {
        QPushButton* button = mElementButtons[static_cast<std::size_t>(i)];
        // With 8 elements, buttons 0 to 7 are filled and 8 to 11 are disabled.
        if (i >= static_cast<int>(elements.size())) {
            button->setEnabled(false);
            continue;
        }
        const OVElement& element = elements[static_cast<std::size_t>(i)];
        // An ampersand in a name is shown, not taken as a mnemonic.
        QString title = StdStringToQString(OVReformatDialog::GetButtonTitle(element));
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        button->setText(title);
        button->setProperty(kTagProperty, i);
        // Must follow setText, which replaces the button's shortcut with the one its text defines,
        // or with none.
        button->setShortcut(QKeySequence(StdStringToQString(element.GetShortcut())));
        button->setEnabled(true);
    }
}

QPushButton* OMReformatDialogController::GetElementButton(int index) const
{
    if (index < 0 || index >= kElementButtons)
        return nullptr;
    return mElementButtons[static_cast<std::size_t>(index)];
}

int OMReformatDialogController::GetTag(const QPushButton& button)
{
    return button.property(kTagProperty).toInt();
}

void OMReformatDialogController::ElementButtonAction(const QPushButton& sender)
{
    // A button that never received an element still has -1 and applies nothing.
    const int tag = GetTag(sender);
    if (mDialog && tag >= 0)
        mDialog->ApplyElementAndAdvance(tag);
}

void OMReformatDialogController::PreviousAction()
{
    if (mDialog)
        mDialog->GoPrevious();
}

void OMReformatDialogController::NextAction()
{
    if (mDialog)
        mDialog->GoNext();
}

void OMReformatDialogController::DeleteAction()
{
    if (mDialog)
        mDialog->DeleteCurrent();
}

void OMReformatDialogController::CloseAction()
{
    hide();
    // Ends the exec loop that RunReformatDialog is waiting in.
    done(0);
}
