/*
 * Shows one script note in a pane of Qt fields and passes the writer's edits to the shared base
 * class. The overrides are the base's only shown way to the widgets: it reads and fills the fields
 * through them, while the signals connected in the constructor call its ChangeName, ChangeColor,
 * ChangeType and ChangeText. Filling a field must not look like an edit, so the menus report only
 * the writer's own choices, and the setters for name and text leave an unchanged field alone. The
 * destructor cuts these connections before the widgets go.
 */
#include "OMNavScriptNoteController.h"

#include "OMDynamicController.h"
#include "OMEditingEndWatch.h"
#include "OMNavigatorTextField.h"
#include "OMQuireTextEdit.h"
#include "OMSceneSummaryEditView.h"
#include "OMStringConversion.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString NotePaneText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The colour menu's images after "None", in index order.
constexpr const char* kNoteColorImages[] = {"red.png",  "orange.png", "yellow.png", "green.png",
                                            "blue.png", "violet.png", "granite.png"};

} // namespace

OMNavScriptNoteController::OMNavScriptNoteController() : mView(new QWidget)
{
    mView->setObjectName("ScriptNoteViewer");
    auto* layout = new QVBoxLayout(mView);
    layout->addWidget(new QLabel(NotePaneText("kNavigatorNoteName"), mView));
    mName = new OMNavigatorTextField(mView);
    mName->setObjectName("nameTextField");
    layout->addWidget(mName);
    layout->addWidget(new QLabel(NotePaneText("kNavigatorNoteColor"), mView));
    mColor = new QComboBox(mView);
    mColor->setObjectName("colorPopup");
    mColor->addItem(NotePaneText("kNavigatorNoColor"));
    // Items 1 to 7 show the note colours' swatches, as the table's cells do.
    int number = 1;
    // The item's index is the colour's number, with "None" at 0. The image "red.png" gives item 1
    // the title "red", and the full file name is kept as the item's data.
    for (const char* image : kNoteColorImages)
        mColor->addItem(QIcon(OMDynamicController::PictureForNumber(number++)),
                        QString::fromLatin1(image).section('.', 0, 0), QString::fromLatin1(image));
    layout->addWidget(mColor);
    layout->addWidget(new QLabel(NotePaneText("kNavigatorNoteType"), mView));
    mType = new QComboBox(mView);
    mType->setObjectName("typePopup");
    layout->addWidget(mType);
    mText = new OMSceneSummaryEditView(mView);
    mText->setObjectName("scriptNoteTextView");
    mText->setMinimumHeight(60);
    layout->addWidget(mText, 1);

    // Return sends both returnPressed and editingFinished, so ChangeName can run twice for one
    // edit and has to bear that.
    QObject::connect(mName, &QLineEdit::returnPressed, [this] { ChangeName(); });
    QObject::connect(mName, &QLineEdit::editingFinished, [this] { ChangeName(); });
    // The activated signal comes only from a choice by the user, so SelectColorIndex and
    // SelectType can set the menus without writing anything back to the note.
    QObject::connect(mColor, QOverload<int>::of(&QComboBox::activated),
                     [this](int) { ChangeColor(); });
    QObject::connect(mType, QOverload<int>::of(&QComboBox::activated),
                     [this](int) { ChangeType(); });
    mTextWatch = std::make_unique<OMEditingEndWatch>(mText, [this] { ChangeText(); });
    // Comes last because the base's Refresh can reach the widgets through the overrides, so they
    // must all exist by then.
    Refresh();
}

OMNavScriptNoteController::~OMNavScriptNoteController()
{
    // Fields losing the focus as the pane goes commit nothing any more.
    mTextWatch.reset();
    for (QObject* sender : std::initializer_list<QObject*>{mName, mColor, mType})
        sender->blockSignals(true);
    StopObserving();
    // The fields are children of this widget and are deleted with it, so nothing that touches them
    // may follow.
    delete mView.data();
}

