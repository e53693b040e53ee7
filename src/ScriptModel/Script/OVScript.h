#pragma once

#include "OVColumnPref.h"
#include "OVElementList.h"
#include "OVGenericRange.h"
#include "OVIdentityObject.h"
#include "OVSPTextScript.h"
#include "OVSubject.h"
#include "OVUndoable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OVDeletionMgr;
class OVElement;
class OVIStream;
class OVMoreContinued;
class OVOStream;
class OVRangeSpec;
class OVSPText;
class OVTextPosition;
class OVUndoMgr;
class OVUndoObject;

// The model of one script: it owns the script text, holds the element list,
// the deletion places and the MORE and CONT'D settings the text's bundle
// streams, and answers the script-level queries of views and commands. A
// script made without an undo manager (a scratch script that only supplies a
// configured script text) keeps no undo history.
class OVScript : public OVUndoable, public OVSubject, public OVIdentityObject, public OVSPTextScript
{
public:
    OVScript();
    explicit OVScript(OVUndoMgr* undoManager);
    OVScript(const OVScript&) = delete;
    OVScript& operator=(const OVScript&) = delete;
    ~OVScript() override;

    // The script's own undo records come with the commands that use them;
    // until then every id gets the text's record.
    OVUndoMgr* GetUndoMgr() override { return mUndoMgr; }
    std::unique_ptr<OVUndoObject> CreateUndoObject(int commandId) override;

    OVSPText* GetText() const { return mText.get(); }
    std::shared_ptr<OVSPText> GetTextShared() const { return mText; }
    OVElementList& GetElementList() override { return mElementList; }
    OVDeletionMgr& GetDeletionMgr() override { return *mDeletionMgr; }
    OVMoreContinued& GetMoreContinued() override { return *mMoreContinued; }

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
    // Scenes come from the headings of the text; none is collected yet, so
    // the list is empty.
    int GetSceneCount() const { return 0; }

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

    const void* GetSender() const override { return static_cast<const OVScript*>(this); }
    // Every paragraph of the element named source gets the type of the one
    // named target; nothing when either is missing or they are the same.
    void ConvertParagraphElements(const std::string& source, const std::string& target);
    void ConvertLegacyAutoCastList(bool autoCastList, const std::string& elementName) override;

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
    // Takes every field of the settings.
    void SetMoreContinued(const OVMoreContinued& settings);

private:
    // Appends the eight colours a new script offers its scenes, named by the
    // program's string list.
    void AddDefaultSceneColors();
    // Rebuilds the scene list when it is stale.
    void UpdateScenes();

    int mCastListSortOrder;
    std::vector<std::string> mCustomCastOrder;
    bool mNavigatorRefreshPending;
    bool mDirtyStartPending;
    OVGenericRange<int> mDirtySceneRange;
    std::shared_ptr<OVSPText> mText;
    OVElementList mElementList;
    std::unique_ptr<OVDeletionMgr> mDeletionMgr;
    std::unique_ptr<OVMoreContinued> mMoreContinued;
    OVUndoMgr* mUndoMgr;
    bool mSceneListStale;
    std::string mCharacterNavSortColumn;
    bool mCharacterNavSortAscending;
    std::vector<OVTableTypes::ColumnPrefs> mCharacterNavColumns;
    bool mOpening;
};
