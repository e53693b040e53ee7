/*
 * Copies, stores and edits the data of one script paragraph, and draws and hit-tests the note icon
 * in its margin. The icon's place starts in GetNoteIconRect, in document coordinates; drawing,
 * redrawing and clicking then grow, scroll or scale that rectangle. The first entry of
 * mScriptNoteIDs decides both the icon's colour and the note a click acts on, so the order of the
 * ids matters. SetNoteIconHighlight stores a flag that the drawing methods read later. Read and
 * Write depend on the same field order, with the cast list last.
 */
#include "OVSPParagraphRun.h"

#include "OVColor.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVNavigateScriptNoteMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotePaletteShower.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "OVUnitConversions.h"
#include "QuireConversions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace {

// The icon is 0.18 by 0.155 inch, each edge rounded to points: 13 by 11.
const int kIconWidth = InchesToPoints(0.18);
const int kIconHeight = InchesToPoints(0.155);
// A highlighted icon is drawn this much larger on every side.
constexpr int kHighlightGrowth = 2;
// Stock images 1 to 7 are the note colours' flags, 9 to 15 their
// highlighted forms, 0 a flag of no colour.
constexpr int kHighlightedImages = 8;

// The order is the image numbering: position plus one, so red gives 1, green 3 and granite 7.
// Moving a colour changes the flag its notes are drawn with.
const std::array<OVColor, 7> kNoteImageColors{
    kColorRed, kColorBlue, kColorGreen, kColorOrange, kColorPurple, kColorYellow, kColorGranite};

// Only an exactly equal colour matches; any other gives 0, the flag of no colour.
int ImageForColor(const OVColor& color)
{
    const auto found = std::find(kNoteImageColors.begin(), kNoteImageColors.end(), color);
    return found == kNoteImageColors.end() ? 0
                                           : static_cast<int>(found - kNoteImageColors.begin()) + 1;
}

// Moves the origin back and adds twice the amount to each side, so the centre stays put: the 13 by
// 11 icon grown by 2 is 17 by 15.
OVGenericRect<int> Grown(const OVGenericRect<int>& rect, int by)
{
    return {rect.mX - by, rect.mY - by, rect.mWidth + 2 * by, rect.mHeight + 2 * by};
}

// Document coordinates to the text's view: scrolled, then scaled, as the
// text's own line rectangles are.
OVGenericRect<int> ToView(const OVQuireText& text, const OVGenericRect<int>& rect)
{
    // The scroll position is in unscaled units, so it is taken off before ScaleRectToScreen; the
    // other way round the icon would drift from its line at any scale but one to one.
    const OVGenericPoint<int> scroll = text.GetScrollPosition();
    return ScaleRectToScreen(text.GetQuireRef(),
                             {rect.mX - scroll.mX, rect.mY - scroll.mY, rect.mWidth, rect.mHeight});
}

} // namespace

OVSPParagraphRun::OVSPParagraphRun()
    : mLegacyValue(0), mColorIndex(-1), mCastListBuilt(false), mNoteIconHighlighted(false)
{}

OVSPParagraphRun::OVSPParagraphRun(const OVGenericRange<int>& range, const std::string& number,
                                   const std::string& label, const std::string& bookmark,
                                   int legacyValue, const std::string& summary)
    : OVAbstractParagraphRun(range), mNumber(number), mLabel(label), mSummary(summary),
      mBookmark(bookmark), mLegacyValue(legacyValue), mColorIndex(-1), mCastListBuilt(false),
      mNoteIconHighlighted(false)
{}

OVSPParagraphRun::OVSPParagraphRun(const OVSPParagraphRun& other) = default;

// The strings, the note ids and the cast are moved, while both base parts are copied. Being
// noexcept lets a growing std::vector move its runs instead of copying them.
OVSPParagraphRun::OVSPParagraphRun(OVSPParagraphRun&& other) noexcept
    : OVAbstractParagraphRun(other), OVStreamObject(other), mNumber(std::move(other.mNumber)),
      mLabel(std::move(other.mLabel)), mSummary(std::move(other.mSummary)),
      mTitle(std::move(other.mTitle)), mBookmark(std::move(other.mBookmark)),
      mLegacyValue(other.mLegacyValue), mColorIndex(other.mColorIndex),
      mCastListBuilt(other.mCastListBuilt), mScriptNoteIDs(std::move(other.mScriptNoteIDs)),
      mCastList(std::move(other.mCastList)), mNoteIconHighlighted(other.mNoteIconHighlighted)
{}

