// The completion sessions of the Scribefill manager: what was typed of the
// part at the caret, the matching rows, the commit, and the keys around them.
#include "OVScribefillMgr.h"

#include "ElementTextParts.h"
#include "OVCharacter.h"
#include "OVCharacterElement.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVKey.h"
#include "OVMacRoman.h"
#include "OVMoreContinued.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPreference.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneHeading.h"
#include "OVScribefillWindow.h"
#include "OVString.h"
#include "OVTextKeyEvent.h"
#include "OVTextMouseEvent.h"
#include "OVTextPosition.h"
#include "OVXMLStringKey.h"
#include "QuireConversions.h"
#include "StUndoGroup.h"

#include <algorithm>

namespace {

// Key ids as OVKey::GetId answers them. Arrows, deletes, Tab and Esc each have an id of their own,
// while typed characters are told apart by GetChar.
constexpr int kScribefillUpKey = 0x20000;
constexpr int kScribefillDownKey = 0x20001;
constexpr int kScribefillLeftKey = 0x20002;
constexpr int kScribefillRightKey = 0x20003;
constexpr int kScribefillDeleteKey = 0x20005;
constexpr int kScribefillFwdDeleteKey = 0x20006;
constexpr int kScribefillTabKey = 0x20007;
constexpr int kScribefillEscKey = 0x20008;
// The id shared by typed characters. PreviewKey tests it before it looks at GetChar, so that "(" ,
// the space and the shortcut letters are sought only among typed characters.
constexpr int kScribefillCharacterKey = 0x1FFFF;
// The kinds given to StUndoGroup, one for inserted completions and one for the separator typed by
// CompleteSeparator.
constexpr int kScribefillInsertUndo = 4;
constexpr int kScribefillSeparatorUndo = 16;
constexpr std::int32_t kScribefillUpperCaseStyle = 0x8000;

// Upper case and the curly quotes folded to straight ones, on unsigned
// Mac Roman bytes.
unsigned char ScribefillFoldedByte(char c)
{
    // A plain char may be signed, and then a byte such as 0xD4 would be negative and equal none of
    // the constants below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xD4 || byte == 0xD5)
        return '\'';
    if (byte == 0xD2 || byte == 0xD3)
        return '"';
    return OVMacRoman::ToUpper(byte);
}

// An empty prefix matches nothing, so a caller that wants every entry for an empty part has to
// test for that itself, as FillWindow does. Bytes are compared one for one after folding: "jo"
// matches "JOHN", while "JOHNNY" does not match the entry "JOHN" because it is longer.
bool ScribefillMatchesPrefix(const std::string& entry, const std::string& prefix)
{
    if (prefix.empty() || prefix.size() > entry.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (ScribefillFoldedByte(entry[i]) != ScribefillFoldedByte(prefix[i]))
            return false;
    return true;
}

// Only leading blanks go, since they would spoil the match from the first byte. Trailing ones
// stay, as they are part of what was typed and count in the prefix length that GetCompletionSuffix
// cuts off.
std::string ScribefillTrimLeft(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() &&
           (text[start] == '\t' || text[start] == '\r' || text[start] == ' '))
        ++start;
    return text.substr(start);
}

// The paragraph holding the selection start, without its return.
std::string ScribefillParagraphTextOf(const OVSPText& text)
{
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(text.GetSelection().mStart);
    return text.GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), false, false);
}

// PreviewKey and DidHandleKey share this test, so a key passed over before the text handles it is
// passed over afterwards too.
bool ScribefillIsCommandOrFunction(const OVTextKeyEvent& event)
{
    return event.IsCommandDown() || event.GetKey().IsFunctionKey();
}

// The font the offered rest is drawn in: the caret's, in the colour given;
// the rest goes to capitals where that font draws capitals.
OVFontDesc ScribefillCompletionFont(OVSPText& text, const unsigned short (&color)[3],
                                    std::string& suffix)
{
    // The selection start follows the typed part, so the rest takes on the look of the text it
    // continues.
    OVFontDesc font = text.GetFontDesc(kSelectionRangeSpec);
    font.SetTextColor(OVColor(color[0], color[1], color[2]));
    // The suffix is changed in place, and this has to happen before it is measured: capitals
    // usually take more room than small letters.
    if ((font.GetStyle() & kScribefillUpperCaseStyle) != 0)
        suffix = OVMacRoman::ToUpper(suffix);
    return font;
}

// Where the offered rest shows, in document units placed as the view shows
// them: on the caret's line from
// the end of the part typed to the text's right edge, or on to the rest's
// end where it reaches past that edge. The graphics scale as the text does.
OVGenericRect<int> ScribefillCompletionRect(OVSPText& text, OVGraphics& graphics,
                                            const std::string& suffix, const OVFontDesc& font,
                                            const OVTextPosition& end)
{
    // Places go in document units where the view shows them: the place in
    // the whole text lies pages below the view from page 2 on.
    const OVGenericRect<int> place = text.UnscaleRect(text.GetCaretRect(true, true, end));
    // The same caret place is asked for twice, in the view and in the whole text. The difference
    // moves the wrap rectangle, which is in whole-text places, to where the view shows it.
    const OVGenericRect<int> whole = text.UnscaleRect(text.GetCaretRect(false, true, end));
    OVGenericRect<int> wrap = text.GetWrapRect();
    wrap.mX += place.mX - whole.mX;
    const OVGenericDimension<int> size = graphics.MeasureText(suffix, font);
    // With the wrap edge at 500 and the rest starting at 300, a rest 50 wide gives right = 500 and
    // an area 200 wide. A rest 250 wide reaches 550 and gives an area 250 wide.
    const int right = std::max(wrap.mX + wrap.mWidth, place.mX + size.mWidth);
    return {place.mX, place.mY, right - place.mX, place.mHeight};
}

// The part of the view that shows the area (document units) draws again.
void ScribefillInvalidateArea(OVSPText& text, const OVGenericRect<int>& area)
{
    // An empty rectangle stands for "nothing was shown", which is how mShownCompletion starts and
    // what ResetSession puts back.
    if (area.mWidth <= 0 || area.mHeight <= 0)
        return;
    // A pixel round it: the glyphs' smoothing reaches past their box.
    OVGenericRect<int> shown = ScaleRectToScreen(text.GetQuireRef(), area);
    // An area at (100, 200) of 50 by 12 becomes (99, 199) of 52 by 14. Cutting it to the view
    // bounds leaves nothing to redraw for a rest that is scrolled away.
    shown = OVGenericRect<int>(shown.mX - 1, shown.mY - 1, shown.mWidth + 2, shown.mHeight + 2)
                .Intersection(text.GetViewBounds());
    if (shown.mWidth > 0 && shown.mHeight > 0)
        text.InvalidateRect(shown);
}

} // namespace

