/*
 * Edits a script's macros in a working copy, so the script changes only when Ok runs. The
 * constructor copies the list, fills both element menus, shows the first row, if any, and only
 * then connects the signals. From there mShownRow ties the fields to one macro: a row change first
 * writes the fields back through ControlsToData, then loads the new row through DataToControls.
 * The menus show display names while macros store element names, and SelectElementPopUp and
 * StoredElementOf translate between the two. Ok writes back the last row, numbers the shortcuts
 * and compares the lists before replacing the script's.
 */
#include "OMMacrosDialog.h"

#include "MacroRows.h"
#include "OMStringConversion.h"
#include "OVElementList.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// The one runner is made at first use and returned by reference, so SetRunnerForTests replaces
// what DoModal reads.
OMMacrosDialog::Runner& MacrosTestRunner()
{
    static OMMacrosDialog::Runner runner;
    return runner;
}

QString MacrosText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// Throws for a document without text, so callers use the reference unchecked.
OVSPText& MacroTextOf(OVSPDocument& document)
{
    OVSPText* text = document.GetSPText();
    if (!text)
        throw std::logic_error("a script document without its text");
    return *text;
}

// Decides whether Ok marks the document changed. An edited property left out of this comparison
// would reach the script without marking it.
bool SameMacro(const OVMacroObject& a, const OVMacroObject& b)
{
    return a.GetName() == b.GetName() && a.GetText() == b.GetText() &&
           a.GetElement() == b.GetElement() && a.GetTransition() == b.GetTransition() &&
           a.GetShortcut() == b.GetShortcut() && a.GetAliasText() == b.GetAliasText() &&
           a.GetActivateIn() == b.GetActivateIn() && a.GetAliasFlags() == b.GetAliasFlags();
}

} // namespace

