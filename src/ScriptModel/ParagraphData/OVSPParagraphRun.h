#pragma once

#include "OVAbstractParagraphRun.h"
#include "OVCastList.h"
#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVParagraphHotArea.h"
#include "OVStreamObject.h"

#include <string>
#include <vector>

class OVGraphics;
class OVQuireText;
class OVSPText;

// The data of one script paragraph: its number, label and bookmark, a
// value carried over from the older formats, and for a scene heading the
// scene's title, summary, colour and cast list; the ids of the script notes
// anchored in the paragraph; and two states of the moment (the scene's cast
// list has been computed, the note icon is highlighted) that belong to the
// run in place and are neither assigned nor stored.
class OVSPParagraphRun : public OVAbstractParagraphRun, public OVStreamObject
{
public:
    // Unset, no colour (-1).
    OVSPParagraphRun();
    // The older binary reader's run; no title, no colour.
    OVSPParagraphRun(const OVGenericRange<int>& range, const std::string& number,
                     const std::string& label, const std::string& bookmark, int legacyValue,
                     const std::string& summary);
    // Copies everything, the two states included; shares the user data.
    OVSPParagraphRun(const OVSPParagraphRun& other);
    OVSPParagraphRun(OVSPParagraphRun&& other) noexcept;
    ~OVSPParagraphRun() override;

    // Only from another OVSPParagraphRun (std::bad_cast otherwise).
    OVAbstractParagraphRun& operator=(const OVAbstractParagraphRun& other) override;
    // The range, the user data, the strings, the legacy value, the colour,
    // the cast list and the note ids; the target keeps its two states.
    OVSPParagraphRun& operator=(const OVSPParagraphRun& other);
    // Runs moved within their manager's vector as others come and go carry
    // everything, their states included.
    OVSPParagraphRun& operator=(OVSPParagraphRun&& other) noexcept;

    // Range, number, label, bookmark, legacy value, summary, title, colour
    // index, then a name, speaking flag and arc beat per cast member. The
    // note ids, the user data and the two states are not stored.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const std::string& GetNumber() const { return mNumber; }
    void SetNumber(const std::string& number) { mNumber = number; }
    const std::string& GetLabel() const { return mLabel; }
    void SetLabel(const std::string& label) { mLabel = label; }
    const std::string& GetSummary() const { return mSummary; }
    void SetSummary(const std::string& summary) { mSummary = summary; }
    const std::string& GetTitle() const { return mTitle; }
    void SetTitle(const std::string& title) { mTitle = title; }
    const std::string& GetBookmark() const { return mBookmark; }
    void SetBookmark(const std::string& bookmark) { mBookmark = bookmark; }
    int GetLegacyValue() const { return mLegacyValue; }
    int GetColorIndex() const { return mColorIndex; }
    void SetColorIndex(int index) { mColorIndex = index; }
    bool IsCastListBuilt() const { return mCastListBuilt; }
    void SetCastListBuilt(bool built) { mCastListBuilt = built; }
    bool IsNoteIconHighlighted() const { return mNoteIconHighlighted; }
    void SetNoteIconHighlighted(bool highlighted) { mNoteIconHighlighted = highlighted; }

    // Script notes anchored in the paragraph, in anchoring order.
    std::vector<int> GetScriptNoteIDs() const { return mScriptNoteIDs; }
    int GetScriptNoteCount() const { return static_cast<int>(mScriptNoteIDs.size()); }
    void SetScriptNoteIDs(const std::vector<int>& ids) { mScriptNoteIDs = ids; }
    void AddScriptNoteID(int id) { mScriptNoteIDs.push_back(id); }
    // The first equal id; nothing when absent.
    void RemoveScriptNoteID(int id);

    OVCastList GetCastList() const { return mCastList; }
    void SetCastList(const OVCastList& castList) { mCastList = castList; }
    // The cast edits keep the list in the sort kind given, which is that of
    // the script owning the run; without one, the front script's.
    void AddCastMember(const std::string& name, const std::string& arcBeat, bool speaking);
    void AddCastMember(const std::string& name, const std::string& arcBeat, bool speaking,
                       int sortKind);
    // Only a member that does not speak.
    void RemoveCastMember(const std::string& name);
    // Nothing unless a member has exactly the old name.
    void RenameCastMember(const std::string& oldName, const std::string& newName);
    void RenameCastMember(const std::string& oldName, const std::string& newName, int sortKind);
    OVCastList GetNonSpeakingCastMembers() const;
    // The arc beat of the member named like the name upper-cased and trimmed
    // of blanks, tabs and returns; "" when none.
    std::string GetCharacterArc(const std::string& name) const;
    void SetCharacterArc(const std::string& name, const std::string& arcBeat);
    void SetCharacterArc(const std::string& name, const std::string& arcBeat, int sortKind);

    // Nothing worth keeping: no string, no colour, no cast, no note. The
    // legacy value, the states and the user data do not count.
    bool IsEmpty() const;

    // The icon shown in the margin of a paragraph with notes: 13 by 11
    // points, 26 points in from the right of the text's wrap area, its
    // bottom a point above the bottom of the paragraph's first line; in
    // document coordinates.
    OVGenericRect<int> GetNoteIconRect(OVQuireText& text) const;
    // The icon's area in view coordinates; none without a note.
    std::vector<OVParagraphHotArea> GetNoteIconAreas(OVQuireText& text) const;
    // The stock image of the first note's colour (1 to 7 for the seven note
    // colours, 0 for any other or an unknown note); highlighted, 8 more and
    // 2 points larger on every side. toView draws in view coordinates.
    void DrawNoteIcon(OVGraphics& graphics, OVSPText& text, bool toView) const;
    // The same in document coordinates moved by the offset (a drawing
    // pass's origin less its scroll position).
    void DrawNoteIconAt(OVGraphics& graphics, OVSPText& text,
                        const OVGenericPoint<int>& offset) const;
    // With redraw 1 the icon's place, highlighted size, is drawn again.
    void SetNoteIconHighlight(OVGraphics& graphics, OVSPText& text, int redraw, bool highlighted);
    // A click inside the icon brings the script notes forward and selects
    // the first note (one click) or goes to it (more), un-highlighting the
    // icon. Answers whether the click was taken.
    bool HandleNoteIconClick(OVSPText& text, const OVGenericPoint<int>& where,
                             const int& clickCount);

private:
    // The stock image of the icon as it shows now.
    int NoteIconImage(OVSPText& text) const;

    std::string mNumber;
    std::string mLabel;
    std::string mSummary;
    std::string mTitle;
    std::string mBookmark;
    int mLegacyValue;
    int mColorIndex;
    bool mCastListBuilt;
    std::vector<int> mScriptNoteIDs;
    OVCastList mCastList;
    bool mNoteIconHighlighted;
};