// The manager has a window object from the start, so code that uses mWindow before Startup finds
// one. Startup replaces it with the one from OVScribefillWindow::Make.
OVScribefillMgr::OVScribefillMgr()
{
    AdoptWindow(std::make_unique<OVScribefillWindow>());
}

// Takes over the window and wires it to this manager. Both actions capture this, which holds
// because the manager owns the window. Every window has to come in through here, or choosing a row
// would do nothing and a moved frame would not be remembered.
void OVScribefillMgr::AdoptWindow(std::unique_ptr<OVScribefillWindow> window)
{
    mWindow = std::move(window);
    mWindow->SetAcceptAction([this] { AcceptSelection(); });
    // The user's frame is only kept in mWindowRect here; it reaches the preferences when
    // SavePreferences runs.
    mWindow->SetFrameKeeper([this](const OVGenericRect<int>& frame) {
        mWindowRect[0] = frame.mX;
        mWindowRect[1] = frame.mY;
        mWindowRect[2] = frame.mWidth;
        mWindowRect[3] = frame.mHeight;
    });
}

OVGenericRect<int> OVScribefillMgr::SavedFrame() const
{
    return {mWindowRect[0], mWindowRect[1], mWindowRect[2], mWindowRect[3]};
}

// Defined here, where OVScribefillWindow is a complete type. The header only declares that class,
// and unique_ptr needs the full type to delete it.
OVScribefillMgr::~OVScribefillMgr() = default;

// The order matters: the centred default frame goes in first, LoadPreferences may then replace it
// with a stored one, and the real window is adopted last.
void OVScribefillMgr::Startup()
{
    // The desktop is known once the application runs, not when the manager
    // is made.
    const OVGenericRect<int> placed = OVGraphics::CenterRectOnDesktop({0, 0, 200, 150}, true);
    mWindowRect[0] = placed.mX;
    mWindowRect[1] = placed.mY;
    mWindowRect[2] = 200;
    mWindowRect[3] = 150;
    LoadPreferences();
    AdoptWindow(OVScribefillWindow::Make());
}

// Reads the settings into the public fields. The keys have to stay the same, letter for letter, as
// those in SavePreferences, or a setting would be written under one name and read under another.
void OVScribefillMgr::LoadPreferences()
{
    const OVPreference preferences;
    mCharacterListsOn = true;
    preferences.GetBool("Scribefill Character", mCharacterListsOn);
    preferences.GetBool("Scribefill Scene Heading", mSceneHeadingListsOn);
    preferences.GetBool("Scribefill Transition", mTransitionListOn);
    preferences.GetBool("Scribefill Use Scribefill Window", mUseWindow);
    preferences.GetBool("Scribefill Alphabetize Scribefill", mAlphabetize);
    preferences.GetBool("Scribefill Guess Characters", mGuessCharacters);
    OVColor color(32896, 32896, 32896);
    preferences.GetColor("Scribefill Color", color);
    mColor[0] = static_cast<unsigned short>(color.GetRed());
    mColor[1] = static_cast<unsigned short>(color.GetGreen());
    mColor[2] = static_cast<unsigned short>(color.GetBlue());
    // The stored frame is read into a copy that starts as the current one, so mWindowRect changes
    // only after the copy has passed the size test.
    OVGenericRect<int> rect{mWindowRect[0], mWindowRect[1], mWindowRect[2], mWindowRect[3]};
    preferences.GetRect("Scribefill Window Rect", rect);
    // A frame without area is no frame: the placed default stays.
    if (rect.mWidth > 0 && rect.mHeight > 0) {
        mWindowRect[0] = rect.mX;
        mWindowRect[1] = rect.mY;
        mWindowRect[2] = rect.mWidth;
        mWindowRect[3] = rect.mHeight;
    }
    preferences.GetBool("Scribefill Auto Position Window", mAutoPositionWindow);
    preferences.GetBool("Scribefill Tab To Character Extension", mTabToCharacterExtension);
}

// Writes the same keys that LoadPreferences reads. A setting added to one has to be added to the
// other.
void OVScribefillMgr::SavePreferences() const
{
    OVPreference preferences;
    preferences.SetBool("Scribefill Character", mCharacterListsOn);
    preferences.SetBool("Scribefill Scene Heading", mSceneHeadingListsOn);
    preferences.SetBool("Scribefill Transition", mTransitionListOn);
    preferences.SetBool("Scribefill Use Scribefill Window", mUseWindow);
    preferences.SetBool("Scribefill Alphabetize Scribefill", mAlphabetize);
    preferences.SetBool("Scribefill Guess Characters", mGuessCharacters);
    preferences.SetColor("Scribefill Color", OVColor(mColor[0], mColor[1], mColor[2]));
    preferences.SetRect("Scribefill Window Rect",
                        {mWindowRect[0], mWindowRect[1], mWindowRect[2], mWindowRect[3]});
    preferences.SetBool("Scribefill Auto Position Window", mAutoPositionWindow);
    preferences.SetBool("Scribefill Tab To Character Extension", mTabToCharacterExtension);
}

int OVScribefillMgr::GetSessionState() const
{
    return mSession ? mState : kIdle;
}

bool OVScribefillMgr::IsListVisible() const
{
    return mWindow && mWindow->IsVisible();
}

// Answers for the type given, not for the session's own element. With no session bound, only the
// preference switches decide; types other than the three listed ones have no completion.
bool OVScribefillMgr::IsEnabledForElement(int elementType) const
{
    // In a live session only the writer in control is offered completions.
    if (mSession && !mSession->MayOfferScribefill())
        return false;
    switch (elementType) {
    case OVElement::kCharacterType:
        return mCharacterListsOn;
    case OVElement::kSceneHeadingType:
        return mSceneHeadingListsOn;
    case OVElement::kTransitionType:
        return mTransitionListOn;
    default:
        return false;
    }
}

// Unbinds the text and drops what belonged to its session, a waiting guess included. mElementType
// and mListKind keep their values. It neither closes the pop-up nor redraws, so callers that need
// either do it first, while mSession is still set.
void OVScribefillMgr::ResetSession()
{
    mState = kIdle;
    mSession = nullptr;
    // The text may be going: what it showed is no longer followed.
    mShownCompletion = {};
    mRepeatIndex = 0;
    mFirstLetter = 0;
    // Makes DidHandleKey leave the current key alone, so that the key that ended a session does
    // not open a list again at once.
    mSkip = true;
    mPending.clear();
}

