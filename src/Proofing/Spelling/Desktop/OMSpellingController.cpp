/*
 * Builds the Spelling window's three pages and turns its buttons into calls on the walk held by
 * mDialog. An answer button gives its answer, then SpellCheck asks for the next problem and
 * UpdateControls shows it or resets the window. Three pieces of state steer this: mErrorWord tells
 * whether a problem is on show, mChecking marks selection changes made by the walk itself, and
 * mFillingOptions marks option widgets being filled by code. The user-dictionary page is a working
 * copy, written back when the writer leaves the page or the window loses activation.
 */
#include "OMSpellingController.h"

#include "OMSpellCheckDialog.h"
#include "OMStringConversion.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVOrvaneStrings.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellingError.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVUsageEvent.h"
#include "OVUserDictionary.h"
#include "OVXMLStringKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

// Keeps the user-dictionary page current when a word is learned elsewhere.
class OMSpellingControllerObserver : public OVObserver
{
public:
    static constexpr const char* kAdditionNotification = "Addition to User Dictionary";

    explicit OMSpellingControllerObserver(OMSpellingController& controller)
        : mController(controller)
    {
        OVNotificationCenter::Instance()->AddObserver(this, kAdditionNotification);
    }
    ~OMSpellingControllerObserver() override
    {
        // Uses the lookup that can return null, so nothing is removed when there is no centre.
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        if (notification.GetName() == kAdditionNotification)
            mController.ReadUserDictionary();
    }

private:
    OMSpellingController& mController;
};

namespace {

QString SpellingWindowText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

QString SpellingWindowText(const OVStringResourceID& id)
{
    return StdStringToQString(OVString(id).mString);
}

OVSpellCheckEngineImp* SpellingWindowEngine()
{
    // A failure to load the dictionaries becomes a null engine, so the window still opens and its
    // methods skip whatever needs the engine.
    try {
        return OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    } catch (...) {
        return nullptr;
    }
}

OVUserDictionary* SpellingWindowUserDictionary()
{
    OVSpellCheckEngineImp* engine = SpellingWindowEngine();
    return engine && engine->HasUserDictionary() ? engine->GetUserDictionary() : nullptr;
}

// Each word upper case at its first letter, lower case after it.
std::string CapitalizedWord(const std::string& word)
{
    std::string result(word);
    LowerCaseRange(result.data(), result.data() + result.size());
    bool atStart = true;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // True for every character that is not white space, digits and punctuation included. In
        // "o'neil sMITH" only the o and the s follow a start or a space, so after lower-casing the
        // result is "O'neil Smith".
        const bool letter = std::isspace(static_cast<unsigned char>(result[i])) == 0;
        if (letter && atStart)
            UpperCaseRange(result.data() + i, result.data() + i + 1);
        atStart = !letter;
    }
    return result;
}

} // namespace

