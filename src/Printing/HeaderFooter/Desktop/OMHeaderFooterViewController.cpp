/*
 * Builds one editing pane: a row of field buttons above a text view. A click carries the button's
 * title to InsertOptions, which turns it into a field kind and hands it to the dialog controller;
 * that passes it on to the sheet's logic, which puts the field into the selected tab's text. The
 * pane itself doesn't touch the text for an insertion.
 */
#include "OMHeaderFooterViewController.h"

#include "OMHeaderSheetDialogController.h"
#include "OMQuireTextViewController.h"
#include "OMStringConversion.h"
#include "PageSetupText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The buttons' titles, in the order of the field kinds 1 to 7.
constexpr std::array<const char*, 7> kFieldButtonKeys{
    "kHeaderFieldButtonPage",           "kHeaderFieldButtonDate",
    "kHeaderFieldButtonScene",          "kHeaderFieldButtonLabel",
    "kHeaderFieldButtonActiveRevision", "kHeaderFieldButtonCollatedRevisions",
    "kHeaderFieldButtonFileName"};

} // namespace

OMHeaderFooterViewController::OMHeaderFooterViewController(
    const std::shared_ptr<OVQuireText>& text, OMHeaderSheetDialogController& headerDialog,
    QWidget* parent)
    : QWidget(parent), mHeaderDialog(headerDialog),
      mTextController(new OMQuireTextViewController(text, this)),
      mPageButton(new QPushButton(PageSetupText(kFieldButtonKeys[0]), this)),
      mDateButton(new QPushButton(PageSetupText(kFieldButtonKeys[1]), this)),
      mSceneButton(new QPushButton(PageSetupText(kFieldButtonKeys[2]), this)),
      mLabelButton(new QPushButton(PageSetupText(kFieldButtonKeys[3]), this)),
      mActiveRevisionButton(new QPushButton(PageSetupText(kFieldButtonKeys[4]), this)),
      mCollatedRevisionButton(new QPushButton(PageSetupText(kFieldButtonKeys[5]), this)),
      mFileNameButton(new QPushButton(PageSetupText(kFieldButtonKeys[6]), this))
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {mPageButton, mDateButton, mSceneButton, mLabelButton,
                                mActiveRevisionButton, mCollatedRevisionButton, mFileNameButton}) {
        // Auto-default is turned off so that Return in the dialog does not press a field button.
        button->setAutoDefault(false);
        // A click must not take the keyboard from the text view, where the writer goes on typing
        // after the field.
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
        // The title is read at the click, not when the connection is made.
        connect(button, &QPushButton::clicked, this,
                [this, button] { InsertOptions(button->text()); });
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(mTextController, 1);
}

OMHeaderFooterViewController::~OMHeaderFooterViewController() = default;

void OMHeaderFooterViewController::SetUpDisplay(bool titlePageMode)
{
    if (!titlePageMode)
        return;
    // Hidden buttons still exist, so GetFieldButton finds them in title-page mode too.
    for (QPushButton* button :
         {mSceneButton, mLabelButton, mActiveRevisionButton, mCollatedRevisionButton})
        button->hide();
}

QPushButton* OMHeaderFooterViewController::GetFieldButton(const QString& title) const
{
    for (QPushButton* button : {mPageButton, mDateButton, mSceneButton, mLabelButton,
                                mActiveRevisionButton, mCollatedRevisionButton, mFileNameButton})
        if (button->text() == title)
            return button;
    return nullptr;
}

void OMHeaderFooterViewController::InsertOptions(const QString& title)
{
    for (std::size_t kind = 0; kind < kFieldButtonKeys.size(); ++kind) {
        // Titles are compared as displayed, so they must differ from one another: the first match
        // decides. The third title, at index 2, gives kind 3; an unknown title inserts nothing.
        if (title == PageSetupText(kFieldButtonKeys[kind])) {
            mHeaderDialog.InsertField(static_cast<int>(kind) + 1);
            return;
        }
    }
}
