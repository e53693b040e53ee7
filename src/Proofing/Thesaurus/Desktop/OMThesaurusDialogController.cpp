/*
 * Runs the Thesaurus window: it takes a word from the front text or the edit field, shows the
 * thesaurus result and puts a replacement back into the text. Look-ups meet in LookUp, which reads
 * the edit field, so its callers fill that first; it then updates the history, empties the result
 * text and renders into it. The window is a single instance held in a static pointer, and
 * construction must be followed by InitializeWindow, which supplies the result text and its view.
 * DoReplace depends on where the keyboard focus is.
 */
#include "OMThesaurusDialogController.h"

#include "OMQuireTextPP.h"
#include "OMStringConversion.h"
#include "OMThesaurusQuireText.h"
#include "OMThesaurusQuireTextController.h"
#include "OVAdditionalStrings.h"
#include "OVDisplayMgr.h"
#include "OVMultiPageText.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "OVUserLiason.h"
#include "OVWordRangeSpec.h"
#include "OVXMLStringKey.h"
#include "StUndoGroup.h"
#include "ThesaurusResultText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <set>
#include <vector>

namespace {

constexpr int kThesaurusReplaceUndoKind = 18;
// Language names pass through a length-prefixed copy.
constexpr std::size_t kThesaurusLanguageNameMax = 255;

// Returns a reference to the pointer itself, so that creation, deletion and the destructor can
// assign through it.
OMThesaurusDialogController*& ThesaurusWindowInstance()
{
    static OMThesaurusDialogController* instance = nullptr;
    return instance;
}

QString ThesaurusWindowText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

OVSpellCheckEngineImp* ThesaurusWindowEngine()
{
    // A failure to load the dictionaries becomes null here, so callers test the pointer and need
    // no handler of their own.
    try {
        return OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    } catch (...) {
        return nullptr;
    }
}

// The word range around the offset; empty outside a word. The range of an
// empty paragraph holds its return, which is no word to look up or replace.
OVGenericRange<int> ThesaurusWordRangeAt(OVTextInterface& text, int offset)
{
    const OVGenericRange<int> range =
        text.GetRange(OVWordRangeSpec(OVRangeSpec(offset, offset), false));
    // One return anywhere in the range voids it: 40 to 41 holding just a return comes back as 40
    // to 40, which callers read as no word.
    for (int at = range.mStart; at < range.mEnd; ++at)
        if (text.GetCharAt(at) == '\r')
            return {offset, offset};
    return range;
}

void SetThesaurusItemEnabled(QComboBox& popUp, int index, bool enabled)
{
    // A combo box uses a standard item model unless given another; with a different model the cast
    // gives null and the item stays as it is.
    auto* model = qobject_cast<QStandardItemModel*>(popUp.model());
    if (QStandardItem* item = model ? model->item(index) : nullptr)
        item->setEnabled(enabled);
}

} // namespace

OMThesaurusDialogController& OMThesaurusDialogController::SharedInstance()
{
    OMThesaurusDialogController*& instance = ThesaurusWindowInstance();
    // A hidden window is deleted rather than shown again, so a closed window's history is lost. A
    // reference from an earlier call must not be kept across this one.
    if (instance && !instance->isVisible()) {
        delete instance;
        instance = nullptr;
    }
    if (!instance) {
        instance = new OMThesaurusDialogController();
        instance->CenterWindow();
        instance->InitializeWindow();
    }
    return *instance;
}

OMThesaurusDialogController* OMThesaurusDialogController::FindSharedInstance()
{
    return ThesaurusWindowInstance();
}

void OMThesaurusDialogController::DestroySharedInstance()
{
    OMThesaurusDialogController*& instance = ThesaurusWindowInstance();
    delete instance;
    instance = nullptr;
}

void OMThesaurusDialogController::ShowThesaurusWindow()
{
    OMThesaurusDialogController& window = SharedInstance();
    if (!window.isVisible())
        window.CenterWindow();
    window.show();
    window.raise();
    window.activateWindow();
    // For a window already open this picks up the present selection. A new one may have looked the
    // word up in InitializeWindow; the repeat leaves one history entry, as AddToHistory drops
    // equal titles.
    window.LookUpCurrentSelectedWord();
}

