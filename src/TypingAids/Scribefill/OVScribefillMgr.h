#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVScribefillHandoff.h"

#include <memory>
#include <string>
#include <vector>

class OVCharacter;
class OVScribefillWindow;
class OVNameObject;
class OVSPText;
class OVTextPosition;

// The Scribefill lists of a script: learnt a paragraph at a time, rebuilt
// from the whole script, replaced wholesale, asked for a character. The
// program installs it as the script model's Scribefill hand-off, through
// which the importers and the keys reach it.
class OVScribefillMgr : public OVScribefillHandoff
{
public:
    // The lists of SetList and RebuildList.
    static constexpr int kCharacterNames = 1;
    static constexpr int kCharacterExtensions = 2;
    static constexpr int kSceneIntros = 3;
    static constexpr int kSceneLocations = 4;
    static constexpr int kSceneTimes = 5;
    static constexpr int kTransitions = 6;

    // Session states.
    static constexpr int kIdle = 0;
    static constexpr int kElementList = 2;

    OVScribefillMgr();
    ~OVScribefillMgr() override;

    bool PreviewKey(const OVTextKeyEvent& event) override;
    void DidHandleKey(const OVTextKeyEvent& event) override;
    void BeginSessionAtCaret(OVSPText& text) override;
    void BeginSessionForClick(const OVTextMouseEvent& event) override;
    void Redraw(OVSPText& text) override;

    bool IsKnownCharacter(OVSPText& text, const std::string& paragraph) const override;
    void LearnParagraph(const std::string& paragraph, OVSPText& text, int elementType) override;
    void RebuildList(OVSPText& text, int listKind) override;

    void CompleteSession() override;
    void Dismiss() override;
    int GetSessionState() const override;
    int GetSessionElementType() const override { return mSession ? mListKind : -1; }
    bool GuessesCharacter() const override { return mGuessCharacters; }
    bool TabsToCharacterExtension() const override { return mTabToCharacterExtension; }
    std::string GetGuessedCharacter() const override { return mPending; }
    // The name of the list being completed, in a heading or a cue of the
    // session's text; "" otherwise.
    std::string GetStatusCaption(OVSPText& text, const OVElement& element) const override;
    std::string GetListKindLabel(OVSPText& text, const OVElement& element) const;

    // ---- sessions: the completion in the caret paragraph ----

    // Makes the session of the element type current, bound to the text; a
    // change of kind closes the pop-up.
    void StartSession(OVSPText& text, int elementType);
    // Commits (when asked) the completion and closes the pop-up.
    void EndSession(bool commit);
    void HideList();
    // The element list applies its choice; the completion list commits.
    void AcceptSelection();
    // Keys while no list is open; answers whether the key was taken.
    bool HandleKey(const OVTextKeyEvent& event);
    bool IsEnabledForElement(int elementType) const;
    // The list (session numbering) the parser finds at the caret; -1 with
    // no session or no list there.
    int GetCaretListKind() const;
    // What a commit would add to the typed text.
    std::string GetCompletionSuffix() const;
    // Inserts s at the selection without the part the paragraph already
    // ends with.
    void InsertWithOverlap(const std::string& s);
    OVScribefillWindow& GetWindow() { return *mWindow; }
    bool IsListVisible() const;
    // The offered completion draws again where it showed and where it shows
    // now; the rest of the text draws what its edits change by itself.
    void RedrawText();
    // Below the caret's line on the screen, the line's height on screen
    // given back; a session's.
    OVGenericPoint<int> CaretAnchor(int& lineHeight) const;

    // Settings, read from the preferences at start-up.
    void Startup();
    void LoadPreferences();
    void SavePreferences() const;
    bool UsesWindow() const { return mUseWindow; }

    bool mCharacterListsOn = true;
    bool mTransitionListOn = true;
    bool mSceneHeadingListsOn = true;
    bool mAlphabetize = false;
    int mWindowRect[4] = {0, 0, 0, 0};
    unsigned short mColor[3] = {32896, 32896, 32896};
    bool mGuessCharacters = true;
    bool mTabToCharacterExtension = false;
    bool mAutoPositionWindow = true;
    bool mUseWindow = true;

    void SetList(OVSPText& text, const std::vector<std::string>& names, int listKind);
    // Adds the name unless the script's character list holds it already.
    void AddCharacter(const std::string& name, OVSPText& text);
    // A name found among the earlier entries comes back with its actor.
    void AddCharacter(const std::string& name, OVSPText& text,
                      const std::vector<OVCharacter>& earlier);

    // Renames a character: whole words of the old name, ignoring case, in
    // the character list and then in the other five lists; the character
    // list comes out sorted when anything changed.
    void ReplaceCharacterName(const std::string& oldName, const std::string& newName,
                              OVSPText& text);

    // One manager for the program, installed as the hand-off.
    static void Install();
    static void Remove();

    static OVScribefillMgr* GetInstalledMgr();

private:
    void AdoptWindow(std::unique_ptr<OVScribefillWindow> window);
    OVGenericRect<int> SavedFrame() const;
    std::string ParagraphText() const;
    int CaretInParagraph() const;
    std::vector<std::string> ListOf(int listKind) const;
    std::string CurrentPart(const std::string& typed) const;
    // The offset in the paragraph where the part at the caret ends.
    int PartEnd() const;
    // The same in the session's text.
    OVTextPosition CompletionEnd() const;
    std::string FindFirstMatch(const std::string& prefix) const;
    void FillWindow(int listKind, const std::string& prefix);
    void ShowWindow();
    // Types the rest of the scene-heading separator the caret stands in.
    void CompleteSeparator();
    void RefreshList(bool force);
    bool StartListAtListPoint(const OVTextKeyEvent& event);
    bool IsAtListPoint() const;
    bool Commit();
    bool CancelCompletion();
    bool SameLetterCycle(const OVTextKeyEvent& event);
    bool CompletionKey(const OVTextKeyEvent& event);
    bool ElementListKey(const OVTextKeyEvent& event);
    void ShowElementList();
    void ApplyChosenElement();
    void RefreshAfterTyping(const OVTextKeyEvent& event);
    void ResetSession();
    void GuessCharacter();
    // "(" in a cue: the extension's parenthesis and its list.
    bool OpenExtensionList(const OVTextKeyEvent& event);
    bool InsertPending();

    std::unique_ptr<OVScribefillWindow> mWindow;
    OVSPText* mSession = nullptr;
    int mElementType = -1;
    int mState = kIdle;
    int mListKind = -1;
    int mRepeatIndex = 0;
    char mFirstLetter = 0;
    bool mSkip = true;
    std::string mTypedPrefix;
    int mExpectedCaret = -1;
    // The guessed speaker waiting in an empty cue.
    std::string mPending;
    // Where the offered rest was last asked to show, in document units.
    OVGenericRect<int> mShownCompletion;

    // The common rule: nothing empty, nothing equal ignoring case.
    static void AddName(std::vector<OVNameObject>& list, const std::string& name);
    static void AddExtension(OVSPText& text, const std::string& extension);
};
