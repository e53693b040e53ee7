/*
 * Builds the bookmarks sheet and links its controls to the dialog object, which holds the list.
 * Renames and deletions go to that object as they are made, and the table is then refreshed from
 * it; its Apply is called only from Ok. ReloadTable rebuilds the rows silently, so
 * SelectionChanged has to follow it to bring the buttons and the title field into line.
 */
#include "OMEditBookmarksDialogController.h"

#include "OMStringConversion.h"
#include "OVDialogFactory.h"
#include "OVEditBookmarksDialog.h"
#include "OVSPText.h"
#include "OVScriptNotifications.h"
#include "OVScriptPaneCommandHandler.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"
#include "ScriptSettingsDocument.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// One runner shared by all controllers, made on first use; SetRunnerForTests replaces it and
// DoModal passes it on.
OMEditBookmarksDialogController::Runner& BookmarksTestRunner()
{
    static OMEditBookmarksDialogController::Runner runner;
    return runner;
}

QString BookmarksText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMEditBookmarksDialogController::OMEditBookmarksDialogController(OVEditBookmarksDialog& dialog,
                                                                 OMSPDocument* document,
                                                                 QWidget* parent)
    : OMWindowController(parent), mDialog(dialog), mDocument(document),
      mTitleField(new QLineEdit(this)), mBookmarksTable(new QListWidget(this)),
      mGotoButton(new QPushButton(BookmarksText("kBookmarksGoTo"), this)),
      mDeleteButton(new QPushButton(BookmarksText("kBookmarksDelete"), this)),
      mOkButton(new QPushButton(BookmarksText("kBookmarksOK"), this)),
      mCancelButton(new QPushButton(BookmarksText("kBookmarksCancel"), this))
{
    setObjectName(QStringLiteral("EditBookmarksDialog"));
    setWindowTitle(BookmarksText("kBookmarksTitle"));
    // Names are edited in the field, not in the table.
    mBookmarksTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mBookmarksTable->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(mGotoButton);
    rowButtons->addWidget(mDeleteButton);
    rowButtons->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTitleField);
    layout->addWidget(mBookmarksTable);
    layout->addLayout(rowButtons);
    layout->addLayout(buttons);

    // The first fill and selection come before the signals are connected, so SelectionChanged is
    // called by hand below.
    ReloadTable();
    if (mDialog.GetCount() > 0) {
        mBookmarksTable->setCurrentRow(0);
    } else {
        // With no bookmarks the table is disabled as well, which SelectionChanged does not do.
        for (QWidget* control : std::initializer_list<QWidget*>{mTitleField, mBookmarksTable,
                                                                mGotoButton, mDeleteButton})
            control->setEnabled(false);
    }
    SelectionChanged();

    connect(mBookmarksTable, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(mBookmarksTable, &QListWidget::itemDoubleClicked, this, [this] { GoToBookmark(); });
    // textEdited fires for the user's typing, not for setText, so filling the field in
    // SelectionChanged does not count as a rename.
    connect(mTitleField, &QLineEdit::textEdited, this, [this] { TitleEdited(); });
    connect(mGotoButton, &QPushButton::clicked, this, [this] { GoToBookmark(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DeleteBookmark(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

OMEditBookmarksDialogController::~OMEditBookmarksDialogController() = default;

bool OMEditBookmarksDialogController::DoModal()
{
    // A parent limits the blocking to its own chain of windows; without one the whole application
    // is blocked.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, BookmarksTestRunner());
}

void OMEditBookmarksDialogController::ReloadTable()
{
    // Read before clear, which drops the current row.
    const int row = mBookmarksTable->currentRow();
    // Keeps currentRowChanged from reaching SelectionChanged while the table is half filled.
    const QSignalBlocker quiet(mBookmarksTable);
    mBookmarksTable->clear();
    for (int index = 0; index < mDialog.GetCount(); ++index)
        mBookmarksTable->addItem(StdStringToQString(mDialog.GetName(index)));
    // After deleting the last of four, row 3, row 2 is selected; after deleting row 1, row 1 stays
    // selected and is now the bookmark that followed. On the first fill no row is current, so none
    // is chosen here.
    if (row >= 0 && mDialog.GetCount() > 0)
        mBookmarksTable->setCurrentRow(std::min(row, mDialog.GetCount() - 1));
}

void OMEditBookmarksDialogController::SelectionChanged()
{
    const int row = mBookmarksTable->currentRow();
    // The row is -1 when nothing is selected; the field is then emptied and disabled along with
    // the buttons.
    const bool selected = row >= 0 && row < mDialog.GetCount();
    mGotoButton->setEnabled(selected);
    mDeleteButton->setEnabled(selected);
    mTitleField->setEnabled(selected);
    mTitleField->setText(selected ? StdStringToQString(mDialog.GetName(row)) : QString());
}

void OMEditBookmarksDialogController::TitleEdited()
{
    const int row = mBookmarksTable->currentRow();
    mDialog.Rename(row, QStringToStdString(mTitleField->text()));
    // The row shows the name the dialog object now holds, not the typed text. The field itself is
    // left alone, so the cursor does not jump while typing. A row out of range has no item.
    if (QListWidgetItem* item = mBookmarksTable->item(row))
        item->setText(StdStringToQString(mDialog.GetName(row)));
}

void OMEditBookmarksDialogController::DeleteBookmark()
{
    mDialog.Delete(mBookmarksTable->currentRow());
    ReloadTable();
    SelectionChanged();
}

// Reached from the button and from a double click on a row; the sheet stays open.
void OMEditBookmarksDialogController::GoToBookmark()
{
    mDialog.GoTo(mBookmarksTable->currentRow());
}

void OMEditBookmarksDialogController::Ok()
{
    // Two bookmarks of one name could not be told apart: the sheet stays
    // for the writer to rename one.
    const std::string repeated = mDialog.FindRepeatedName();
    if (!repeated.empty()) {
        OVDialogFactory::ShowMessageBox(BookmarkNameTakenText(repeated),
                                        kBookmarkNameTakenInformative, OVDialogFactory::kOKButtons,
                                        kNoteDialogType);
        return;
    }
    // When Apply answers true, the document is marked changed and the text's listeners are told;
    // the sheet closes either way.
    if (mDialog.Apply()) {
        MarkScriptDocumentChanged(mDocument);
        OVTextDisplay* display = mDialog.GetDisplay();
        if (auto* text = display ? dynamic_cast<OVSPText*>(display->GetTextInterface()) : nullptr)
            text->PostNotification(kScriptChangedNotification);
    }
    accept();
}

// Leaves without calling Apply, so neither the changed mark nor the notification follows.
void OMEditBookmarksDialogController::Cancel()
{
    reject();
}

void OMEditBookmarksDialogController::SetRunnerForTests(Runner runner)
{
    BookmarksTestRunner() = std::move(runner);
}