OMThesaurusDialogController::OMThesaurusDialogController() : QDialog(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("Thesaurus"));
    setWindowTitle(ThesaurusWindowText("kThesaurusWindowTitle"));
    setSizeGripEnabled(true);
    BuildWindow();
}

OMThesaurusDialogController::~OMThesaurusDialogController()
{
    // The result view leaves the text while the text still stands.
    delete mThesaurusQuireController;
    mThesaurusQuireController = nullptr;
    // Clears the shared pointer when the window is destroyed by other means than
    // DestroySharedInstance, so no later call meets a dead window.
    if (ThesaurusWindowInstance() == this)
        ThesaurusWindowInstance() = nullptr;
}

void OMThesaurusDialogController::BuildWindow()
{
    auto* layout = new QGridLayout(this);
    mEditText = new QLineEdit(this);
    mEditText->setObjectName(QStringLiteral("editText"));
    mHistoryPopUp = new QComboBox(this);
    mHistoryPopUp->setObjectName(QStringLiteral("historyPopUp"));
    mLanguagePopUp = new QComboBox(this);
    mLanguagePopUp->setObjectName(QStringLiteral("languagePopUp"));
    mDisplayTextView = new QWidget(this);
    mDisplayTextView->setObjectName(QStringLiteral("displayTextView"));
    mDisplayTextView->setMinimumSize(360, 240);
    mReplace = new QPushButton(ThesaurusWindowText("kThesaurusReplace"), this);
    mReplace->setObjectName(QStringLiteral("replace"));
    // A click on Replace leaves the focus where it was: in the edit field
    // it says the typed word is the one meant.
    mReplace->setFocusPolicy(Qt::TabFocus);
    // Return in the edit field looks up; it never replaces.
    mReplace->setAutoDefault(false);
    mReplace->setDefault(false);

    layout->addWidget(new QLabel(ThesaurusWindowText("kThesaurusWord"), this), 0, 0);
    layout->addWidget(mEditText, 0, 1);
    layout->addWidget(new QLabel(ThesaurusWindowText("kThesaurusHistory"), this), 1, 0);
    layout->addWidget(mHistoryPopUp, 1, 1);
    layout->addWidget(new QLabel(ThesaurusWindowText("kThesaurusLanguage"), this), 2, 0);
    layout->addWidget(mLanguagePopUp, 2, 1);
    layout->addWidget(mDisplayTextView, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mReplace);
    layout->addLayout(buttons, 4, 0, 1, 2);
    // The result view in row 3 takes the spare height, and the column of fields the spare width.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);

    QObject::connect(mEditText, &QLineEdit::returnPressed, this, [this] { SearchedHistory(); });
    // The activated signal comes from a user's choice, not from code that changes the index.
    // AddToHistory and RebuildLanguageMenu can therefore refill the menus without setting off
    // another look-up.
    QObject::connect(mHistoryPopUp, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { DisplayFromHistory(); });
    QObject::connect(mLanguagePopUp, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { ChooseLanguage(); });
    QObject::connect(mReplace, &QPushButton::clicked, this, [this] { DoReplace(); });
}

void OMThesaurusDialogController::InitializeWindow()
{
    // Created before the controller, which is given this text to show. The pointer is shared, so
    // the text lasts while either still holds it.
    mDefinitionText = std::make_shared<OVQuireText>(nullptr, nullptr);
    mThesaurusQuireController =
        new OMThesaurusQuireTextController(mDefinitionText, *this, mDisplayTextView);
    auto* holder = new QVBoxLayout(mDisplayTextView);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(mThesaurusQuireController);
    // Puts the placeholder in first, so that the look-up below finds it and replaces it with the
    // first word.
    ClearHistory();
    if (IsInitialized())
        LookUpCurrentSelectedWord();
    RebuildLanguageMenu();
}