OVSPParagraphRun::~OVSPParagraphRun() = default;

OVAbstractParagraphRun& OVSPParagraphRun::operator=(const OVAbstractParagraphRun& other)
{
    // A run of another type throws here, before any field has changed. The cast gives a const
    // reference, so the copy assignment below is the one called.
    return *this = dynamic_cast<const OVSPParagraphRun&>(other);
}

// A new field has to be added by hand here, in the move constructor and in the move assignment;
// only the copy constructor picks it up by itself.
OVSPParagraphRun& OVSPParagraphRun::operator=(const OVSPParagraphRun& other)
{
    OVAbstractParagraphRun::operator=(other);
    mNumber = other.mNumber;
    mLabel = other.mLabel;
    mSummary = other.mSummary;
    mTitle = other.mTitle;
    mBookmark = other.mBookmark;
    mLegacyValue = other.mLegacyValue;
    mColorIndex = other.mColorIndex;
    mCastList = other.mCastList;
    mScriptNoteIDs = other.mScriptNoteIDs;
    return *this;
}

// The two states travel too, unlike in the copy assignment. Erasing from a vector moves later runs
// down into earlier places, and a state left behind would then belong to the wrong paragraph.
OVSPParagraphRun& OVSPParagraphRun::operator=(OVSPParagraphRun&& other) noexcept
{
    OVAbstractParagraphRun::operator=(other);
    mNumber = std::move(other.mNumber);
    mLabel = std::move(other.mLabel);
    mSummary = std::move(other.mSummary);
    mTitle = std::move(other.mTitle);
    mBookmark = std::move(other.mBookmark);
    mLegacyValue = other.mLegacyValue;
    mColorIndex = other.mColorIndex;
    mCastList = std::move(other.mCastList);
    mScriptNoteIDs = std::move(other.mScriptNoteIDs);
    mCastListBuilt = other.mCastListBuilt;
    mNoteIconHighlighted = other.mNoteIconHighlighted;
    return *this;
}

// The stored fields carry no names, so the reads must follow the order of Write exactly. The
// numbers pass through std::int32_t locals, and the range is set as a whole at the end.
void OVSPParagraphRun::Read(OVIStream& stream)
{
    OVGenericRange<int> range = GetRange();
    std::int32_t start = range.mStart;
    std::int32_t end = range.mEnd;
    std::int32_t legacyValue = mLegacyValue;
    std::int32_t colorIndex = mColorIndex;
    stream.ReadLong(start);
    stream.ReadLong(end);
    stream.ReadStdString(mNumber);
    stream.ReadStdString(mLabel);
    stream.ReadStdString(mBookmark);
    stream.ReadLong(legacyValue);
    stream.ReadStdString(mSummary);
    stream.ReadStdString(mTitle);
    stream.ReadLong(colorIndex);
    mLegacyValue = legacyValue;
    mColorIndex = colorIndex;
    // The cast runs to the end of the run's frame; older runs stop before it.
    while (stream.IsGood()) {
        std::string name;
        bool speaking = false;
        std::string arcBeat;
        stream.ReadStdString(name);
        stream.ReadBool(speaking);
        stream.ReadStdString(arcBeat);
        // The list was stored in the order of the script that owns it, which
        // a run does not know: the stored order stays.
        mCastList.AddMember(name, arcBeat, speaking, OVCastList::kSortCustom);
    }
    SetRange({start, end});
}

void OVSPParagraphRun::Write(OVOStream& stream)
{
    const OVGenericRange<int> range = GetRange();
    stream.WriteLong(range.mStart);
    stream.WriteLong(range.mEnd);
    stream.WriteStdString(mNumber);
    stream.WriteStdString(mLabel);
    stream.WriteStdString(mBookmark);
    stream.WriteLong(mLegacyValue);
    stream.WriteStdString(mSummary);
    stream.WriteStdString(mTitle);
    stream.WriteLong(mColorIndex);
    // No count is written, as Read takes members until the frame ends. The cast must therefore
    // stay last: a field written after it would be read as another member.
    const OVCastList cast = mCastList;
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        stream.WriteStdString(member->GetName());
        stream.WriteBool(member->IsSpeaking());
        stream.WriteStdString(member->GetArcBeat());
    }
}