OMSpellingController::OMSpellingController(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Spelling"));
    setWindowTitle(SpellingWindowText("kSpellingWindowTitle"));
    // The writer can go on editing the script while the window is up, which is why
    // SelectionChanged has to watch for changes made behind the walk.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    mTabView = new QTabWidget(this);
    mTabView->setObjectName(QStringLiteral("tabView"));
    layout->addWidget(mTabView);
    auto* check = new QWidget(mTabView);
    auto* options = new QWidget(mTabView);
    auto* userDict = new QWidget(mTabView);
    options->setObjectName(QStringLiteral("options"));
    userDict->setObjectName(QStringLiteral("userDict"));
    BuildCheckPage(*check);
    BuildOptionsPage(*options);
    BuildUserDictPage(*userDict);
    // TabChanged compares tab indexes with constants, so the order in which the pages are added
    // decides which page is saved or read.
    mTabView->addTab(check, SpellingWindowText("kSpellingCheckTab"));
    mTabView->addTab(options, SpellingWindowText("kSpellingOptionsTab"));
    mTabView->addTab(userDict, SpellingWindowText("kSpellingUserDictTab"));
    // Connected after the pages are added, because adding the first page to an empty tab widget
    // makes it current and would already call TabChanged.
    connect(mTabView, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    // Made once the word list exists, since a notification leads straight to ReadUserDictionary,
    // which fills that list.
    mObserver = new OMSpellingControllerObserver(*this);
    ReadOptions();
    RebuildLanguageMenu();
    ReadUserDictionary();
    SetSpellingProblem(OVSpellingError::kNoError);
    UpdateButtonTitles();
}

OMSpellingController::~OMSpellingController()
{
    // The observer goes first, while the child widgets still exist; they are destroyed later by
    // the base class, and a notification in between would reach a list that is gone.
    delete mObserver;
}

void OMSpellingController::BuildCheckPage(QWidget& page)
{
    auto* grid = new QGridLayout(&page);
    mProblemLabel = new QLabel(&page);
    mProblemLabel->setObjectName(QStringLiteral("problemLabel"));
    mErrorWordField = new QLineEdit(&page);
    mErrorWordField->setObjectName(QStringLiteral("errorWord"));
    mErrorWordField->setReadOnly(true);
    auto* changeLabel = new QLabel(SpellingWindowText("kSpellingChangeTo"), &page);
    mChangeToField = new QLineEdit(&page);
    mChangeToField->setObjectName(QStringLiteral("changeToField"));
    // The limit also cuts text set from code, so GetReplacement returns at most 255 characters.
    mChangeToField->setMaxLength(255);
    auto* guessLabel = new QLabel(SpellingWindowText("kSpellingGuesses"), &page);
    mGuessTable = new QListWidget(&page);
    mGuessTable->setObjectName(QStringLiteral("guessTable"));
    auto makeButton = [&page](const char* name) {
        auto* button = new QPushButton(&page);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and the one with the
        // focus would then take the Enter key. With this off, the setDefault calls in Reset and
        // UpdateControls decide what Enter does.
        button->setAutoDefault(false);
        return button;
    };
    mStartSkipButton = makeButton("startSkipButton");
    mSkipAllButton = makeButton("skipAllButton");
    mSkipAllButton->setText(SpellingWindowText("kSpellingIgnoreAll"));
    mReplaceButton = makeButton("replaceButton");
    mReplaceAllButton = makeButton("replaceAllButton");
    mReplaceAllButton->setText(SpellingWindowText("kSpellingReplaceAll"));
    mLearnButton = makeButton("learnButton");
    mLearnButton->setText(SpellingWindowText("kSpellingLearn"));

    grid->addWidget(mProblemLabel, 0, 0);
    grid->addWidget(mErrorWordField, 0, 1);
    grid->addWidget(changeLabel, 1, 0);
    grid->addWidget(mChangeToField, 1, 1);
    grid->addWidget(guessLabel, 2, 0);
    grid->addWidget(mGuessTable, 3, 0, 5, 2);
    grid->addWidget(mStartSkipButton, 0, 2);
    grid->addWidget(mSkipAllButton, 1, 2);
    grid->addWidget(mReplaceButton, 2, 2);
    grid->addWidget(mReplaceAllButton, 3, 2);
    grid->addWidget(mLearnButton, 4, 2);

    connect(mStartSkipButton, &QPushButton::clicked, this, [this] { StartSkip(); });
    connect(mSkipAllButton, &QPushButton::clicked, this, [this] { SkipAll(); });
    connect(mReplaceButton, &QPushButton::clicked, this, [this] { ReplaceAction(); });
    connect(mReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAllAction(); });
    connect(mLearnButton, &QPushButton::clicked, this, [this] { LearnAction(); });
    connect(mGuessTable, &QListWidget::itemSelectionChanged, this, [this] { GuessToReplace(); });
    // The first click of the pair has selected the guess and so copied it to the change-to field,
    // from which ReplaceAction takes its text.
    connect(mGuessTable, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { ReplaceAction(); });
}