void OMThesaurusDialogController::CenterWindow()
{
    // Sized first, since the position follows from the size: a 400 by 300 frame on a 1920 by 1080
    // area lands at 760, 390.
    adjustSize();
    const QScreen* where = screen();
    if (!where)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

bool OMThesaurusDialogController::IsInitialized()
{
    // False both when the engine cannot be loaded and when it loads without a thesaurus.
    OVSpellCheckEngineImp* engine = ThesaurusWindowEngine();
    return engine && engine->HasThesaurus();
}

OMThesaurusQuireText* OMThesaurusDialogController::GetTextQuire() const
{
    return mThesaurusQuireController ? mThesaurusQuireController->GetTextView() : nullptr;
}

std::string OMThesaurusDialogController::GetSelectedWordFromCurrentOVText()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVTextDisplay* display = manager ? manager->GetFrontTextPane() : nullptr;
    if (!display)
        return std::string();
    auto* text = dynamic_cast<OVMultiPageText*>(display->GetTextInterface());
    if (!text)
        return std::string();
    // Just the selection's start counts: with several words selected, the word at the start is the
    // one looked up.
    const OVGenericRange<int> word = ThesaurusWordRangeAt(*text, display->GetSelection().mStart);
    if (word.mStart >= word.mEnd)
        return std::string();
    return text->GetText(OVRangeSpec(word), false, true);
}

void OMThesaurusDialogController::LookUpCurrentSelectedWord()
{
    const std::string word = GetSelectedWordFromCurrentOVText();
    // With no word at the selection, the edit field, the history and the last result stay as they
    // are.
    if (word.empty())
        return;
    SetSuggestWord(word);
    LookUp();
}

void OMThesaurusDialogController::SetSuggestWord(const std::string& word)
{
    mEditText->setText(StdStringToQString(word));
}

std::string OMThesaurusDialogController::GetSuggestWord() const
{
    return QStringToStdString(mEditText->text());
}

void OMThesaurusDialogController::LookUp()
{
    const std::string word = GetSuggestWord();
    AddToHistory(word);
    // Comes before rendering, so that the view's selection no longer refers to the old result when
    // the new one is written.
    EmptyDefinitions();
    RenderThesaurusResult(word, mDefinitionText.get());
    if (OMThesaurusQuireText* view = GetTextQuire())
        view->SetNeedsDisplay();
    // DoReplace reads this focus: until it moves elsewhere, Replace uses the word in the edit
    // field and not mReplaceWord.
    ChangeFirstResponder();
}

void OMThesaurusDialogController::AddToHistory(const std::string& word)
{
    if (word == "\r")
        return;
    // The placeholder stands only for an empty history: a rebuild would
    // make it an item like the words, one that could be chosen.
    if (mHistoryIsPlaceholder) {
        mHistoryPopUp->clear();
        mHistoryIsPlaceholder = false;
    }
    const QString title = StdStringToQString(word);
    // Rebuilds the menu with the latest word on top and without its older entry: looking up
    // "small" with tall, big, small in the menu gives small, tall, big.
    std::vector<QString> titles;
    for (int index = 0; index < mHistoryPopUp->count(); ++index)
        if (mHistoryPopUp->itemText(index) != title)
            titles.push_back(mHistoryPopUp->itemText(index));
    mHistoryPopUp->clear();
    mHistoryPopUp->addItem(title);
    for (const QString& older : titles)
        mHistoryPopUp->addItem(older);
    mHistoryPopUp->setCurrentIndex(0);
    // The top word is the one on show, so it cannot be chosen. The older ones can, because clear
    // and addItem have made them anew, without the disabled state.
    SetThesaurusItemEnabled(*mHistoryPopUp, 0, false);
}

void OMThesaurusDialogController::ClearHistory()
{
    mHistoryPopUp->clear();
    mHistoryPopUp->addItem(StdStringToQString(OVString(kAdditionalNoneMenuItemStr).mString));
    SetThesaurusItemEnabled(*mHistoryPopUp, 0, false);
    // Tells AddToHistory to drop this item and DisplayFromHistory to ignore it.
    mHistoryIsPlaceholder = true;
}