OMMacrosDialog::OMMacrosDialog(OVSPDocument& document, QWidget* parent)
    : OMWindowController(parent), mDocument(document), mMacroTable(new QListWidget(this)),
      mMacroTitle(new QLineEdit(this)), mMacroText(new QLineEdit(this)),
      mMacroElementPopUp(new QComboBox(this)), mTransitionElementPopUp(new QComboBox(this)),
      mOkButton(new QPushButton(MacrosText("kMacrosOK"), this)),
      mCancelButton(new QPushButton(MacrosText("kMacrosCancel"), this))
{
    setObjectName(QStringLiteral("MacrosDialog"));
    setWindowTitle(MacrosText("kMacrosTitle"));
    mMacroTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mMacroTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mMacroTable->installEventFilter(this);

    auto* fields = new QFormLayout;
    fields->addRow(MacrosText("kMacrosName"), mMacroTitle);
    fields->addRow(MacrosText("kMacrosText"), mMacroText);
    fields->addRow(MacrosText("kMacrosElement"), mMacroElementPopUp);
    fields->addRow(MacrosText("kMacrosTransition"), mTransitionElementPopUp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mMacroTable);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    BuildTable();
    BuildElementsMenu(mMacroElementPopUp);
    BuildElementsMenu(mTransitionElementPopUp);
    // BuildTable's row choice sends no signal, so the fields are loaded here. With no macros the
    // row is -1 and they are cleared.
    DataToControls(mMacroTable->currentRow());

    // The list has already moved on when this runs, so mShownRow, not the current row, names the
    // macro the fields belong to. Going from row 0 to row 2 writes the fields to macro 0, then
    // loads macro 2.
    connect(mMacroTable, &QListWidget::currentRowChanged, this, [this](int current) {
        // The row left keeps what its fields show.
        ControlsToData(mShownRow);
        DataToControls(current);
    });
    // textEdited fires for typing but not for setText, so loading a row's name does not come back
    // as an edit.
    connect(mMacroTitle, &QLineEdit::textEdited, this, [this] { TitleEdited(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

OMMacrosDialog::~OMMacrosDialog() = default;

bool OMMacrosDialog::ShowMacrosDialog(OVSPDocument& document, QWidget* parent)
{
    OMMacrosDialog dialog(document, parent);
    return dialog.DoModal();
}

bool OMMacrosDialog::DoModal()
{
    // Without a parent there is no window to be modal over, so the whole application is blocked.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, MacrosTestRunner());
}

void OMMacrosDialog::BuildTable()
{
    const QSignalBlocker quiet(mMacroTable);
    mMacroTable->clear();
    mMacros = MacroTextOf(mDocument).GetTextData().mMacroList;
    for (int row = 0; row < static_cast<int>(mMacros.size()); ++row)
        mMacroTable->addItem(StdStringToQString(
            MacroRowLabel(row, mMacros[static_cast<std::size_t>(row)].GetName())));
    if (!mMacros.empty())
        mMacroTable->setCurrentRow(0);
    mMacroTable->setFocus();
}

void OMMacrosDialog::BuildElementsMenu(QComboBox* popUp)
{
    popUp->clear();
    popUp->addItem(MacrosText("kMacrosNoElement"));
    // The separator takes index 1, so the script's elements start at index 2.
    popUp->insertSeparator(1);
    if (const OVElementList* elements = MacroTextOf(mDocument).GetElementList())
        for (const OVElement& element : elements->GetElements())
            popUp->addItem(StdStringToQString(element.GetDisplayName()));
}

void OMMacrosDialog::SelectElementPopUp(QComboBox* popUp, const std::string& storedName)
{
    std::string shown = storedName;
    if (const OVElementList* elements = MacroTextOf(mDocument).GetElementList())
        for (const OVElement& element : elements->GetElements())
            if (element.GetName() == storedName) {
                shown = element.GetDisplayName();
                break;
            }
    // A stored name the script has no element for shows as no element.
    const int index = storedName == kNoMacroElement
                          ? 0
                          : popUp->findText(StdStringToQString(shown), Qt::MatchExactly);
    // findText gives -1 for no match, and 1 is the separator; both fall back to entry 0. The first
    // element, at 2, is the lowest index kept.
    popUp->setCurrentIndex(index > 1 ? index : 0);
}

std::string OMMacrosDialog::StoredElementOf(const QComboBox* popUp) const
{
    if (popUp->currentIndex() <= 0)
        return kNoMacroElement;
    const std::string shown = QStringToStdString(popUp->currentText());
    if (const OVElementList* elements = MacroTextOf(mDocument).GetElementList())
        for (const OVElement& element : elements->GetElements())
            if (element.GetDisplayName() == shown)
                return element.GetName();
    return shown;
}

void OMMacrosDialog::DataToControls(int row)
{
    // Set even when no macro is shown: it tells the next row change where to write the fields, and
    // -1 makes that write do nothing.
    mShownRow = row;
    if (row < 0 || row >= static_cast<int>(mMacros.size())) {
        mMacroTitle->clear();
        mMacroText->clear();
        mMacroElementPopUp->setCurrentIndex(0);
        mTransitionElementPopUp->setCurrentIndex(0);
        return;
    }
    const OVMacroObject& macro = mMacros[static_cast<std::size_t>(row)];
    mMacroTitle->setText(StdStringToQString(macro.GetName()));
    mMacroText->setText(StdStringToQString(macro.GetText()));
    SelectElementPopUp(mMacroElementPopUp, macro.GetElement());
    SelectElementPopUp(mTransitionElementPopUp, macro.GetTransition());
}

void OMMacrosDialog::ControlsToData(int row)
{
    if (row < 0 || row >= static_cast<int>(mMacros.size()))
        return;
    OVMacroObject& macro = mMacros[static_cast<std::size_t>(row)];
    macro.SetText(QStringToStdString(mMacroText->text()));
    const std::string name = QStringToStdString(mMacroTitle->text());
    if (name != macro.GetName())
        macro.SetName(name);
    macro.SetElement(StoredElementOf(mMacroElementPopUp));
    macro.SetTransition(StoredElementOf(mTransitionElementPopUp));
}

// Relabels the row as the user types. The macro itself keeps its old name until ControlsToData
// runs.
void OMMacrosDialog::TitleEdited()
{
    const int row = mMacroTable->currentRow();
    if (row < 0 || row >= static_cast<int>(mMacros.size()))
        return;
    mMacroTable->item(row)->setText(
        StdStringToQString(MacroRowLabel(row, QStringToStdString(mMacroTitle->text()))));
}

bool OMMacrosDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows wrap round the table's ends.
    if (watched == mMacroTable && event->type() == QEvent::KeyPress && !mMacros.empty()) {
        // With three macros last is 2: Up on row 0 goes to 2 and Down on row 2 goes to 0.
        // Returning true keeps the list from handling the key as well. An empty table never gets
        // here, where last and the current row would both be -1.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int last = static_cast<int>(mMacros.size()) - 1;
        const int row = mMacroTable->currentRow();
        if (key == Qt::Key_Up && row == 0) {
            mMacroTable->setCurrentRow(last);
            return true;
        }
        if (key == Qt::Key_Down && row == last) {
            mMacroTable->setCurrentRow(0);
            return true;
        }
    }
    return OMWindowController::eventFilter(watched, event);
}

void OMMacrosDialog::Ok()
{
    // Edits to the row still shown have not been written back by a row change yet.
    ControlsToData(mMacroTable->currentRow());
    // Numbering comes before the comparison, so a shortcut it alters also counts as a change.
    NumberMacroShortcuts(mMacros);
    std::vector<OVMacroObject>& script = MacroTextOf(mDocument).GetTextData().mMacroList;
    // Compared while the script still holds its old list; lists of different lengths come out
    // unequal.
    const bool same =
        std::equal(mMacros.begin(), mMacros.end(), script.begin(), script.end(), SameMacro);
    script = mMacros;
    // The macros are saved with the script: a change must not be lost
    // unasked when the document closes.
    if (!same)
        mDocument.SetDirty(true);
    accept();
}

void OMMacrosDialog::Cancel()
{
    reject();
}

void OMMacrosDialog::SetRunnerForTests(Runner runner)
{
    MacrosTestRunner() = std::move(runner);
}
