#pragma once

#include <QDialog>

#include <string>
#include <vector>

class OMSpellCheckDialog;
class OMSpellingControllerObserver;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
struct OVSpellingError;

// The Spelling window: the check page (problem, error word, change-to field,
// guesses, Start/Ignore, Ignore All, Replace/Delete, Replace All, Learn), the
// options page and the user-dictionary page. Buttons go to the walk; texts
// cross to Qt in Mac OS Roman.
class OMSpellingController : public QDialog
{
public:
    // The pages.
    static constexpr int kCheckTab = 0;
    static constexpr int kOptionsTab = 1;
    static constexpr int kUserDictTab = 2;

    explicit OMSpellingController(QWidget* parent = nullptr);
    ~OMSpellingController() override;

    OMSpellingController(const OMSpellingController&) = delete;
    OMSpellingController& operator=(const OMSpellingController&) = delete;

    void SetDialog(OMSpellCheckDialog* dialog) { mDialog = dialog; }

    void EnableGuessTable(bool enable);
    void EnableChangeToField(bool enable);
    void EnableLearnButton(bool enable);
    void EnableStartButton(bool enable);
    void ClearSuggestions();
    void SetChangeTo(const std::string& text);
    void SetErrorWord(const std::string& word);
    void SetSpellingProblem(int code);
    // Shows a problem the walk found, or resets on none.
    void UpdateControls(const OVSpellingError& result);
    void SelectionChanged();
    // Ready for a new walk from the current selection.
    void Reset();

    // The buttons.
    void StartSkip();
    void ReplaceAction();
    void ReplaceAllAction();
    void SkipAll();
    void LearnAction();
    void NewWord();
    void DeleteWord();

    void ReadUserDictionary();
    void SaveUserDictionary();
    void ReadOptions();
    void SaveOptions();

    int GetProblem() const { return mProblem; }
    std::string GetErrorWord() const { return mErrorWord; }
    std::string GetReplacement() const;
    std::vector<std::string> GetGuesses() const;
    std::vector<std::string> GetUserWords() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildCheckPage(QWidget& page);
    void BuildOptionsPage(QWidget& page);
    void BuildUserDictPage(QWidget& page);
    void SetGuesses(const std::vector<std::string>& guesses);
    void BuildGuessList(bool forCap);
    void GuessToReplace();
    // Finds and shows the next problem; closes the window when the walk
    // ended.
    void SpellCheck();
    void UpdateButtonTitles();
    void RebuildLanguageMenu();
    void LanguageChosen(int index);
    void TabChanged(int index);
    void SortUserWords();

    OMSpellCheckDialog* mDialog = nullptr;
    OMSpellingControllerObserver* mObserver = nullptr;
    QTabWidget* mTabView = nullptr;
    QLabel* mProblemLabel = nullptr;
    QLineEdit* mErrorWordField = nullptr;
    QLineEdit* mChangeToField = nullptr;
    QListWidget* mGuessTable = nullptr;
    QPushButton* mStartSkipButton = nullptr;
    QPushButton* mSkipAllButton = nullptr;
    QPushButton* mReplaceButton = nullptr;
    QPushButton* mReplaceAllButton = nullptr;
    QPushButton* mLearnButton = nullptr;
    QCheckBox* mCheckCap = nullptr;
    QCheckBox* mCheckRepeat = nullptr;
    QCheckBox* mAutoCheck = nullptr;
    QComboBox* mLanguageMenu = nullptr;
    QListWidget* mUserDictList = nullptr;
    std::string mErrorWord;
    int mProblem = 3;
    int mCurrentTab = kCheckTab;
    bool mChecking = false;
    bool mFillingOptions = false;
};