void OMThesaurusDialogController::SearchedHistory()
{
    if (!mEditText->text().isEmpty())
        LookUp();
}

void OMThesaurusDialogController::DisplayFromHistory()
{
    if (mHistoryIsPlaceholder)
        return;
    // Copied into the edit field before LookUp, which clears and refills this menu and moves the
    // word to the top.
    mEditText->setText(mHistoryPopUp->currentText());
    if (!mEditText->text().isEmpty())
        LookUp();
}

void OMThesaurusDialogController::EmptyDefinitions()
{
    if (!mDefinitionText)
        return;
    // The view's selection is collapsed before the text goes, or it could reach past the end of
    // the emptied text.
    if (OMThesaurusQuireText* view = GetTextQuire())
        view->GetDisplayPane().SetSelection(OVRangeSpec(0, 0), false);
    mDefinitionText->DeleteText(OVRangeSpec(0, mDefinitionText->GetTextLength()));
    mDefinitionText->SetSelection(OVRangeSpec(0, 0), false);
    mDefinitionText->ScrollToSelection();
}

void OMThesaurusDialogController::RebuildLanguageMenu()
{
    mLanguagePopUp->clear();
    OVSpellCheckEngineImp* engine = ThesaurusWindowEngine();
    if (!engine)
        return;
    const std::set<std::string> languages = engine->GetThesaurusLanguages();
    const std::string current = engine->GetThesaurusLanguage();
    for (const std::string& language : languages) {
        // ChooseLanguage hands this title back to the engine as the language's name, so it must
        // stay as the engine spells it; translating or decorating it would break the choice.
        mLanguagePopUp->addItem(StdStringToQString(language.substr(0, kThesaurusLanguageNameMax)));
        if (language == current)
            mLanguagePopUp->setCurrentIndex(mLanguagePopUp->count() - 1);
    }
}

void OMThesaurusDialogController::ChooseLanguage()
{
    OVSpellCheckEngineImp* engine = ThesaurusWindowEngine();
    // The index is -1 when the menu is empty, as it is after a rebuild without an engine.
    if (!engine || mLanguagePopUp->currentIndex() < 0)
        return;
    try {
        engine->SetThesaurusLanguage(QStringToStdString(mLanguagePopUp->currentText()));
    } catch (...) {
        // A language whose files do not load looks up nothing.
    }
    // Runs after a failed change too, so the result shown is renewed for the word in the edit
    // field.
    LookUp();
}

void OMThesaurusDialogController::DoReplace()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVTextDisplay* display = manager ? manager->GetFrontTextPane() : nullptr;
    OVTextInterface* text = display ? display->GetTextInterface() : nullptr;
    if (!text)
        return;
    // A click on Replace leaves the focus in the edit field and so takes the typed word; reaching
    // the button with Tab moves the focus and takes mReplaceWord.
    const std::string replacement = mEditText->hasFocus() ? GetSuggestWord() : mReplaceWord;
    if (replacement.empty())
        return;
    const OVGenericRange<int> range = ThesaurusWordRangeAt(*text, display->GetSelection().mStart);
    if (range.mStart < range.mEnd) {
        PostUsageEvent("Thesaurus Replace");
        // Lives to the end of this block, so the selection changes and the replacement fall in one
        // undo group.
        const StUndoGroup group(display->GetUndoable(), kThesaurusReplaceUndoKind);
        display->SetSelection(OVRangeSpec(range), true);
        display->ReplaceSelection(replacement, true);
        // Selects the new word: "big" at 20 to 23 replaced by "large" leaves 20 to 25 selected.
        display->SetSelection(
            OVRangeSpec(range.mStart, range.mStart + static_cast<int>(replacement.size())), true);
    } else if (OVUserLiason* liaison = OVUserLiason::Instance()) {
        liaison->Beep(0);
    }
    // Reached after the beep too; the early returns above leave the window open. Closing hides the
    // dialog without deleting it, and the next SharedInstance call does that.
    close();
}

void OMThesaurusDialogController::ChangeFirstResponder()
{
    mEditText->setFocus(Qt::OtherFocusReason);
}
