#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class OMFindDialog;
class OVDocFindReplace;
class OVPageFinder;
class OVParDataFinder;
class OVParagraphFinder;
class OVRevisionFinder;
class OVSceneFinder;
class OVScriptNoteFinder;
class OVTextDisplay;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The floating Find/Replace window: the Find tab (find and replace texts
// with their histories, the options, the element list, the result) and the
// Go To tab (the kind, its target, Previous, Next and Go). It owns the
// search objects of both tabs; the Find and Go To page objects fill and read
// it. Texts cross to Qt in Mac OS Roman.
class OMFindController : public QDialog
{
public:
    // The tabs, and the window's name ("Find").
    static constexpr int kFindTab = 0;
    static constexpr int kGoToTab = 1;

    explicit OMFindController(QWidget* parent = nullptr);
    ~OMFindController() override;

    OMFindController(const OMFindController&) = delete;
    OMFindController& operator=(const OMFindController&) = delete;

    void SetFindReplaceDialog(OMFindDialog* dialog) { mFindReplaceDialog = dialog; }
    OMFindDialog* GetFindReplaceDialog() const { return mFindReplaceDialog; }

    // ---- Find tab ----
    // The buttons: the Find page's Find, Replace and Replace All.
    void FindAction();
    void ReplaceAction();
    void ReplaceAllAction();
    // The Find tab, its find field focused, the result emptied.
    void SelectFind();
    void SetResultsLabel(const std::string& text);
    std::string GetResultsLabel() const;
    // Restarts the search from the front document's selection.
    void SetupFindReplace();
    std::string GetFindText() const;
    void SetFindText(const std::string& text);
    std::string GetReplaceText() const;
    bool GetMatchCase() const;
    bool GetWholeWords() const;
    bool GetFindBackwards() const;
    void EnableButtons(bool enable);
    bool IsTextPane() const { return mIsTextPane; }
    // Most recent first, one entry per text, never an empty one.
    void UpdateFindHistory();
    void UpdateReplaceHistory();
    const std::vector<std::string>& GetFindHistory() const { return mFindHistory; }
    const std::vector<std::string>& GetReplaceHistory() const { return mReplaceHistory; }
    // Writes the find text to the process's find buffer.
    void UpdateFindPasteboard();
    // The element list: one check box per element name.
    struct ElementEntry
    {
        std::string mDescription;
        bool mFind = true;
    };
    void SetElements(const std::vector<ElementEntry>& elements);
    std::vector<ElementEntry> GetElements() const;
    OVDocFindReplace* GetFindReplace() const { return mFindReplace.get(); }

    // ---- Go To tab ----
    void SelectGoto();
    // The Go To tab on a kind.
    void SelectGotoPane(int kind);
    int GetGoToType() const { return mGoToType; }
    void SetGoToType(int kind);
    void SetGoToKinds(const std::vector<std::string>& kinds);
    // Lists of the Go To kinds: each row's description.
    void SetBookmarks(const std::vector<std::string>& names);
    void SetLabels(const std::vector<std::string>& names);
    void SetRevisions(const std::vector<std::string>& names);
    void SetNoteKinds(const std::vector<std::string>& names);
    void SetTextPaneActive(bool active);
    bool IsTextPaneActive() const { return mTextPaneActive; }
    // Whether Go can act on the current kind and its target.
    bool CanGo();
    // Enables Go and the default button as CanGo says.
    void UpdateCanGo();
    void UpdateDefaultButton();
    void Go();
    // Next (0) or Previous (1) of the current kind.
    void NextWithDirection(int direction);
    OVParDataFinder& GetParDataFinder() { return *mParDataFinder; }
    QLineEdit* GetGoToPageField() const { return mGoToPageField; }
    QTabWidget* GetTabView() const { return mTabView; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildFindTab(QWidget& tab);
    void BuildGoToTab(QWidget& tab);
    void ConnectControls();
    static void AddToHistory(std::vector<std::string>& history, QComboBox& field,
                             const std::string& text);
    // The Find tab's element flags written to the front script.
    void WriteElementFlags();
    // The Go To kind or target changed: lists and Go follow.
    void GoToInputChanged();
    void RefreshGoToPage();
    OVTextDisplay* GetGoToDisplay() const;
    std::string SelectedDescription(const QListWidget& list) const;

    OMFindDialog* mFindReplaceDialog = nullptr;
    bool mIsTextPane = false;
    bool mTextPaneActive = false;
    int mGoToType = 0;
    bool mFillingElements = false;
    bool mSettingKinds = false;
    std::vector<std::string> mFindHistory;
    std::vector<std::string> mReplaceHistory;

    QTabWidget* mTabView;
    QComboBox* mFindField;
    QComboBox* mReplaceField;
    QCheckBox* mBackwardsBox;
    QCheckBox* mMatchCaseBox;
    QCheckBox* mWholeWordsBox;
    QListWidget* mElementList;
    QLabel* mResultLabel;
    QPushButton* mFindButton;
    QPushButton* mReplaceButton;
    QPushButton* mReplaceAllButton;
    QComboBox* mGoToTypeCombo;
    QStackedWidget* mGoToTargets;
    QLineEdit* mGoToPageField;
    QLineEdit* mGoToSceneField;
    QComboBox* mElementsCombo;
    QLineEdit* mGoToParStartField;
    QListWidget* mBookmarksTable;
    QListWidget* mRevisionsTable;
    QListWidget* mLabelsTable;
    QListWidget* mNotesTable;
    QPushButton* mPreviousButton;
    QPushButton* mNextButton;
    QPushButton* mGoButton;

    std::unique_ptr<OVDocFindReplace> mFindReplace;
    std::unique_ptr<OVParagraphFinder> mParagraphFinder;
    std::unique_ptr<OVParDataFinder> mParDataFinder;
    std::unique_ptr<OVPageFinder> mPageFinder;
    std::unique_ptr<OVRevisionFinder> mRevisionFinder;
    std::unique_ptr<OVSceneFinder> mSceneFinder;
    std::unique_ptr<OVScriptNoteFinder> mNoteFinder;
};