// PreviewKey and DidHandleKey call this for the keys they follow, so it changes nothing when text
// and kind are the same as before. Element types without lists all become -1, and moving between
// two of those is no change of kind.
void OVScribefillMgr::StartSession(OVSPText& text, int elementType)
{
    const int kind = elementType == OVElement::kCharacterType ||
                             elementType == OVElement::kSceneHeadingType ||
                             elementType == OVElement::kTransitionType
                         ? elementType
                         : -1;
    if (kind != mElementType) {
        if (IsListVisible())
            mWindow->Close();
        mElementType = kind;
        mState = kIdle;
    }
    // ResetSession clears mSession along with the rest, so the new text is bound after it.
    if (mSession != &text) {
        ResetSession();
        mSession = &text;
    }
}

std::string OVScribefillMgr::ParagraphText() const
{
    return mSession ? ScribefillParagraphTextOf(*mSession) : std::string();
}

// The caret as an offset from the start of its paragraph, as the parsers expect it. There has to
// be a session; the callers see to that.
int OVScribefillMgr::CaretInParagraph() const
{
    const std::int32_t caret = mSession->GetSelection().mStart;
    return caret - mSession->GetParagraphTextRange(caret).mStart;
}

// Copies the names out in stored order. The kinds are in the session numbering, where transitions
// are 5, and not in that of SetList and RebuildList, where kTransitions is 6. An unknown kind or a
// missing session gives an empty list.
std::vector<std::string> OVScribefillMgr::ListOf(int listKind) const
{
    std::vector<std::string> names;
    if (!mSession)
        return names;
    const OVSPTextData& data = mSession->GetTextData();
    if (listKind == kCharacterList) {
        for (const OVCharacter& entry : data.mCharacters)
            names.push_back(entry.GetName());
        return names;
    }
    const std::vector<OVNameObject>* list = nullptr;
    switch (listKind) {
    case kExtensionList:
        list = &data.mCharacterExts;
        break;
    case kSceneIntroList:
        list = &data.mSceneIntros;
        break;
    case kLocationList:
        list = &data.mSceneLocations;
        break;
    case kTimeOfDayList:
        list = &data.mSceneTimes;
        break;
    case 5:
        list = &data.mTransitions;
        break;
    default:
        return names;
    }
    for (const OVNameObject& entry : *list)
        names.push_back(entry.GetName());
    return names;
}

// In an empty paragraph there is nothing to parse, so the kind is chosen from the lists that have
// entries. Otherwise the cue or heading parser decides from the caret's offset.
int OVScribefillMgr::GetCaretListKind() const
{
    if (!mSession)
        return -1;
    const std::string text = ParagraphText();
    const int caret = CaretInParagraph();
    const OVSPTextData& data = mSession->GetTextData();
    switch (mElementType) {
    case OVElement::kCharacterType: {
        if (text.empty())
            return data.mCharacters.empty() ? kExtensionList : kCharacterList;
        return OVCharacterElement(mSession, text).GetListAt(caret);
    }
    case OVElement::kSceneHeadingType: {
        if (text.empty()) {
            // The first list with entries wins, in the order in which a heading is written:
            // intros, then locations, then times. With no intros but some locations, an empty
            // heading offers the locations.
            if (!data.mSceneIntros.empty())
                return kSceneIntroList;
            return data.mSceneLocations.empty() ? kTimeOfDayList : kLocationList;
        }
        return OVSceneHeading(mSession, text).GetListAt(caret);
    }
    case OVElement::kTransitionType:
        return 5;
    default:
        return -1;
    }
}

// Cuts the part being completed out of the paragraph text. It goes by mListKind, so the result
// belongs to the list stored last; RefreshList therefore stores the kind at the caret before it
// calls this.
std::string OVScribefillMgr::CurrentPart(const std::string& typed) const
{
    switch (mElementType) {
    case OVElement::kCharacterType:
        if (mListKind == kExtensionList)
            return CharacterExtensionPart(typed, false);
        if (mListKind == kCharacterList)
            return CharacterNamePart(typed, false);
        return typed;
    case OVElement::kSceneHeadingType: {
        const OVSceneHeading heading(mSession, typed);
        // The parse keeps the text's own bytes: cut them at its offsets.
        const std::string& text = heading.GetText();
        // Clamping keeps substr in range whatever offsets the parse gives: a start and end of -1
        // become 0 and 0 and yield an empty part. For "INT. HOUSE" cut from 4 to 10 the piece is "
        // HOUSE", which is trimmed to "HOUSE".
        auto cut = [&](int start, int end) {
            start = std::clamp(start, 0, static_cast<int>(text.size()));
            end = std::clamp(end, start, static_cast<int>(text.size()));
            return ScribefillTrimLeft(text.substr(static_cast<std::size_t>(start),
                                                  static_cast<std::size_t>(end - start)));
        };
        if (mListKind == kTimeOfDayList)
            return cut(heading.GetTimeStart(), heading.GetTimeEnd());
        if (mListKind == kLocationList)
            return cut(heading.GetLocationStart(), heading.GetLocationEnd());
        if (mListKind == kSceneIntroList)
            return cut(0, heading.GetIntroEnd());
        return typed;
    }
    case OVElement::kTransitionType:
        return ScribefillTrimLeft(typed);
    default:
        return typed;
    }
}

// Commit puts the caret here and CompletionEnd draws the rest from here, so the offered text and
// the inserted text start at the same place. For elements other than cues and headings it is the
// end of the paragraph.
int OVScribefillMgr::PartEnd() const
{
    const std::string text = ParagraphText();
    const int caret = CaretInParagraph();
    switch (mElementType) {
    case OVElement::kCharacterType:
        return OVCharacterElement(mSession, text).GetPartEnd(caret, false);
    case OVElement::kSceneHeadingType:
        return OVSceneHeading(mSession, text).GetPartEnd(caret, true);
    default:
        return static_cast<int>(text.size());
    }
}

// Searches the list at the caret in stored order, even when mAlphabetize sorts the rows of the
// window. An empty prefix finds nothing.
std::string OVScribefillMgr::FindFirstMatch(const std::string& prefix) const
{
    for (const std::string& entry : ListOf(GetCaretListKind()))
        if (ScribefillMatchesPrefix(entry, prefix))
            return entry;
    return std::string();
}

// Fills the window with the entries that match, or with the whole list when the prefix is empty,
// and selects the first row. It does not open the window; ShowWindow does, and only if rows are
// left.
void OVScribefillMgr::FillWindow(int listKind, const std::string& prefix)
{
    // The rows read as the paragraph draws what they complete: in capitals
    // when its element is drawn in capitals; the name taken stays as stored.
    const OVElement* element =
        mSession ? mSession->GetElementAt(OVTextPosition(mSession->GetSelection().mStart))
                 : nullptr;
    const bool upperCase =
        element && (element->GetFontSpec().GetStyle() & kScribefillUpperCaseStyle) != 0;
    std::vector<OVScribefillListItem> rows;
    for (const std::string& entry : ListOf(listKind))
        if (prefix.empty() || ScribefillMatchesPrefix(entry, prefix)) {
            rows.emplace_back(entry);
            if (upperCase)
                rows.back().SetShownName(OVMacRoman::ToUpper(entry));
        }
    // A single row equal to what is typed has nothing left to add. With "JOHN" typed, a list
    // holding only JOHN gives no rows, while one holding JOHN and JOHNNY keeps both.
    if (rows.size() == 1 && rows.front().GetName() == prefix)
        rows.clear();
    // The stable sort leaves names that compare equal in the order of the list.
    if (mAlphabetize)
        std::stable_sort(rows.begin(), rows.end(), OVNameObject::IsNameLess);
    mWindow->SetItems(rows);
    mWindow->SelectFirst();
}

