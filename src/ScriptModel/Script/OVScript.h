#pragma once

#include "OVColumnPref.h"
#include "OVElementList.h"
#include "OVGenericRange.h"
#include "OVIdentityObject.h"
#include "OVObserver.h"
#include "OVPeriodicAction.h"
#include "OVPeriodicActionInvoker.h"
#include "OVSPTextScript.h"
#include "OVScene.h"
#include "OVSubject.h"
#include "OVUndoable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OVAutoContinuedsProcessorBase;
class OVCastList;
class OVCharacterHighlightList;
class OVDeletionMgr;
class OVElement;
class OVIStream;
class OVMoreContinued;
struct OVNotification;
class OVOStream;
class OVRangeSpec;
class OVSPText;
class OVSceneCopyScrap;
class OVSceneMeasures;
class OVTextPosition;
class OVUndoMgr;
class OVUndoObject;

// The model of one script: it owns the script text, holds the element list,
// the deletion places and the MORE and CONT'D settings the text's bundle
// streams, and answers the script-level queries of views and commands. A
// script made without an undo manager (a scratch script that only supplies a
// configured script text) keeps no undo history.
class OVScript : public OVUndoable,
                 public OVObserver,
                 public OVSubject,
                 public OVIdentityObject,
                 public OVPeriodicAction,
                 public OVSPTextScript
{
public:
    using Scenes = std::vector<OVScene>;
    // The script's undo records for the ids it answers, or null; the
    // production features install it at start-up.
    using UndoObjectFactory =
        std::function<std::unique_ptr<OVUndoObject>(int commandId, OVScript& script)>;
    static void SetUndoObjectFactory(UndoObjectFactory factory);
    static bool HasUndoObjectFactory();

    OVScript();
    explicit OVScript(OVUndoMgr* undoManager);
    OVScript(const OVScript&) = delete;
    OVScript& operator=(const OVScript&) = delete;
    ~OVScript() override;

    // The installed factory's record for the id; without one, or for an id
    // it does not answer, the text's record of that kind.
    OVUndoMgr* GetUndoMgr() override { return mUndoMgr; }
    std::unique_ptr<OVUndoObject> CreateUndoObject(int commandId) override;
    // The scene holding the offset, when it is omitted, gets its text back.
    void UnomitSceneAt(std::int32_t offset) override;

    OVSPText* GetText() const { return mText.get(); }
    std::shared_ptr<OVSPText> GetTextShared() const { return mText; }
    OVElementList& GetElementList() override { return mElementList; }
    OVDeletionMgr& GetDeletionMgr() override { return *mDeletionMgr; }
    OVMoreContinued& GetMoreContinued() override { return *mMoreContinued; }
    // Keeps the cues' CONT'D in step while the user is idle; null when no
    // maker was installed when the script was made.
    OVAutoContinuedsProcessorBase* GetAutoContinuedsProcessor() const
    {
        return mAutoContinuedsProcessor.get();
    }

    int GetCastListSortOrder() const { return mCastListSortOrder; }
    void SetCastListSortOrder(int order) { mCastListSortOrder = order; }
    std::vector<std::string> GetCustomCastOrder() const { return mCustomCastOrder; }
    void SetCustomCastOrder(const std::vector<std::string>& order) { mCustomCastOrder = order; }
    std::string GetCharacterNavSortColumn() const { return mCharacterNavSortColumn; }
    void SetCharacterNavSortColumn(const std::string& column) { mCharacterNavSortColumn = column; }
    bool GetCharacterNavSortAscending() const { return mCharacterNavSortAscending; }
    void SetCharacterNavSortAscending(bool ascending) { mCharacterNavSortAscending = ascending; }
    std::vector<OVTableTypes::ColumnPrefs> GetCharacterNavColumns() const
    {
        return mCharacterNavColumns;
    }
    void SetCharacterNavColumns(const std::vector<OVTableTypes::ColumnPrefs>& columns)
    {
        mCharacterNavColumns = columns;
    }
    bool IsOpening() const { return mOpening; }
    // The scene list waits to be rebuilt after a change of the text.
    bool IsSceneListStale() const { return mSceneListStale; }
    // A navigator refresh waits for the script's next idle pass.
    bool IsNavigatorRefreshPending() const { return mNavigatorRefreshPending; }

    // ---- notifications and idle work: OVScriptUpkeep.cpp ----

    // Text changes mark the scene list stale and queue one "build scene
    // list at idle"; the script's own requests rebuild scenes or cast lists;
    // any notification but the two of opening asks for a navigator refresh.
    void Notify(const OVNotification& notification) override;
    // Rebuilds the cast lists of the changed scenes, then refreshes the
    // navigator when asked to; only while the user is idle.
    void DoPeriodicAction() override;
    bool HasPendingWork() const override;
    // The range of text whose scenes wait for their cast lists: (-2, -2)
    // nothing, (-1, -1) every scene; one end still -2 while the change that
    // started it goes on.
    OVGenericRange<int> GetDirtySceneRange() const { return mDirtySceneRange; }
    // Rebuilds the cast lists of the scenes of the dirty range, when its two
    // ends are known.
    void RebuildDirtySceneCastLists();
    // Before a write: while changes wait for the idle ticks, every scene's
    // cast list is built from the text as it is, so that a file written
    // before the ticks matches one written after.
    void CatchUpSceneCastLists();

    // ---- scene list: OVScriptScenes.cpp ----

    int GetSceneCount() const { return static_cast<int>(mScenes.size()); }
    Scenes::const_iterator GetScenesBegin() const { return mScenes.begin(); }
    Scenes::const_iterator GetScenesEnd() const { return mScenes.end(); }
    // The empty scene for an index outside the list.
    OVScene GetScene(int index) const;
    // -1 at or past the count.
    int GetSceneStart(int index) const;
    // Pages and eighths of the text before the first scene heading; "0" when
    // the script starts with a heading or has no scene.
    std::string GetPrologueLengthText() const;
    // The count when no scene equals it.
    int IndexOfScene(const OVScene& scene) const;
    // The scene holding the offset; the end of the text is in the last
    // scene; the count when no scene holds it. Edits the list still waits
    // for are followed: the index is the one the list will give the scene.
    int GetSceneIndexAt(int offset) const;
    int GetCurrentSceneIndex() const;
    // The scenes that overlap the range, the one holding its start included;
    // an empty heading after the text's last return is a scene of its own.
    Scenes CollectScenes(const OVRangeSpec& range) const;
    // Brings the list up to date when it is stale and posts "Script
    // Changed". After edits only the paragraphs they wrote are looked at;
    // after an element change without an edit, the whole text.
    void UpdateScenes();
    // How many times the list was made from a walk over the whole text.
    std::size_t GetWholeSceneWalks() const { return mWholeSceneWalks; }
    // How many scene lookups read the scenes' ranges from the text.
    std::size_t GetSceneRangeLookups() const { return mSceneRangeLookups; }
    // How many scene ranges CollectScenes read from the text for a part.
    std::size_t GetSceneRangeWalks() const { return mSceneRangeWalks; }
    void RebuildAllSceneCastLists();

    // The element whose style sheet the paragraph at the position carries;
    // null when no element carries it.
    OVElement* GetElementAt(const OVTextPosition& position) override;
    // That element's type code, 0 when there is none.
    int GetElementTypeAt(const OVTextPosition& position) override;

    bool HasLockedPages() const;
    // Pages and eighths of the text before the first scene; "0" without a
    // scene.
    std::string GetPreSceneLength() const;

    void RebuildScenes() override;
    // The pre-scene length and each scene's length, "PAGE", then each
    // scene's page label: a summary for other readers, never read back.
    void WriteSceneInfo(OVOStream& stream) override;
    void ReadSceneInfo(OVIStream& stream) override;
    // While writing, the scene list and every scene's length come from one
    // walk over the paragraphs.
    void BeginWritingScenes() override;
    void EndWritingScenes() override;

    const void* GetSender() const override { return static_cast<const OVScript*>(this); }
    // A number no other script made in this run has: the source token of
    // dragged scenes (an address cut to 32 bits could repeat).
    std::int32_t GetSessionSerial() const { return mSessionSerial; }
    // Every paragraph of the element named source gets the type of the one
    // named target; nothing when either is missing or they are the same.
    void ConvertParagraphElements(const std::string& source, const std::string& target);
    void ConvertLegacyAutoCastList(bool autoCastList, const std::string& elementName) override;

    // ---- scene editing: OVScriptSceneEditing.cpp ----

    // An empty Scene Heading before the scene; an index at or past the count
    // appends one, a negative one changes nothing.
    void InsertScene(int index);
    // An empty Scene Heading after the last scene.
    void AppendScene();
    // Deletes the scenes' text, the highest index first; the last scene
    // takes the return before it along.
    void DeleteScenes(const Scenes& scenes);
    // The scene clipboard, each through a command handler made for the
    // one operation: one undo step each but Copy.
    void PasteScenes(int index);
    void CutScenes(const Scenes& scenes);
    void CopyScenes(const Scenes& scenes);
    void ClearScenes(const Scenes& scenes);
    // The scrap's scenes before scene index; after the last one when the
    // index is not below the count.
    void PasteSceneScrap(OVSceneCopyScrap& scrap, int index);

    // ---- cast lists: OVScriptCast.cpp ----

    // The speaking characters' highlight entries, in name order; a name
    // without one gets one, highlighting off.
    OVCharacterHighlightList GetCharacterHighlights();
    void SetCharacterHighlights(const OVCharacterHighlightList& highlights);
    // The character navigator's name and arc columns of a renamed character
    // move to the end under the new name (upper-cased in place).
    void RenameCharacterColumns(const std::string& oldName, std::string& newName);
    // With the custom sort kind, the list's names become the custom order.
    void SaveCastListOrder(const OVCastList& castList);
    // Called before the selection's paragraph takes the paragraph style: a
    // heading about to become another element hands its scene's cast list
    // to the previous scene and keeps none.
    void WillChangeParagraphStyle(int paragraphStyleId);
    // A scene whose heading went with the deleted characters hands its cast
    // list to the scene it ran into; a scene deleted to its end, or one whose
    // heading was only moved, hands nothing. The scenes after the deletion
    // move back with their headings.
    void AdjustScenesForDeletion(std::int32_t offset, std::int32_t delta) override;
    // For a run of deletions the list is rebuilt from the text after (a save
    // taking its summary objects out again, one by one): meanwhile the
    // deletions leave the list as it stands, since moving every later scene
    // at each would make the run cost the square of the script. The end
    // rebuilds the list when a deletion came and answers whether one did.
    void DeferSceneMoves();
    bool EndDeferredSceneMoves();
    // How many scenes deletions moved in the list, for the tests of a
    // deletion's cost.
    std::size_t GetScenesMovedByDeletions() const { return mScenesMovedByDeletions; }
    // The scenes' lengths follow a format change: the scene list is rebuilt
    // at the next centre tick.
    void ParagraphFormatChanged(std::int32_t styleSheetID) override;
    // Members missing from the target join it, not speaking; the arc beats
    // of a member in both are joined by a blank line.
    void MergeSceneCastLists(OVScene& target, const OVScene& source);

    // ---- element operations: OVScriptEditing.cpp ----

    // Gives every paragraph of the range the element's style sheet, last
    // paragraph first, under one text lock. Unless keepText is set, a
    // paragraph that changes to or from Parenthetical gains or loses its
    // parentheses. A paragraph that stops being a heading loses its scene's
    // title, summary and colour; every paragraph loses its scene number.
    // Without an element nothing changes.
    void SetElement(const OVElement* element, const OVRangeSpec& range, bool keepText) override;
    // The list's element of the type; nothing when the list has none.
    void SetElementType(int typeCode, const OVRangeSpec& range, bool keepText) override;
    // Encloses the paragraph's text in parentheses, adding only the missing
    // ones; an empty paragraph gets "()" with the caret between.
    void AddParentheses(const OVTextPosition& position);
    // Takes a leading "(" and a trailing ")" off the paragraph's text.
    void RemoveParentheses(const OVTextPosition& position);
    // Defines (or, with redefine, redefines) the element's style sheet in the
    // text. A Parenthetical's first line starts the width of "(" further
    // left, so that the parenthesis hangs outside the text column.
    void ApplyElementStyle(OVElement& element, bool redefine);
    void ApplyElementStyles(bool redefine) override;
    // Appends the default element set (a new script's list is empty) and
    // defines every element's style sheet afresh.
    void SetDefaultElements();
    std::int32_t FindPrecedingCharacter(std::string& text, const OVTextPosition& position,
                                        bool& passedAction, bool& passedSceneHeading,
                                        bool stripExtension) override;
    // The start of the first paragraph from the one at the position on
    // whose element is that very element, or -1.
    std::int32_t FindNextParagraphOfElement(const OVElement* element,
                                            const OVTextPosition& position);
    // Takes every field of the settings. When automatic CONT'D was on and
    // goes off, or its dialogue-top text changes, the old text first leaves
    // every cue.
    void SetMoreContinued(const OVMoreContinued& settings);

private:
    // The cast-list half of AdjustScenesForDeletion, on the offsets from
    // before the deletion of [from, to).
    void MergeSceneWhoseHeadingWent(std::int64_t from, std::int64_t to);
    // The text as the sender of its notifications.
    const void* GetTextSender() const;
    // As the public one; a whole-text range is answered from the walk given,
    // when there is one, instead of a walk of its own.
    Scenes CollectScenes(const OVRangeSpec& range, const OVSceneMeasures* measures) const;
    // Brings the list up to date from what the edits since mSceneListMark
    // wrote: headings outside it are kept (moved), paragraphs inside it
    // looked at again. False when the journal cannot tell.
    bool FollowScenesThroughEdits();
    // The list's headings as FollowScenesThroughEdits would make them,
    // without changing the list.
    bool FollowSceneStarts(std::vector<int>& starts) const;
    // Appends the offsets of the headings of the paragraphs starting from
    // first through last (and an empty heading after the text's last
    // return, when last reaches the end).
    void AppendHeadingStarts(int first, int last, std::vector<int>& starts) const;
    // The list's headings where they stand now, in text order; null when
    // only the scenes' ranges can tell.
    const std::vector<int>* CurrentSceneStarts() const;
    // GetSceneIndexAt from the scenes' ranges in the text.
    int WalkToSceneIndexAt(int offset) const;
    // The text was edited or formatted since mSceneListMark, or the
    // journal cannot tell.
    bool EditedSinceSceneList() const;

    void StartObserving();
    // Posts "Script Destroyed", drops the queued scene-list rebuild and
    // takes back every registration.
    void StopObserving();
    void DeleteScene(int index);
    void DeleteSceneAtEnd(int index);
    // Appends the eight colours a new script offers its scenes, named by the
    // program's string list.
    void AddDefaultSceneColors();

    int mCastListSortOrder;
    std::vector<std::string> mCustomCastOrder;
    bool mNavigatorRefreshPending;
    std::unique_ptr<OVPeriodicActionInvoker> mPeriodicInvoker;
    bool mDirtyStartPending;
    OVGenericRange<int> mDirtySceneRange;
    std::shared_ptr<OVSPText> mText;
    Scenes mScenes;
    OVElementList mElementList;
    std::unique_ptr<OVDeletionMgr> mDeletionMgr;
    std::unique_ptr<OVMoreContinued> mMoreContinued;
    std::unique_ptr<OVAutoContinuedsProcessorBase> mAutoContinuedsProcessor;
    OVUndoMgr* mUndoMgr;
    bool mSceneListStale;
    // The text's journal mark when the scene list was last brought up to
    // date (0: only a walk over the whole text can), and its headings then:
    // the list itself moves with deletions meanwhile.
    std::uint64_t mSceneListMark = 0;
    std::vector<int> mSceneStartsAtMark;
    std::size_t mWholeSceneWalks = 0;
    // The headings followed through the edits from mFollowedListMark to
    // mFollowedStartsMark, for lookups before the list is updated.
    mutable std::vector<int> mFollowedStarts;
    mutable std::uint64_t mFollowedStartsMark = 0;
    mutable std::uint64_t mFollowedListMark = 0;
    mutable std::size_t mSceneRangeLookups = 0;
    mutable std::size_t mSceneRangeWalks = 0;
    // While a write lasts: whether it does, and the walk its rebuild of the
    // scene list made.
    bool mWritingScenes = false;
    // Between DeferSceneMoves and its end: whether the run lasts, and
    // whether a deletion came in it.
    bool mSceneMovesDeferred = false;
    bool mSceneMovesSkipped = false;
    std::size_t mScenesMovedByDeletions = 0;
    std::unique_ptr<OVSceneMeasures> mWriteWalk;
    std::string mCharacterNavSortColumn;
    bool mCharacterNavSortAscending;
    std::vector<OVTableTypes::ColumnPrefs> mCharacterNavColumns;
    bool mOpening;
    std::int32_t mSessionSerial;
};
