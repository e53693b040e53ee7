#pragma once

#include <QDialog>

#include <memory>
#include <string>

class OMThesaurusQuireText;
class OMThesaurusQuireTextController;
class OVQuireText;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The Thesaurus window: the word to look up, the history of the words looked
// up in this window (newest first), the thesaurus language, the result text
// and Replace, which puts the chosen word in place of the word at the front
// text's selection. One window at a time: a window the user closed is made
// anew, with an empty history, the next time it is asked for.
class OMThesaurusDialogController : public QDialog
{
public:
    // The one window: a closed one is dropped and a new one made, centred,
    // which looks up the word at the front text's selection when the
    // thesaurus is there.
    static OMThesaurusDialogController& SharedInstance();
    // The window if there is one, without making one.
    static OMThesaurusDialogController* FindSharedInstance();
    // Drops the window before the application goes.
    static void DestroySharedInstance();
    // Tools > Thesaurus...: the window centred when hidden, brought to the
    // front, looking up the word at the front text's selection.
    static void ShowThesaurusWindow();

    ~OMThesaurusDialogController() override;

    OMThesaurusDialogController(const OMThesaurusDialogController&) = delete;
    OMThesaurusDialogController& operator=(const OMThesaurusDialogController&) = delete;

    // The thesaurus is there once the dictionaries were loaded.
    static bool IsInitialized();

    // The word around the start of the front text's selection; empty
    // without a front text or outside a word.
    static std::string GetSelectedWordFromCurrentOVText();
    void LookUpCurrentSelectedWord();

    // The edit field's word, in Mac OS Roman.
    void SetSuggestWord(const std::string& word);
    std::string GetSuggestWord() const;
    // The edit field's word joins the history and the result text shows
    // it; the edit field takes the focus.
    void LookUp();
    // The word goes first in the history, disabled and selected; the
    // placeholder goes when the first word comes.
    void AddToHistory(const std::string& word);
    // Only the disabled placeholder "None".
    void ClearHistory();
    // Return in the edit field.
    void SearchedHistory();
    // A history item chosen.
    void DisplayFromHistory();
    void EmptyDefinitions();
    void RebuildLanguageMenu();
    // The chosen language becomes the thesaurus's and the edit field's word
    // is looked up again in it.
    void ChooseLanguage();
    // Replace: the edit field's word while the field has the focus, else
    // the replacement word, in place of the word at the front text's
    // selection as one undo step; the window closes. An empty word, or no
    // front text, does nothing; a selection outside a word beeps.
    void DoReplace();
    void ChangeFirstResponder();

    const std::string& GetReplaceWord() const { return mReplaceWord; }
    void SetReplaceWord(const std::string& word) { mReplaceWord = word; }

    QLineEdit* GetEditText() const { return mEditText; }
    QComboBox* GetHistoryPopUp() const { return mHistoryPopUp; }
    QComboBox* GetLanguagePopUp() const { return mLanguagePopUp; }
    QPushButton* GetReplace() const { return mReplace; }
    QWidget* GetDisplayTextView() const { return mDisplayTextView; }
    OMThesaurusQuireText* GetTextQuire() const;
    const std::shared_ptr<OVQuireText>& GetDefinitionText() const { return mDefinitionText; }

private:
    OMThesaurusDialogController();
    void BuildWindow();
    void InitializeWindow();
    void CenterWindow();

    QLineEdit* mEditText = nullptr;
    QComboBox* mHistoryPopUp = nullptr;
    QComboBox* mLanguagePopUp = nullptr;
    QPushButton* mReplace = nullptr;
    QWidget* mDisplayTextView = nullptr;
    OMThesaurusQuireTextController* mThesaurusQuireController = nullptr;
    std::shared_ptr<OVQuireText> mDefinitionText;
    std::string mReplaceWord;
    // The history holds only the placeholder.
    bool mHistoryIsPlaceholder = false;
};