// Opens the window on the rows FillWindow left. With no rows the state stays as it was. With the
// window turned off the state still becomes 1, as the completion is then offered in the text
// alone.
void OVScribefillMgr::ShowWindow()
{
    if (mWindow->GetItems().empty())
        return;
    if (mUseWindow) {
        OVGenericPoint<int> anchor{mWindowRect[0], mWindowRect[1]};
        int lineHeight = 0;
        if (mAutoPositionWindow && mSession) {
            // The scroll comes before the anchor is taken, since it can move the caret's line on
            // the screen.
            mSession->ScrollToCaret();
            anchor = CaretAnchor(lineHeight);
        }
        mWindow->Open(OVString(OVXMLStringKey("kScribefillCompletionTitle")).mString, anchor,
                      SavedFrame(), lineHeight);
    }
    mState = 1;
}

// For a caret at y 100 with height 12, the anchor is taken at y 117. If the view begins 50 down
// the screen, that is 167, the line's top is 150, and 167 - 5 - 150 gives back a line height of
// 12.
OVGenericPoint<int> OVScribefillMgr::CaretAnchor(int& lineHeight) const
{
    // Where the caret stands in the view, scrolled and zoomed: its place in
    // the whole text lies pages below the screen from page 2 on.
    const OVGenericRect<int> caret =
        mSession->GetCaretRectInView(OVTextPosition(mSession->GetSelection().mStart));
    const OVGenericPoint<int> anchor =
        mSession->LocalToScreen({caret.mX, caret.mY + caret.mHeight + 5});
    // The line's height on screen, whatever the zoom.
    const OVGenericPoint<int> top = mSession->LocalToScreen({caret.mX, caret.mY});
    lineHeight = anchor.mY - 5 - top.mY;
    return anchor;
}

// Works out the list and the part at the caret, fills the window, and then decides whether to
// offer anything. When it decides not to, mState is left alone but the rows have already been
// replaced.
void OVScribefillMgr::RefreshList(bool force)
{
    mListKind = GetCaretListKind();
    const std::string typed = ParagraphText();
    const std::string prefix = CurrentPart(typed);
    const std::string match = OVMacRoman::ToUpper(FindFirstMatch(prefix));
    FillWindow(mListKind, prefix);
    // With "JO" typed and JOHN listed, match is JOHN and the list opens. With "JOHN" typed it
    // opens only if at least two rows match, such as JOHN and JOHNNY. An empty paragraph has no
    // match, so it needs the last test to show the whole list.
    const bool opens = (!match.empty() && prefix != match) ||
                       (!match.empty() && mWindow->GetItems().size() >= 2) || force ||
                       typed.empty();
    if (!opens)
        return;
    mState = 1;
    mTypedPrefix = prefix;
    if (mUseWindow)
        ShowWindow();
}

// Redraw paints this text, RedrawText measures it and Commit inserts it. While no completion is
// offered, the only thing to add is the guessed name, and that only in an empty cue.
std::string OVScribefillMgr::GetCompletionSuffix() const
{
    if (!mSession)
        return std::string();
    if (mState != 1)
        return mElementType == OVElement::kCharacterType && ParagraphText().empty() ? mPending
                                                                                    : std::string();
    const std::string prefix = CurrentPart(ParagraphText());
    // A visible window decides by its selected row, as does a window that is turned off but still
    // holds the rows. A window in use but not open leaves the choice to the first match.
    std::string name = IsListVisible() || !mUseWindow ? mWindow->GetSelectedItem().GetName()
                                                      : FindFirstMatch(prefix);
    if (name.empty() && !mUseWindow)
        name = FindFirstMatch(prefix);
    // Matching works byte for byte, so cutting by length is right whatever the case: "jo" with
    // JOHN leaves "HN". A name no longer than the part typed leaves nothing.
    std::string suffix = name.size() > prefix.size() ? name.substr(prefix.size()) : std::string();
    // An intro brings its separator along. With INT listed and ". " as the separator, "IN" is
    // completed by "T. ". When the intro is already typed in full, the suffix is empty and no
    // separator is added here.
    if (!suffix.empty() && mElementType == OVElement::kSceneHeadingType &&
        mListKind == kSceneIntroList)
        suffix += mSession->GetTextData().mSceneIntroSeparator;
    return suffix;
}

// Inserts the offered rest and answers whether there was any. The caret goes to the end of the
// part even when the answer is false.
bool OVScribefillMgr::Commit()
{
    // Taken before the caret moves, because the first match is looked up in the list found at the
    // caret.
    std::string suffix = GetCompletionSuffix();
    const OVGenericRange<int> paragraph =
        mSession->GetParagraphTextRange(mSession->GetSelection().mStart);
    const std::int32_t caret = paragraph.mStart + PartEnd();
    mSession->SetSelection(OVRangeSpec(caret), false);
    if (suffix.empty())
        return false;
    // The rest goes in as the writer sees it offered: in capitals where the
    // text it joins is drawn in capitals, whatever case the list holds, so
    // that the paragraph reads the same once drawn otherwise.
    const OVGenericRange<int> styled = caret > paragraph.mStart
                                           ? OVGenericRange<int>{caret - 1, caret}
                                           : OVGenericRange<int>{caret, caret + 1};
    // At the very end of an empty last paragraph there is no character to ask about, and the
    // suffix goes in as the list holds it.
    if (styled.mEnd <= mSession->GetTextLength() &&
        (mSession->GetFontDesc(OVRangeSpec(styled)).GetStyle() & kAllCapsStyle) != 0)
        suffix = OVMacRoman::ToUpper(suffix);
    // A step of its own: typing would take the inserted rest into the step
    // of what was typed, and one undo would take both.
    StUndoGroup group(mSession, kScribefillInsertUndo);
    mSession->InsertText(suffix);
    mSession->ScrollToCaret();
    return true;
}

// Unlike EndSession, this keeps the text bound and a waiting guess in place; only the list goes.
void OVScribefillMgr::HideList()
{
    if (IsListVisible())
        mWindow->Close();
    mState = kIdle;
}