void OMSpellingController::BuildOptionsPage(QWidget& page)
{
    auto* layout = new QVBoxLayout(&page);
    auto makeBox = [&page, layout](const char* name, const char* key) {
        auto* box = new QCheckBox(SpellingWindowText(key), &page);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
        return box;
    };
    mCheckCap = makeBox("checkCap", "kSpellingCheckCap");
    mCheckRepeat = makeBox("checkRepeat", "kSpellingCheckRepeat");
    mAutoCheck = makeBox("autoCheck", "kSpellingAutoCheck");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(SpellingWindowText("kSpellingLanguage"), &page));
    mLanguageMenu = new QComboBox(&page);
    mLanguageMenu->setObjectName(QStringLiteral("language"));
    row->addWidget(mLanguageMenu);
    layout->addLayout(row);
    layout->addStretch();
    for (QCheckBox* box : {mCheckCap, mCheckRepeat, mAutoCheck})
        connect(box, &QCheckBox::toggled, this, [this] {
            // Any one box saves all three, so this must stay quiet while ReadOptions is still
            // filling them.
            if (!mFillingOptions)
                SaveOptions();
        });
    connect(mLanguageMenu, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mFillingOptions)
            LanguageChosen(index);
    });
}

void OMSpellingController::BuildUserDictPage(QWidget& page)
{
    auto* layout = new QVBoxLayout(&page);
    mUserDictList = new QListWidget(&page);
    mUserDictList->setObjectName(QStringLiteral("userDictList"));
    mUserDictList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(mUserDictList);
    auto* row = new QHBoxLayout;
    auto* newButton = new QPushButton(SpellingWindowText("kSpellingNewWord"), &page);
    newButton->setObjectName(QStringLiteral("newWordButton"));
    auto* deleteButton = new QPushButton(SpellingWindowText("kSpellingDeleteWord"), &page);
    deleteButton->setObjectName(QStringLiteral("deleteWordButton"));
    for (QPushButton* button : {newButton, deleteButton}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    connect(newButton, &QPushButton::clicked, this, [this] { NewWord(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { DeleteWord(); });
    // Sorting waits until the editor on a row closes. The edit itself is not saved here; that
    // happens on leaving the page or the window.
    connect(mUserDictList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { SortUserWords(); });
}

void OMSpellingController::EnableGuessTable(bool enable)
{
    mGuessTable->setEnabled(enable);
}

void OMSpellingController::EnableChangeToField(bool enable)
{
    mChangeToField->setEnabled(enable);
}

void OMSpellingController::EnableLearnButton(bool enable)
{
    mLearnButton->setEnabled(enable);
}

void OMSpellingController::EnableStartButton(bool enable)
{
    mStartSkipButton->setEnabled(enable);
}

void OMSpellingController::ClearSuggestions()
{
    SetGuesses({});
}

void OMSpellingController::SetChangeTo(const std::string& text)
{
    mChangeToField->setText(StdStringToQString(text));
}

void OMSpellingController::SetErrorWord(const std::string& word)
{
    // The stored word is more than a display value: empty means that no problem is on show, and
    // StartSkip chooses between starting and ignoring by it. The titles are refreshed here to stay
    // in step.
    mErrorWord = word;
    mErrorWordField->setText(StdStringToQString(word));
    UpdateButtonTitles();
}

void OMSpellingController::SetSpellingProblem(int code)
{
    mProblem = code;
    switch (code) {
    case OVSpellingError::kMisspelled:
        mProblemLabel->setText(SpellingWindowText(kOrvaneSpellingMisspelledLabelStr));
        break;
    case OVSpellingError::kRepeatedWord:
        mProblemLabel->setText(SpellingWindowText(kOrvaneSpellingRepeatedLabelStr));
        break;
    case OVSpellingError::kUncapitalized:
        mProblemLabel->setText(SpellingWindowText(kOrvaneSpellingUncapitalizedLabelStr));
        break;
    // No error and any code without its own case share the label for no problem.
    default:
        mProblemLabel->setText(SpellingWindowText(kOrvaneSpellingNoProblemLabelStr));
        break;
    }
    UpdateButtonTitles();
}

void OMSpellingController::UpdateButtonTitles()
{
    mStartSkipButton->setText(SpellingWindowText(mErrorWord.empty() ? "Start" : "Ignore"));
    // Follows the same test as ReplaceAction, so the title says what a click will do.
    mReplaceButton->setText(
        SpellingWindowText(mProblem == OVSpellingError::kRepeatedWord ? "Delete" : "Replace"));
}

std::string OMSpellingController::GetReplacement() const
{
    return QStringToStdString(mChangeToField->text());
}

std::vector<std::string> OMSpellingController::GetGuesses() const
{
    std::vector<std::string> guesses;
    for (int row = 0; row < mGuessTable->count(); ++row)
        guesses.push_back(QStringToStdString(mGuessTable->item(row)->text()));
    return guesses;
}

void OMSpellingController::SetGuesses(const std::vector<std::string>& guesses)
{
    // Clearing a table with a selected row would signal a selection change, and GuessToReplace
    // would then empty the change-to field. UpdateControls fills that field before it builds the
    // guesses, so the word just put there would be lost.
    const QSignalBlocker quiet(mGuessTable);
    mGuessTable->clear();
    for (const std::string& guess : guesses)
        mGuessTable->addItem(StdStringToQString(guess));
}

void OMSpellingController::BuildGuessList(bool forCap)
{
    if (mErrorWord.empty()) {
        SetGuesses({});
        return;
    }
    // A capitalization problem has a single answer that is worked out here: "london" gives the one
    // guess "London", without asking the engine.
    if (forCap) {
        SetGuesses({CapitalizedWord(mErrorWord)});
        return;
    }
    OVSpellCheckEngineImp* engine = SpellingWindowEngine();
    SetGuesses(engine ? engine->GetSuggestions(mErrorWord) : std::vector<std::string>());
}

void OMSpellingController::GuessToReplace()
{
    const QList<QListWidgetItem*> selected = mGuessTable->selectedItems();
    // Losing the selection empties the field as well, so it does not keep a guess that is no
    // longer selected.
    SetChangeTo(selected.isEmpty() ? std::string() : QStringToStdString(selected.first()->text()));
}

void OMSpellingController::UpdateControls(const OVSpellingError& result)
{
    // Nothing was found, so the window returns to its starting state, and Reset also begins a new
    // walk.
    if (result.mKind == OVSpellingError::kNoError) {
        Reset();
        return;
    }
    SetSpellingProblem(result.mKind);
    mLearnButton->setEnabled(OVSpellCheckDialog::CanLearn(result.mKind));
    OVQuireText* text = mDialog ? mDialog->GetQuireText() : nullptr;
    const std::string word = text ? text->GetText(OVRangeSpec(result.mRange), true, false) : "";
    SetErrorWord(word);
    // The field starts out with the word itself, ready for a small correction by hand; picking a
    // guess overwrites it.
    SetChangeTo(word);
    if (mDialog)
        mDialog->ShowProblem(result.mRange);
    if (result.mKind == OVSpellingError::kUncapitalized)
        BuildGuessList(true);
    else if (result.mKind == OVSpellingError::kMisspelled)
        BuildGuessList(false);
    // Enter now replaces. Reset turns this round, so that Enter starts a walk when no problem is
    // on show.
    mReplaceButton->setDefault(true);
    mStartSkipButton->setDefault(false);
}

void OMSpellingController::SelectionChanged()
{
    // The walk moves the selection while it searches or carries out an answer. Without this test
    // such a move could reset the window and restart the walk in the middle of its own step.
    if (mChecking || !mDialog)
        return;
    // The dialog decides whether the writer really changed something; a notice without a change
    // leaves the problem on show.
    if (mDialog->HasTextOrSelectionChanged(mDialog->GetQuireText()))
        Reset();
}

void OMSpellingController::Reset()
{
    mLearnButton->setEnabled(false);
    mStartSkipButton->setEnabled(true);
    SetErrorWord(std::string());
    SetChangeTo(std::string());
    SetGuesses({});
    // Set after the word is emptied; both calls refresh the titles, and the last leaves them
    // matching a window with no word and no problem.
    SetSpellingProblem(OVSpellingError::kNoError);
    mReplaceButton->setDefault(false);
    mStartSkipButton->setDefault(true);
    if (mDialog)
        mDialog->StartWalk();
}

void OMSpellingController::SpellCheck()
{
    if (!mDialog)
        return;
    mChangeToField->setFocus();
    // Covers only the search. The flag is down again before UpdateControls, whose ShowProblem call
    // is made with SelectionChanged listening.
    mChecking = true;
    const OVSpellingError result = mDialog->FindNextProblem();
    mChecking = false;
    // Taken before the reset below starts a new walk and clears it.
    const bool finished = mDialog->IsFinished();
    UpdateControls(result);
    // Closing a dialog without the delete-on-close attribute only hides it, so the owner can show
    // this same window again.
    if (finished)
        close();
}

void OMSpellingController::StartSkip()
{
    if (!mDialog)
        return;
    // The selection the answer moves is the walk's own, not the writer's.
    mChecking = true;
    // One button does two jobs. After Reset the word is empty and a click starts a walk; once a
    // problem has been shown the word is filled, and the next click ignores it and goes on.
    if (!mErrorWord.empty())
        mDialog->Ignore();
    else
        mDialog->StartWalk();
    mChecking = false;
    SpellCheck();
}

void OMSpellingController::ReplaceAction()
{
    if (!mDialog)
        return;
    // The selection the answer moves is the walk's own, not the writer's.
    mChecking = true;
    // For a repeated word the change-to field plays no part: the selection is deleted instead of
    // being replaced.
    if (mProblem == OVSpellingError::kRepeatedWord)
        mDialog->DeleteSelection(true);
    else
        mDialog->Replace(GetReplacement());
    mChecking = false;
    SpellCheck();
}

void OMSpellingController::ReplaceAllAction()
{
    if (!mDialog)
        return;
    // The selection the answer moves is the walk's own, not the writer's.
    mChecking = true;
    mDialog->ReplaceAll(GetReplacement());
    mChecking = false;
    SpellCheck();
}

void OMSpellingController::SkipAll()
{
    if (!mDialog)
        return;
    // The selection the answer moves is the walk's own, not the writer's.
    mChecking = true;
    mDialog->IgnoreAll();
    mChecking = false;
    SpellCheck();
}

void OMSpellingController::LearnAction()
{
    if (!mDialog)
        return;
    // The selection the answer moves is the walk's own, not the writer's.
    mChecking = true;
    mDialog->Learn();
    mChecking = false;
    // Fills the page again so that the learned word is listed before the search goes on.
    ReadUserDictionary();
    SpellCheck();
}

void OMSpellingController::NewWord()
{
    PostUsageEvent("Learn Word");
    auto* item = new QListWidgetItem(SpellingWindowText(kOrvaneSpellingNewWordStr));
    // List items are not editable by default, and editItem below would open no editor without this
    // flag.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    mUserDictList->addItem(item);
    // Sorted before the editor opens, so the row is already in its place when it becomes current.
    // The item pointer stays valid, since sorting moves rows and does not recreate them.
    mUserDictList->sortItems();
    mUserDictList->setCurrentItem(item);
    mUserDictList->editItem(item);
}

void OMSpellingController::DeleteWord()
{
    PostUsageEvent("Unlearn Word");
    // The selection is returned as a list of its own, so deleting items does not disturb the loop.
    // Deleting an item also takes its row out of the widget.
    for (QListWidgetItem* item : mUserDictList->selectedItems())
        delete item;
}

void OMSpellingController::SortUserWords()
{
    mUserDictList->sortItems();
}

std::vector<std::string> OMSpellingController::GetUserWords() const
{
    std::vector<std::string> words;
    for (int row = 0; row < mUserDictList->count(); ++row)
        words.push_back(QStringToStdString(mUserDictList->item(row)->text()));
    return words;
}

void OMSpellingController::ReadUserDictionary()
{
    OVUserDictionary* dictionary = SpellingWindowUserDictionary();
    // Without a dictionary the rows are left as they are, not emptied.
    if (!dictionary)
        return;
    // The rows are rebuilt from the dictionary, so edits meant to last must have gone through
    // SaveUserDictionary before this point.
    mUserDictList->clear();
    for (const std::string& word : dictionary->GetWords()) {
        auto* item = new QListWidgetItem(StdStringToQString(word), mUserDictList);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    mUserDictList->sortItems();
}

void OMSpellingController::SaveUserDictionary()
{
    OVUserDictionary* dictionary = SpellingWindowUserDictionary();
    if (!dictionary)
        return;
    std::vector<std::string> words;
    // Blank rows, such as a new word whose text was erased, are dropped: rows "", "grip" and
    // "slate" save as "grip" and "slate".
    for (const std::string& word : GetUserWords())
        if (!word.empty())
            words.push_back(word);
    // Leaving the page or the window often changes nothing, and the dictionary is then not set
    // again. The comparison minds the order, so the same words in another order count as a change.
    if (words != dictionary->GetWords())
        dictionary->SetWords(words);
}

void OMSpellingController::ReadOptions()
{
    OVSpellCheckEngineImp* engine = SpellingWindowEngine();
    if (!engine)
        return;
    // Each setChecked that alters a box signals at once. Without the flag, ticking the first box
    // would run SaveOptions and write the second box's old state to the engine before that setting
    // had been read.
    mFillingOptions = true;
    mCheckCap->setChecked(engine->GetCheckCap());
    mCheckRepeat->setChecked(engine->GetCheckRepeat());
    mAutoCheck->setChecked(engine->GetAutoCheck());
    mFillingOptions = false;
}

void OMSpellingController::SaveOptions()
{
    OVSpellCheckEngineImp* engine = SpellingWindowEngine();
    if (!engine)
        return;
    engine->SetCheckCap(mCheckCap->isChecked());
    engine->SetCheckRepeat(mCheckRepeat->isChecked());
    engine->SetAutoCheck(mAutoCheck->isChecked());
}

void OMSpellingController::RebuildLanguageMenu()
{
    OVSpellCheckEngineImp* engine = SpellingWindowEngine();
    if (!engine)
        return;
    // The first item added to an empty combo box becomes current and signals it; without the flag,
    // LanguageChosen would switch the engine to the first language in the list.
    mFillingOptions = true;
    mLanguageMenu->clear();
    const std::vector<std::string> languages = engine->GetSpellingLanguages();
    for (const std::string& language : languages)
        mLanguageMenu->addItem(StdStringToQString(language));
    const auto current =
        std::find(languages.begin(), languages.end(), engine->GetSpellingLanguage());
    // If the engine's language is not in the list, the menu stays on the entry that filling made
    // current, and the engine keeps its own setting.
    if (current != languages.end())
        mLanguageMenu->setCurrentIndex(static_cast<int>(current - languages.begin()));
    mFillingOptions = false;
}

void OMSpellingController::LanguageChosen(int index)
{
    OVSpellCheckEngineImp* engine = SpellingWindowEngine();
    // A combo box reports -1 when it has no current entry, and that must not be taken for a
    // choice.
    if (!engine || index < 0)
        return;
    engine->SetSpellingLanguage(QStringToStdString(mLanguageMenu->itemText(index)));
    // The word list is read again in case the engine holds another dictionary after the switch.
    ReadUserDictionary();
}

void OMSpellingController::TabChanged(int index)
{
    // At this point mCurrentTab is still the page being left. Going from the options to the user
    // dictionary saves the options, then reads the words, and only then records the new page.
    if (mCurrentTab == kOptionsTab)
        SaveOptions();
    else if (mCurrentTab == kUserDictTab)
        SaveUserDictionary();
    if (index == kUserDictTab)
        ReadUserDictionary();
    mCurrentTab = index;
}

void OMSpellingController::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Activation changes arrive both on gaining and on losing it; only the loss saves. A click in
    // the script therefore stores edited words even if the writer never leaves the page.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        SaveUserDictionary();
}