QWidget* OMNavScriptNoteController::GetView()
{
    return mView.data();
}

void OMNavScriptNoteController::TakeFocus(QWidget* window)
{
    // The focus is taken only in the active window, and only when the text can be edited.
    if (window && window->isActiveWindow() && mText->isEnabled())
        mText->setFocus();
}

void OMNavScriptNoteController::SetNameText(const std::string& text)
{
    const QString shown = StdStringToQString(text);
    // Setting a line edit's text moves its cursor to the end and clears its undo history, so an
    // equal text is left alone.
    if (mName->text() != shown)
        mName->setText(shown);
}

std::string OMNavScriptNoteController::GetNameText() const
{
    return QStringToStdString(mName->text());
}

void OMNavScriptNoteController::SelectColorIndex(int index)
{
    // An index outside the menu, such as -1 or 8, selects item 0, "None".
    mColor->setCurrentIndex(index >= 0 && index < mColor->count() ? index : 0);
}

int OMNavScriptNoteController::GetColorIndex() const
{
    // A combo box without a current item answers -1, which counts as 0, "None".
    return std::max(0, mColor->currentIndex());
}

void OMNavScriptNoteController::SetNoteText(const std::string& text)
{
    // The same text keeps the writer's selection.
    if (mText->GetText() == text)
        return;
    mText->SetText(text);
    // New text starts with the caret at its beginning, since a selection from the old text has no
    // meaning in it.
    if (OMQuireTextEdit* edit = mText->GetEdit())
        edit->Select(OVRangeSpec(0, 0), true);
    mText->update();
}

std::string OMNavScriptNoteController::GetNoteText() const
{
    return mText->GetText();
}

OVEdit* OMNavScriptNoteController::GetNoteTextEdit()
{
    return mText ? mText->GetEdit() : nullptr;
}

void OMNavScriptNoteController::SelectType(const std::string& type)
{
    const int item = mType->findText(StdStringToQString(type));
    // A type that is not in the menu leaves the current choice as it was.
    if (item >= 0)
        mType->setCurrentIndex(item);
}

std::string OMNavScriptNoteController::GetSelectedType() const
{
    return QStringToStdString(mType->currentText());
}

void OMNavScriptNoteController::SetNameEnabled(bool enabled)
{
    mName->setEnabled(enabled);
}

void OMNavScriptNoteController::SetColorEnabled(bool enabled)
{
    mColor->setEnabled(enabled);
}

void OMNavScriptNoteController::SetTextEnabled(bool enabled)
{
    mText->setEnabled(enabled);
}

void OMNavScriptNoteController::SetTypeEnabled(bool enabled)
{
    mType->setEnabled(enabled);
}

void OMNavScriptNoteController::FocusNoteText()
{
    if (!mText->isEnabled())
        return;
    OVNavigator* navigator = OVNavigator::FindInstance();
    // The palette is activated first, since a widget receives keyboard input only in the active
    // window.
    if (OVNavigatorWindow* palette = navigator ? navigator->GetNavigatorWindow() : nullptr)
        palette->Activate();
    mText->setFocus();
    if (OMQuireTextEdit* edit = mText->GetEdit()) {
        // The caret position is the text's size in bytes, so typing continues after the last
        // character; an empty text gives 0.
        const auto end = static_cast<std::int32_t>(mText->GetText().size());
        edit->Select(OVRangeSpec(end, end), true);
    }
}

void OMNavScriptNoteController::RebuildTypeMenu(const std::vector<std::string>& types)
{
    // Clearing and refilling change the current item, and the blocker keeps those changes from
    // being signalled. Afterwards the first item is current, so the note's own type has to be
    // selected again with SelectType.
    const QSignalBlocker blocker(mType);
    mType->clear();
    for (const std::string& type : types)
        mType->addItem(StdStringToQString(type));
    // Added after the types, so the menu has this item even when the list is empty.
    mType->addItem(StdStringToQString(kNewTypeItem));
}