// Ends in a fixed order: commit while the state still says that a completion is offered, close the
// window, redraw, and reset last.
void OVScribefillMgr::EndSession(bool commit)
{
    if (!mSession)
        return;
    if (commit && mState == 1)
        Commit();
    if (IsListVisible())
        mWindow->Close();
    // RedrawText needs both mSession and mShownCompletion, and ResetSession clears the two, so the
    // offered rest would stay on the screen if the calls were swapped.
    RedrawText();
    ResetSession();
}

void OVScribefillMgr::AcceptSelection()
{
    if (mState == kElementList)
        ApplyChosenElement();
    else if (mState == 1)
        EndSession(true);
}

void OVScribefillMgr::CompleteSession()
{
    // What was typed stays as typed; the offered rest is dropped, and so is
    // a guessed name waiting in an empty cue.
    if (mSession && mState == kElementList)
        HideList();
    else if (mSession && mState == 1)
        EndSession(false);
    if (!mPending.empty()) {
        mPending.clear();
        RedrawText();
    }
}

// Drops everything without committing or redrawing, whatever state the session is in.
void OVScribefillMgr::Dismiss()
{
    if (IsListVisible())
        mWindow->Close();
    if (mSession)
        ResetSession();
}

// Answers whether there was anything to cancel, so that Esc goes on to others when nothing was
// offered. The session stays bound, and mSkip keeps the same key from bringing the list back
// through DidHandleKey.
bool OVScribefillMgr::CancelCompletion()
{
    if (IsListVisible())
        mWindow->Close();
    if (mState == kIdle)
        return false;
    mState = kIdle;
    mSkip = true;
    RedrawText();
    return true;
}

void OVScribefillMgr::CompleteSeparator()
{
    if (!mSession || mElementType != OVElement::kSceneHeadingType)
        return;
    const OVSPTextData& data = mSession->GetTextData();
    const std::string rest =
        OVSceneHeading(mSession, ParagraphText())
            .GetSeparatorRemainder(CaretInParagraph(), data.mSceneIntroSeparator,
                                   data.mTimeSeparator);
    if (rest.empty())
        return;
    StUndoGroup group(mSession, kScribefillSeparatorUndo);
    mSession->ReplaceText(rest, kSelectionRangeSpec, false, true);
}

// Looks for the longest start of s that the paragraph already ends with. For " (" after "JOHN ",
// two characters do not agree but the single space does, so only "(" is inserted and the cue reads
// "JOHN (".
void OVScribefillMgr::InsertWithOverlap(const std::string& s)
{
    const std::string t = ParagraphText();
    std::size_t n = std::min(s.size(), t.size());
    while (n > 0 && t.compare(t.size() - n, n, s, 0, n) != 0)
        --n;
    StUndoGroup group(mSession, kScribefillInsertUndo);
    mSession->ReplaceText(s.substr(n), kSelectionRangeSpec, false, true);
}

// Lists are offered only with the caret at the end of the paragraph, since a completion in the
// middle would run into the text that follows.
bool OVScribefillMgr::IsAtListPoint() const
{
    const std::string text = ParagraphText();
    const int caret = CaretInParagraph();
    switch (mElementType) {
    case OVElement::kCharacterType:
        // Past a closed extension nothing more is listed.
        return caret == static_cast<int>(text.size()) && text.find(')') == std::string::npos;
    case OVElement::kSceneHeadingType:
    case OVElement::kTransitionType:
        return caret == static_cast<int>(text.size());
    default:
        return false;
    }
}

// Answers whether the caret stood where a list may open, not whether RefreshList found anything to
// show.
bool OVScribefillMgr::StartListAtListPoint(const OVTextKeyEvent& event)
{
    StartSession(event.GetText(), OVElement::GetTypeCode(event.GetElement()));
    if (IsEnabledForElement(mElementType) && IsAtListPoint()) {
        RefreshList(false);
        return true;
    }
    return false;
}

// The same letter again, while the part is still one character long, steps through the rows
// instead of being typed. This only counts the step; RefreshAfterTyping selects the row.
bool OVScribefillMgr::SameLetterCycle(const OVTextKeyEvent& event)
{
    if (CurrentPart(ParagraphText()).size() != 1)
        return false;
    if (OVMacRoman::ToUpper(static_cast<unsigned char>(event.GetKey().GetChar())) !=
        OVMacRoman::ToUpper(static_cast<unsigned char>(mFirstLetter)))
        return false;
    ++mRepeatIndex;
    return true;
}

// Keys while a completion is offered. True means that the key has been used up, false that the
// text still has to handle it.
bool OVScribefillMgr::CompletionKey(const OVTextKeyEvent& event)
{
    const int id = event.GetKey().GetId();
    const int type = OVElement::GetTypeCode(event.GetElement());
    switch (id) {
    case kScribefillUpKey:
    case kScribefillDownKey:
    case kScribefillRightKey:
        EndSession(true);
        mSkip = true;
        return true;
    // Left drops the offer and still moves the caret, so the key is passed on.
    case kScribefillLeftKey:
        EndSession(false);
        mSkip = true;
        return false;
    // The completion goes in first, so that LearnParagraph sees the finished paragraph. The key is
    // then passed on and Return does its usual work.
    case OVKey::kEnterKey:
        EndSession(true);
        if (IsEnabledForElement(type))
            LearnParagraph(ScribefillParagraphTextOf(event.GetText()), event.GetText(), type);
        return false;
    case kScribefillDeleteKey:
        // With nothing left to erase, the key goes to what stands before the paragraph, so the
        // offer is withdrawn first.
        if (ParagraphText().empty())
            CancelCompletion();
        return false;
    case kScribefillTabKey: {
        // Commit is called directly and not through EndSession, because the session has to last
        // until the list at the new caret place has been asked for.
        const bool committed = Commit();
        OVSPText& text = event.GetText();
        if (IsEnabledForElement(type))
            LearnParagraph(ScribefillParagraphTextOf(text), text, type);
        const int kind = GetCaretListKind();
        // Tab stays in the paragraph when something was added and more may follow: in a cue, or in
        // a heading whose caret is still at the intro or the location. Otherwise the key is passed
        // on.
        const bool stays = committed && (type == OVElement::kCharacterType ||
                                         (type == OVElement::kSceneHeadingType &&
                                          (kind == kSceneIntroList || kind == kLocationList)));
        // The rest has already been inserted above, so the session ends without a second commit.
        EndSession(false);
        return stays;
    }
    case kScribefillEscKey:
        return CancelCompletion();
    default:
        return SameLetterCycle(event);
    }
}