void OVSPParagraphRun::RemoveScriptNoteID(int id)
{
    // Erasing keeps the order of the rest. When the first id goes, the next one takes over the
    // icon's colour and the click.
    const auto found = std::find(mScriptNoteIDs.begin(), mScriptNoteIDs.end(), id);
    if (found != mScriptNoteIDs.end())
        mScriptNoteIDs.erase(found);
}

void OVSPParagraphRun::AddCastMember(const std::string& name, const std::string& arcBeat,
                                     bool speaking)
{
    AddCastMember(name, arcBeat, speaking, OVCastList::GetFrontSortKind());
}

void OVSPParagraphRun::AddCastMember(const std::string& name, const std::string& arcBeat,
                                     bool speaking, int sortKind)
{
    mCastList.AddMember(name, arcBeat, speaking, sortKind);
}

void OVSPParagraphRun::RemoveCastMember(const std::string& name)
{
    mCastList.RemoveMember(name);
}

void OVSPParagraphRun::RenameCastMember(const std::string& oldName, const std::string& newName)
{
    RenameCastMember(oldName, newName, OVCastList::GetFrontSortKind());
}

void OVSPParagraphRun::RenameCastMember(const std::string& oldName, const std::string& newName,
                                        int sortKind)
{
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member) {
        if (member->GetName() == oldName) {
            // The member is copied because RenameMember changes the list that the iterator points
            // into. For the same reason the loop ends here and does not step the iterator again.
            const OVCastMember copy = *member;
            mCastList.RenameMember(copy, newName, sortKind);
            return;
        }
    }
}

// Builds a separate list, so changes made to the result do not reach the run.
OVCastList OVSPParagraphRun::GetNonSpeakingCastMembers() const
{
    OVCastList list;
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member) {
        if (!member->IsSpeaking())
            list.AddMember(member->GetName(), member->GetArcBeat(), false);
    }
    return list;
}

std::string OVSPParagraphRun::GetCharacterArc(const std::string& name) const
{
    // Only the name asked for is normalised, not the stored ones: "Anna " becomes "ANNA" and finds
    // a member stored as ANNA, while one stored as Anna is never found. No match and a member
    // without an arc beat both give an empty string.
    std::string key = name;
    UpperCaseRange(key.data(), key.data() + key.size());
    TrimChars(key, "\t\r ");
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member) {
        if (member->GetName() == key)
            return member->GetArcBeat();
    }
    return "";
}

void OVSPParagraphRun::SetCharacterArc(const std::string& name, const std::string& arcBeat)
{
    SetCharacterArc(name, arcBeat, OVCastList::GetFrontSortKind());
}

void OVSPParagraphRun::SetCharacterArc(const std::string& name, const std::string& arcBeat,
                                       int sortKind)
{
    // The list is addressed by the upper-cased name, so "Anna" sets the beat of ANNA.
    std::string upper = name;
    UpperCaseRange(upper.data(), upper.data() + upper.size());
    mCastList.SetArcBeat(upper, arcBeat, sortKind);
}

// The manager's Write erases runs for which this is true, so a field that must survive storing has
// to be tested here. A run with nothing but a legacy value is dropped; one with nothing but note
// ids is kept, although the ids themselves are not stored.
bool OVSPParagraphRun::IsEmpty() const
{
    return mNumber.empty() && mLabel.empty() && mSummary.empty() && mTitle.empty() &&
           mBookmark.empty() && mColorIndex == -1 && mCastList.Size() == 0 &&
           mScriptNoteIDs.empty();
}

OVGenericRect<int> OVSPParagraphRun::GetNoteIconRect(OVQuireText& text) const
{
    const OVGenericRect<int> wrap = text.GetWrapRect();
    // The start of the range picks the paragraph's first line, however many lines it wraps to.
    const OVGenericRect<int> line =
        text.GetLineRect(false, false, OVTextPosition(GetRange().mStart));
    // With a wrap area at x 100, 400 wide, the icon starts at 100 + 400 - 26 = 474. On a line at y
    // 200, 12 high, its top is 200 + 12 - 11 - 1 = 200 and its bottom 211, a point above the
    // line's 212.
    return {wrap.mX + wrap.mWidth - 2 * kIconWidth, line.mY + line.mHeight - kIconHeight - 1,
            kIconWidth, kIconHeight};
}