// Puts the "(" in by itself and answers true, so the typed key must not add another. PreviewKey
// has bound the session before this runs, and GetCaretListKind and CurrentPart depend on that.
bool OVScribefillMgr::OpenExtensionList(const OVTextKeyEvent& event)
{
    OVSPText& text = event.GetText();
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(text.GetSelection().mStart);
    std::string typed = ScribefillParagraphTextOf(text);
    // The mark is looked for with a straight apostrophe. One byte replaces one byte, so the offset
    // found below also holds in the real text.
    for (char& c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xD4 || byte == 0xD5)
            c = '\'';
    }
    // The extension goes before an automatic CONT'D mark.
    std::int32_t caret = paragraph.mEnd;
    const OVMoreContinued* more = text.GetMoreContinued();
    const std::string continued = more ? more->GetDialogueTop() : std::string();
    if (!continued.empty())
        if (const std::size_t at = OVMacRoman::ToUpper(typed).find(continued);
            at != std::string::npos)
            caret = paragraph.mStart + static_cast<std::int32_t>(at);
    // The caret moves before the lists are checked, so with character lists turned off the "("
    // that is passed on still lands before the mark.
    text.SetSelection(OVRangeSpec(caret), false);
    if (!IsEnabledForElement(mElementType))
        return false;
    // Only an extension still open before the caret takes the "(" as the
    // list's opening; after a closed one (or none) the "(" starts one.
    const std::string before = typed.substr(0, static_cast<std::size_t>(caret - paragraph.mStart));
    const std::string::size_type opened = before.rfind('(');
    const bool extensionOpen =
        opened != std::string::npos && before.find(')', opened) == std::string::npos;
    if (caret > paragraph.mStart && !extensionOpen) {
        const char last = text.GetCharAt(caret - 1);
        if (last != ' ' && last != '\t')
            text.InsertText(" ");
    }
    if (!extensionOpen)
        text.InsertText("(");
    // Parsed again after the insertions, as the new parenthesis changes which list the caret
    // stands in.
    mListKind = GetCaretListKind();
    const std::string prefix = CurrentPart(ParagraphText());
    FillWindow(mListKind, prefix);
    if (!mWindow->GetItems().empty()) {
        mTypedPrefix = prefix;
        ShowWindow();
        mSkip = true;
    }
    const std::int32_t at = text.GetSelection().mStart;
    // When the mark itself starts with "(", as in "JOHN (CONT'D)", the text now reads "JOHN
    // ((CONT'D)" with the caret between the two. A space keeps them apart, and the caret is put
    // back before it so that typing goes on inside the new parenthesis.
    if (at < text.GetParagraphTextRange(at).mEnd && text.GetCharAt(at) == '(') {
        text.InsertText(" ");
        text.SetSelection(OVRangeSpec(at), false);
    }
    return true;
}

// Anything but Enter closes the list. Delete is used up by that and erases nothing, while the
// other keys go on to the text.
bool OVScribefillMgr::ElementListKey(const OVTextKeyEvent& event)
{
    if (event.GetKey().IsEqual(OVKey(OVKey::kEnterKey))) {
        ApplyChosenElement();
        return true;
    }
    HideList();
    mSkip = true;
    return event.GetKey().GetId() == kScribefillDeleteKey;
}

// Lists the text's elements with the caret's own one selected. HandleKey calls it for Return in a
// blank paragraph.
void OVScribefillMgr::ShowElementList()
{
    mState = kElementList;
    if (!mUseWindow)
        return;
    std::vector<OVScribefillListItem> rows;
    std::string taken;
    if (OVElementList* elements = mSession->GetElementList())
        for (const OVElement& element : elements->GetElements()) {
            const std::string name = element.GetDisplayName();
            char shortcut = 0;
            // Each row gets the first character of its name, in upper case, that no earlier row
            // has taken. For Action, Character and Aside these are A, C and S. A name whose
            // characters are all taken keeps 0, which PreviewKey skips.
            for (char c : name) {
                const auto upper =
                    static_cast<char>(OVMacRoman::ToUpper(static_cast<unsigned char>(c)));
                if (taken.find(upper) == std::string::npos) {
                    shortcut = upper;
                    taken += upper;
                    break;
                }
            }
            rows.emplace_back(name, shortcut);
        }
    mWindow->SetItems(rows);
    const OVElement* caret = mSession->GetElementAt(kSelectionStartPosition);
    mWindow->SelectByName(caret ? caret->GetDisplayName() : std::string());
    OVGenericPoint<int> anchor{mWindowRect[0], mWindowRect[1]};
    if (mAutoPositionWindow) {
        const OVGenericRect<int> rect =
            mSession->GetCaretRectInView(OVTextPosition(mSession->GetSelection().mStart));
        anchor = mSession->LocalToScreen({rect.mX, rect.mY + rect.mHeight + 5});
    }
    mWindow->Open(OVString(OVXMLStringKey("kScribefillElementTitle")).mString, anchor,
                  SavedFrame());
}

// Applies the selected element as one undo step, unless the caret's element already has that name,
// and closes the list in every case.
void OVScribefillMgr::ApplyChosenElement()
{
    OVSPText* text = mSession;
    if (text && IsListVisible()) {
        const std::string chosen = mWindow->GetSelectedItem().GetName();
        const OVElement* caret = text->GetElementAt(kSelectionStartPosition);
        if (!chosen.empty() && (!caret || caret->GetDisplayName() != chosen))
            if (OVElementList* elements = text->GetElementList())
                if (OVElement* element = elements->FindByDisplayName(chosen)) {
                    StUndoGroup group(text, OVSPText::kUndoChangeElement);
                    text->ApplyElement(*element, kSelectionRangeSpec, false);
                }
    }
    HideList();
}