// The area keeps the plain icon size even while the icon is highlighted, so the place that reacts
// to the mouse does not change with the drawing.
std::vector<OVParagraphHotArea> OVSPParagraphRun::GetNoteIconAreas(OVQuireText& text) const
{
    if (mScriptNoteIDs.empty())
        return {};
    OVParagraphHotArea area;
    area.mRect = ToView(text, GetNoteIconRect(text));
    area.mKind = OVParagraphHotArea::kNoteIcon;
    return {area};
}

void OVSPParagraphRun::DrawNoteIcon(OVGraphics& graphics, OVSPText& text, bool toView) const
{
    if (mScriptNoteIDs.empty())
        return;
    OVGenericRect<int> rect = GetNoteIconRect(text);
    // Grown before the change to view coordinates, so the extra 2 points are scaled along with the
    // icon.
    if (mNoteIconHighlighted)
        rect = Grown(rect, kHighlightGrowth);
    if (toView)
        rect = ToView(text, rect);
    graphics.DrawStockImage(NoteIconImage(text), rect);
}

void OVSPParagraphRun::DrawNoteIconAt(OVGraphics& graphics, OVSPText& text,
                                      const OVGenericPoint<int>& offset) const
{
    if (mScriptNoteIDs.empty())
        return;
    OVGenericRect<int> rect = GetNoteIconRect(text);
    if (mNoteIconHighlighted)
        rect = Grown(rect, kHighlightGrowth);
    // ToView is not used here: the offset has to account for the scroll position, and nothing is
    // scaled.
    rect.mX += offset.mX;
    rect.mY += offset.mY;
    graphics.DrawStockImage(NoteIconImage(text), rect);
}

// Needs at least one note id, since it takes the front of the list; both drawing methods return
// early when there is none.
int OVSPParagraphRun::NoteIconImage(OVSPText& text) const
{
    // A note the manager does not know draws the flag of no colour.
    int image = 0;
    const OVScriptNoteMgr* notes = text.GetScriptNoteMgr();
    if (const auto note = notes ? notes->FindScriptNote(mScriptNoteIDs.front()) : nullptr)
        image = ImageForColor(note->GetColor());
    // Red goes from 1 to 9 and granite from 7 to 15. Image 0 has no highlighted form and stays 0,
    // so such an icon shows its highlight by size alone.
    if (mNoteIconHighlighted && image != 0)
        image += kHighlightedImages;
    return image;
}

void OVSPParagraphRun::SetNoteIconHighlight(OVGraphics&, OVSPText& text, int redraw,
                                            bool highlighted)
{
    mNoteIconHighlighted = highlighted;
    // The grown rectangle is used for both states: when the highlight goes off, the rim of the
    // larger icon must be repainted as well. Any other redraw value only stores the flag.
    if (redraw == 1)
        text.InvalidateRect(ToView(text, Grown(GetNoteIconRect(text), kHighlightGrowth)));
}

// The point must be in view coordinates, as the areas are. The left and top edges count as inside,
// the right and bottom ones do not. Without notes there is no area and the click is refused.
bool OVSPParagraphRun::HandleNoteIconClick(OVSPText& text, const OVGenericPoint<int>& where,
                                           const int& clickCount)
{
    for (const OVParagraphHotArea& area : GetNoteIconAreas(text)) {
        const OVGenericRect<int>& r = area.mRect;
        if (area.mKind != OVParagraphHotArea::kNoteIcon || where.mX < r.mX ||
            where.mX >= r.mX + r.mWidth || where.mY < r.mY || where.mY >= r.mY + r.mHeight)
            continue;
        // The palette comes forward before the message goes out; with no shower installed the
        // message is still posted.
        if (OVScriptNotePaletteShower* shower = OVScriptNotePaletteShower::GetInstalled())
            shower->ShowScriptNotes();
        // The message names the note by the id the paragraph carries; the
        // lists that receive it look the note up themselves.
        const std::int32_t id = mScriptNoteIDs.front();
        // Any count other than 1 navigates. Each message lives only in its own branch and is
        // passed by address, so a receiver must not keep the pointer.
        if (clickCount == 1) {
            const OVSelectScriptNoteMessage message(id);
            OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
        } else {
            const OVNavigateScriptNoteMessage message(id);
            OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
        }
        OVGraphics graphics = text.GetGraphics();
        SetNoteIconHighlight(graphics, text, 1, false);
        return true;
    }
    return false;
}