// A key that is not used here is passed on. The Right, Return and Tab cases may put a guessed name
// into an empty cue through InsertPending.
bool OVScribefillMgr::HandleKey(const OVTextKeyEvent& event)
{
    OVSPText& text = event.GetText();
    const int type = OVElement::GetTypeCode(event.GetElement());
    // Both the key's element and the session have to be a cue before a guess may be inserted.
    const bool cue = type == OVElement::kCharacterType && mElementType == type;
    switch (event.GetKey().GetId()) {
    case kScribefillRightKey:
        return IsEnabledForElement(type) && cue && InsertPending();
    case OVKey::kEnterKey: {
        if (event.IsShiftDown())
            return false;
        // The guess goes in before the test for a blank paragraph, so accepting a speaker with
        // Return does not bring up the element list as well.
        if (cue)
            InsertPending();
        bool result = false;
        // Without the pop-up there is nothing to choose from: Return goes on.
        if (mUseWindow && text.IsParagraphBlank()) {
            ShowElementList();
            result = true;
        }
        if (IsEnabledForElement(type))
            LearnParagraph(ScribefillParagraphTextOf(text), text, type);
        return result;
    }
    case kScribefillDeleteKey:
        // Deleting in a blank paragraph may join it to the one before. mSkip keeps DidHandleKey
        // from opening a list for the paragraph the caret ends up in.
        if (text.IsParagraphBlank())
            mSkip = true;
        return false;
    case kScribefillFwdDeleteKey: {
        const std::int32_t caret = text.GetSelection().mStart;
        // At the end of the paragraph a forward delete takes the return and pulls the next
        // paragraph up, so no list is started after it.
        if (caret == text.GetParagraphTextRange(caret).mEnd)
            mSkip = true;
        return false;
    }
    case kScribefillTabKey:
        LearnParagraph(ScribefillParagraphTextOf(text), text, type);
        if (cue && InsertPending())
            return true;
        // From the end of a finished name, Tab goes on to the extension: "JOHN" becomes "JOHN ("
        // and the refresh is forced, as an empty extension part would match nothing.
        if (type == OVElement::kCharacterType && mTabToCharacterExtension &&
            !text.IsParagraphBlank() && GetCaretListKind() == kCharacterList && IsAtListPoint()) {
            InsertWithOverlap(" (");
            RefreshList(true);
            return true;
        }
        // Only where a part stands open: a heading whose time already
        // follows the caret has its separator, and Tab types nothing there.
        if (type == OVElement::kSceneHeadingType && IsEnabledForElement(type) &&
            !ScribefillParagraphTextOf(text).empty() &&
            OVSceneHeading(mSession, ParagraphText()).IsAtOpenPartEnd(CaretInParagraph())) {
            mTypedPrefix.clear();
            // The kind is read and the rows are filled before CompleteSeparator changes the
            // paragraph. With an empty prefix the whole list is shown.
            mListKind = GetCaretListKind();
            FillWindow(mListKind, std::string());
            // With nothing to offer, Tab is passed on and the separator is not typed.
            if (mWindow->GetItems().empty())
                return false;
            ShowWindow();
            CompleteSeparator();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Runs before the text handles a key and answers whether the key was used up here. It sets mSkip
// and mExpectedCaret, by which DidHandleKey then decides what to do.
bool OVScribefillMgr::PreviewKey(const OVTextKeyEvent& event)
{
    // A command or function key acts on the text as it stands, so an offered completion is
    // committed first, while an open element list is just closed.
    if (ScribefillIsCommandOrFunction(event)) {
        if (mSession) {
            if (mState == kElementList)
                HideList();
            else if (mState == 1)
                EndSession(true);
        }
        return false;
    }
    StartSession(event.GetText(), OVElement::GetTypeCode(event.GetElement()));
    // This has to follow StartSession, which sets mSkip again when it binds another text. The
    // handlers below raise it for keys that should not be followed up.
    mSkip = false;
    const OVKey key = event.GetKey();
    bool result = false;
    bool chosen = false;
    if (IsListVisible() && key.GetId() == kScribefillCharacterKey) {
        const auto typed = OVMacRoman::ToUpper(static_cast<unsigned char>(key.GetChar()));
        const std::vector<OVScribefillListItem>& rows = mWindow->GetItems();
        // Rows whose shortcut is 0 have none. The loop has to stop after the choice, since
        // accepting it may end the session the rows belong to.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].GetShortcut() != 0 &&
                OVMacRoman::ToUpper(static_cast<unsigned char>(rows[i].GetShortcut())) == typed) {
                mWindow->SelectItem(static_cast<int>(i));
                AcceptSelection();
                mSkip = true;
                result = chosen = true;
                break;
            }
    }
    if (!chosen) {
        // Tested before the states, so "(" in a cue opens the extensions even while a list of
        // names is showing.
        if (mElementType == OVElement::kCharacterType && key.GetId() == kScribefillCharacterKey &&
            key.GetChar() == '(') {
            result = OpenExtensionList(event);
        } else if (key.GetId() == kScribefillCharacterKey && key.GetChar() == ' ') {
            // In an empty paragraph a space asks for the list and is not typed. Anywhere else it
            // is an ordinary character and is passed on.
            if (!ScribefillParagraphTextOf(event.GetText()).empty())
                return false;
            result = StartListAtListPoint(event);
            if (result)
                mSkip = true;
        } else if (mState == kElementList) {
            result = ElementListKey(event);
        } else if (mState == 1) {
            result = CompletionKey(event);
        } else {
            result = HandleKey(event);
        }
    }
    // Foretells where the caret will be once the text has handled the key: one back for Delete,
    // one on for the others, and unmoved when the key was used up here. With the caret at 40,
    // typing a letter gives 41.
    if (mSession && mState == 1) {
        mExpectedCaret = mSession->GetSelection().mStart;
        if (!result)
            mExpectedCaret += key.GetId() == kScribefillDeleteKey ? -1 : 1;
    }
    if (result)
        RedrawText();
    return result;
}

// Narrows the offer to what is now typed. The session ends, with the text left as typed, as soon
// as nothing matches.
void OVScribefillMgr::RefreshAfterTyping(const OVTextKeyEvent& event)
{
    const std::string typed = ParagraphText();
    const std::string prefix = CurrentPart(typed);
    mListKind = GetCaretListKind();
    const std::string match = FindFirstMatch(prefix);
    if (match.empty() && !typed.empty()) {
        EndSession(false);
        return;
    }
    FillWindow(mListKind, prefix);
    mTypedPrefix = prefix;
    const int rows = static_cast<int>(mWindow->GetItems().size());
    // With JACK, JANE and JOHN listed after "J", a second J makes mRepeatIndex 1 and selects JANE,
    // a third selects JOHN, and a fourth reaches 3, goes back to 0 and selects JACK.
    if (IsListVisible() &&
        OVMacRoman::ToUpper(static_cast<unsigned char>(event.GetKey().GetChar())) ==
            OVMacRoman::ToUpper(static_cast<unsigned char>(mFirstLetter))) {
        if (mRepeatIndex >= rows)
            mRepeatIndex = 0;
        mWindow->SelectItem(mRepeatIndex);
    }
    // The rows are also empty when the single match is typed in full, so typing the last letter of
    // JOHN ends the session by itself.
    if (rows < 1)
        EndSession(false);
}

// Runs after the text has handled a key, when paragraph and caret are up to date. It refreshes an
// open completion or starts one; mSkip, set in PreviewKey or by a session's end, keeps it out.
void OVScribefillMgr::DidHandleKey(const OVTextKeyEvent& event)
{
    if (ScribefillIsCommandOrFunction(event) || !mSession || mSkip)
        return;
    StartSession(event.GetText(), OVElement::GetTypeCode(event.GetElement()));
    if (mState == 1) {
        // A caret anywhere but at the foretold place means that the key did something other than
        // type or erase one character, so the offer no longer fits.
        if (mExpectedCaret == mSession->GetSelection().mStart)
            RefreshAfterTyping(event);
        else
            EndSession(false);
    } else if (IsEnabledForElement(mElementType) && !event.IsCommandDown()) {
        const int id = event.GetKey().GetId();
        if (id == kScribefillCharacterKey || id == kScribefillDeleteKey ||
            id == kScribefillFwdDeleteKey)
            StartListAtListPoint(event);
    }
    // Remembers the letter that began the part, which SameLetterCycle and RefreshAfterTyping
    // compare with later keys.
    if (mSession && mState == 1 && CurrentPart(ParagraphText()).size() == 1)
        mFirstLetter = static_cast<char>(event.GetKey().GetChar());
    RedrawText();
}

// Binds the session for the caret's element. Only a cue gets an offer at once, a guessed speaker
// first of all; headings and transitions wait for a key.
void OVScribefillMgr::BeginSessionAtCaret(OVSPText& text)
{
    const OVElement* element = text.GetElementAt(kSelectionStartPosition);
    StartSession(text, OVElement::GetTypeCode(element));
    if (mElementType != OVElement::kCharacterType)
        return;
    GuessCharacter();
    // Without a guess a new, empty cue offers the script's characters.
    if (mPending.empty() && IsEnabledForElement(mElementType) && text.IsParagraphBlank() &&
        !text.GetTextData().mCharacters.empty())
        RefreshList(false);
    RedrawText();
}

// Sets mPending or leaves it as it is, and changes nothing in the text. Redraw shows the name, and
// InsertPending puts it in when a key accepts it.
void OVScribefillMgr::GuessCharacter()
{
    if (!mGuessCharacters || !mSession || !mSession->MayOfferScribefill())
        return;
    // The speaker of two speeches back, within the scene.
    const std::int32_t caret = mSession->GetSelection().mStart;
    std::string name;
    bool passedAction = false;
    bool passedHeading = false;
    const std::int32_t last = mSession->FindPrecedingCharacter(
        name, OVTextPosition(caret > 0 ? caret - 1 : 0), passedAction, passedHeading, true);
    // A last speaker found at 0 leaves no room for an earlier one. Passing a scene heading ends
    // the search, because speakers of another scene are no guide.
    if (last <= 0 || passedHeading)
        return;
    passedAction = passedHeading = false;
    // The second search starts just before the first find and overwrites name. In an exchange of
    // JOHN, MARY and a new cue, MARY is found first and then JOHN, who becomes the guess.
    const std::int32_t before = mSession->FindPrecedingCharacter(name, OVTextPosition(last - 1),
                                                                 passedAction, passedHeading, true);
    // A cue at the very start of the script counts too.
    if (before < 0 || passedHeading || !IsKnownCharacter(*mSession, name))
        return;
    mPending = OVMacRoman::ToUpper(name);
}

// Puts the guess in only while the cue is still empty, so it never lands behind a name typed by
// hand. False leaves the key to the caller.
bool OVScribefillMgr::InsertPending()
{
    if (!mSession || mPending.empty() || !ParagraphText().empty())
        return false;
    // The guess is cleared before the insertion, so a redraw during it cannot offer the name a
    // second time.
    const std::string pending = mPending;
    mPending.clear();
    mSession->InsertText(pending);
    mSkip = true;
    return true;
}

void OVScribefillMgr::BeginSessionForClick(const OVTextMouseEvent& event)
{
    // A click in the text puts the caret elsewhere: what was offered goes,
    // what was typed stays.
    CompleteSession();
    StartSession(event.GetText(), event.GetElementType());
}

// Paints the offer over the finished text and changes nothing in it. For any text other than the
// session's it does nothing.
void OVScribefillMgr::Redraw(OVSPText& text)
{
    // The rest of the offered name, in the Scribefill colour after what was
    // typed; never part of the text until taken.
    if (mSession != &text)
        return;
    // The list stands by the caret wherever the view has scrolled to, and
    // out of sight while the caret's line is.
    if (mAutoPositionWindow && IsListVisible()) {
        int lineHeight = 0;
        const OVGenericPoint<int> anchor = CaretAnchor(lineHeight);
        const OVGenericRect<int> caret =
            text.GetCaretRectInView(OVTextPosition(text.GetSelection().mStart));
        const OVGenericRect<int> view = text.GetViewBounds();
        // A line that is only partly in view still counts: with the view from 0 to 600, a caret at
        // y -5 of height 12 ends at 7 and is shown.
        const bool shown = caret.mY + caret.mHeight > view.mY && caret.mY < view.mY + view.mHeight;
        mWindow->Follow(anchor, lineHeight, shown);
    }
    std::string suffix = GetCompletionSuffix();
    if (suffix.empty())
        return;
    // This may turn the suffix to capitals, so it comes before the area is measured.
    const OVFontDesc font = ScribefillCompletionFont(text, mColor, suffix);
    const OVTextPosition end = CompletionEnd();
    OVGraphics graphics = text.GetGraphics();
    const OVGenericRect<int> area = ScribefillCompletionRect(text, graphics, suffix, font, end);
    // Clears the line as far as the right edge first, so the offered rest is not drawn over other
    // glyphs.
    graphics.FillRect(area, text.GetBackgroundColor());
    // On the typed text's baseline, so that the rest reads as its
    // continuation.
    const int baseline = area.mY + area.mHeight - text.GetBaselineAboveLineBottom(end);
    // DrawTextAt takes the top of the text, so the ascent is taken off the baseline. A line at y
    // 100 of height 12 with its baseline 3 above the bottom has it at 109; an ascent of 9 puts the
    // top at 100.
    graphics.DrawTextAt(suffix, {area.mX, baseline - graphics.GetFontMetrics(font).mAscent}, font);
}

// Uses mSession without a check, so it may only be called with a session bound; Redraw and
// RedrawText make sure of that first.
OVTextPosition OVScribefillMgr::CompletionEnd() const
{
    const std::int32_t paragraphStart =
        mSession->GetParagraphTextRange(mSession->GetSelection().mStart).mStart;
    return OVTextPosition(paragraphStart + PartEnd());
}

void OVScribefillMgr::RedrawText()
{
    // Where the offered rest showed and where it shows now draw again; what
    // a key changed in the text draws by itself. Drawing the whole view
    // again after every key cost most of the key.
    if (!mSession)
        return;
    OVGenericRect<int> now;
    // Measured in the same way as Redraw paints it, so the area marked here covers what will be
    // drawn.
    std::string suffix = GetCompletionSuffix();
    if (!suffix.empty()) {
        const OVFontDesc font = ScribefillCompletionFont(*mSession, mColor, suffix);
        OVGraphics graphics = mSession->GetGraphics();
        now = ScribefillCompletionRect(*mSession, graphics, suffix, font, CompletionEnd());
    }
    // The old place is marked even if the offer has not moved, since its text may have changed
    // there. The new place is added only when it differs, and an empty rectangle marks nothing.
    ScribefillInvalidateArea(*mSession, mShownCompletion);
    if (now != mShownCompletion)
        ScribefillInvalidateArea(*mSession, now);
    mShownCompletion = now;
}
