/*
 * Reads a script aloud one paragraph at a time. Start resolves a range in the front script pane
 * and calls ReadNextParagraph, which picks text and voice and hands one paragraph to the engine;
 * SpeechDone then calls it again until the text, the selection or the user ends the reading.
 * mPosition is where the next paragraph is looked for, mParagraphStart the one last taken up. Skip
 * and back stop, move and call Start again. The pane can vanish in between, so the methods ask
 * GetText for the text afresh and give up on null.
 */
#include "OVTextToSpeechPlayer.h"

#include "OVActor.h"
#include "OVCharacter.h"
#include "OVDialogFactory.h"
#include "OVDialogType.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVMacRoman.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScriptDisplay.h"
#include "OVString.h"
#include "OVStringResource.h"
#include "OVStringUtilities.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVTextToSpeechEngine.h"
#include "OVTextToSpeechException.h"
#include "OVVoiceSpec.h"
#include "OVXMLStringKey.h"

#include <algorithm>

namespace {

constexpr const char* kEditingVoicesNotification = "Editing Voices";
constexpr const char* kTextPaneDestroyedNotification = "Text Pane Destroyed";
constexpr const char* kFinishedSpeakingNotification = "Finished Speaking";

// The front pane when it shows a script text; null otherwise.
OVTextDisplay* FrontScriptTextPane()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVDisplayPane* pane = manager ? manager->GetFrontDisplayPane() : nullptr;
    auto* script = dynamic_cast<OVScriptDisplay*>(pane);
    // A pane without a text counts as no script. The second cast goes across to OVTextDisplay, the
    // type the player keeps, and is null if the pane is not one.
    if (!script || !script->GetSPText())
        return nullptr;
    return dynamic_cast<OVTextDisplay*>(pane);
}

// A synthesizer may never report an empty text as spoken, which would halt
// the reading there; such paragraphs are passed over.
bool HasSomethingToSay(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0';
    });
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::string start = text.substr(0, 4);
    return OVMacRoman::ToUpper(start) == prefix;
}

} // namespace

OVTextToSpeechPlayer::OVTextToSpeechPlayer() : mEngine(OVTextToSpeechEngine::Instance())
{
    mDisplayPane = FrontScriptTextPane();
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->AddObserver(this, kEditingVoicesNotification);
    centre->AddObserver(this, kTextPaneDestroyedNotification);
}

OVTextToSpeechPlayer::~OVTextToSpeechPlayer()
{
    // The engine may already be gone at shut-down.
    if ((mState == kPlaying || mState == kPaused) && OVTextToSpeechEngine::HasInstance())
        mEngine->Stop();
    mState = kStopped;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

OVSPText* OVTextToSpeechPlayer::GetText() const
{
    // Null both without a pane and for a pane that shows no script; a non-null result therefore
    // means mDisplayPane may be used.
    auto* script = dynamic_cast<OVScriptDisplay*>(mDisplayPane);
    return script ? script->GetSPText() : nullptr;
}

bool OVTextToSpeechPlayer::Start(const OVRangeSpec& range, OVTextToSpeechListener* listener)
{
    mDisplayPane = FrontScriptTextPane();
    // Kept as a plain pointer until a later Start replaces it, even after Stop, so the listener
    // must live that long.
    mListener = listener;
    OVSPText* text = GetText();
    if (!text) {
        Stop();
        return false;
    }
    const OVGenericRange<int> resolved = text->GetRange(range);
    mPosition = resolved.mStart;
    mParagraphStart = resolved.mStart;
    mSelectionEnd = resolved.mEnd;
    mParagraphSelectionEnd = resolved.mEnd;
    // An empty range is a caret: reading runs on from there towards the end of the text. A range
    // such as 100 to 250 stops before the first paragraph starting at 250 or later.
    if (!mEngine->IsPaused())
        mSelectionOnly = resolved.mEnd != resolved.mStart;
    mSkippedElements = text->GetTextData().mVoicePrefs.GetNarratorElements();
    mState = kPlaying;
    return ReadNextParagraph();
}

void OVTextToSpeechPlayer::Stop()
{
    if (mState == kPlaying || mState == kPaused)
        mEngine->Stop();
    mState = kStopped;
}

void OVTextToSpeechPlayer::Pause()
{
    if (mEngine->IsPaused())
        return;
    mEngine->Pause();
    mState = kPaused;
}

void OVTextToSpeechPlayer::Resume()
{
    if (!mEngine->IsPaused())
        return;
    mEngine->Continue();
    mState = kPlaying;
}

bool OVTextToSpeechPlayer::IsPaused() const
{
    return mEngine->IsPaused();
}

std::int32_t OVTextToSpeechPlayer::NextParagraphStart(std::int32_t offset) const
{
    const OVSPText* text = GetText();
    if (!text)
        return offset;
    // With offset 40 and a paragraph ending at 75 this gives 75; an end of 40 gives the text
    // length instead.
    const std::int32_t end = text->GetParagraphRange(offset).mEnd;
    // Always forward, so that no pass can stand still.
    return end > offset ? end : text->GetTextLength();
}

void OVTextToSpeechPlayer::ShowSelection(std::int32_t start, std::int32_t end)
{
    mDisplayPane->SetSelection(OVRangeSpec(start, end), false);
    mDisplayPane->Invalidate();
    mDisplayPane->ScrollToSelection();
}

void OVTextToSpeechPlayer::SkipParagraph()
{
    Stop();
    OVSPText* text = GetText();
    if (!text)
        return;
    const std::int32_t next = NextParagraphStart(mParagraphStart);
    mParagraphStart = next;
    mParagraphSelectionEnd = next;
    mDisplayPane->SetSelection(OVRangeSpec(next, next), false);
    // With the engine no longer paused, the empty range makes this a reading to the end of the
    // text, even if a selection was being read. After the last paragraph next is the text length,
    // and ReadNextParagraph asks whether to begin again.
    Start(OVRangeSpec(next, next), mListener);
}

void OVTextToSpeechPlayer::PreviousParagraph()
{
    Stop();
    OVSPText* text = GetText();
    if (!text)
        return;
    // Unreadable paragraphs are stepped over backwards.
    for (;;) {
        const std::int32_t start = text->GetParagraphRange(mParagraphStart).mStart;
        // The character before this paragraph lies in the previous one. With paragraphs at 0, 30
        // and 70 and a start of 70, offset 69 gives 30. At the first paragraph the result stays 0,
        // which also ends the loop even when that element is not read.
        mParagraphStart = start < 1 ? 0 : text->GetParagraphRange(start - 1).mStart;
        const OVElement element = text->GetElementCopyAt(OVTextPosition(mParagraphStart));
        mDisplayPane->SetSelection(OVRangeSpec(mParagraphStart, mParagraphStart), false);
        mDisplayPane->Invalidate();
        if (ShouldReadElement(element.GetName()) || mParagraphStart < 1)
            break;
    }
    mParagraphSelectionEnd = mParagraphStart;
    Start(OVRangeSpec(mParagraphStart, mParagraphStart), mListener);
}

void OVTextToSpeechPlayer::ReadWholeText()
{
    OVSPText* text = GetText();
    mPosition = 0;
    mSelectionEnd = text ? text->GetTextLength() : 0;
    Stop();
    Start(OVRangeSpec(mPosition, mSelectionEnd), mListener);
}

void OVTextToSpeechPlayer::MoveToTextEnd()
{
    OVSPText* text = GetText();
    // Position and end both go to the text's end, so the next ReadNextParagraph meets its
    // end-of-text question first.
    mPosition = text ? text->GetTextLength() : 0;
    mSelectionEnd = mPosition;
}

void OVTextToSpeechPlayer::SpeechDone()
{
    // A stopped reading is not carried on by a late call. The notification is posted after the
    // next paragraph has been taken up, so observers see the new state.
    if (mState != kStopped) {
        mState = kPlaying;
        ReadNextParagraph();
    }
    OVNotificationCenter::Instance()->Post(kFinishedSpeakingNotification);
}

void OVTextToSpeechPlayer::SpeechEvent(int value)
{
    if (mListener)
        mListener->SpeechEvent(value);
}

void OVTextToSpeechPlayer::Notify(const OVNotification& notification)
{
    if (notification.GetName() == kEditingVoicesNotification)
        Stop();
    // The cast gives the address of the pane's OVDisplayPane part, the one to compare with the
    // sender. Once the pointer is null GetText finds no text, so later calls stay off the old
    // pane.
    if (mDisplayPane && notification.mSender == static_cast<const OVDisplayPane*>(mDisplayPane)) {
        Stop();
        mDisplayPane = nullptr;
        mPosition = 0;
        mSelectionEnd = 0;
        mParagraphStart = 0;
        mParagraphSelectionEnd = 0;
    }
}

bool OVTextToSpeechPlayer::ShouldReadElement(const std::string& name) const
{
    const OVSPText* text = GetText();
    OVElementList* elements = text ? text->GetElementList() : nullptr;
    // Dialogue is read even if its name is in the set; other names are looked up in upper case, as
    // OVSpeechEditNarratorPanel stores them.
    const OVElement* dialogue = elements ? elements->GetDialogue() : nullptr;
    if (dialogue && name == dialogue->GetName())
        return true;
    return mSkippedElements.count(OVMacRoman::ToUpper(name)) == 0;
}

std::string OVTextToSpeechPlayer::SpokenText(const std::string& text, bool sceneHeading)
{
    std::string spoken = text;
    StraightenQuotesInRange(spoken.data(), spoken.data() + spoken.size());
    // The replacement is five characters long, so the search resumes behind it and does not find
    // its own dots again: "Wait...what" matches at 4, becomes "Wait ... what" and goes on from 9.
    for (std::size_t hit = spoken.find("..."); hit != std::string::npos;
         hit = spoken.find("...", hit + 5))
        spoken.replace(hit, 3, " ... ");
    if (sceneHeading && spoken.size() >= 4) {
        // "Int. HOUSE" becomes "Exterior" or "Interior" by its first four characters, here
        // "Interior HOUSE"; the dot goes with them.
        if (StartsWithIgnoringCase(spoken, "EXT."))
            spoken.replace(0, 4, "Exterior");
        else if (StartsWithIgnoringCase(spoken, "INT."))
            spoken.replace(0, 4, "Interior");
    }
    return spoken;
}

// Hands at most one paragraph to the engine per call and returns true if it did. A false result
// leaves mState stopped.
bool OVTextToSpeechPlayer::ReadNextParagraph()
{
    OVSPText* text = GetText();
    if (!text) {
        mState = kStopped;
        return false;
    }
    if (mPosition >= text->GetTextLength()) {
        const int answer = OVDialogFactory::ShowMessageBox(
            OVStringResource(kReadFromTopText).GetString(), std::string(),
            OVDialogFactory::kYesNoButtons, OVDialogType(), nullptr);
        // The window may have closed while the question was up.
        text = GetText();
        if (answer != OVDialogFactory::kYesAnswer || !text) {
            mState = kStopped;
            return false;
        }
        mPosition = 0;
    }

    OVSPTextData& data = text->GetTextData();
    OVVoiceSpec voice;
    bool spoken = false;
    do {
        const OVGenericRange<int> range = text->GetParagraphTextRange(mPosition);
        const std::string paragraph = text->GetText(OVRangeSpec(range), false, true);
        const OVElement element = text->GetElementCopyAt(OVTextPosition(range.mStart));
        const int type = element.GetTypeCode();
        OVActor actor;
        mParagraphStart = mPosition;
        mParagraphSelectionEnd = mSelectionEnd;
        // Moved on before Speak, because SpeechDone calls back in here and must find the next
        // paragraph.
        mPosition = NextParagraphStart(mParagraphStart);
        // The paragraph's start is tested, not where it ends.
        if (mSelectionOnly && mParagraphStart >= mSelectionEnd) {
            mState = kStopped;
            return false;
        }

        OVCharacter speaker;
        std::string actorName;
        // Dialogue takes its actor from the character found before it, matched without regard to
        // case; other elements use the narrator's.
        if (type == OVElement::kDialogueType) {
            std::string name;
            bool passedAction = false;
            bool passedSceneHeading = false;
            if (text->FindPrecedingCharacter(name, OVTextPosition(range.mStart), passedAction,
                                             passedSceneHeading, true) >= 0) {
                speaker.SetName(name);
                for (const OVCharacter& character : data.mCharacters) {
                    if (CompareNoCase(character.GetName(), name) == 0) {
                        actorName = character.GetActor();
                        break;
                    }
                }
            }
        } else {
            actorName = data.mVoicePrefs.GetNarrator().GetActor();
        }
        // An actor that is not found leaves the voice of the pass as it was.
        for (const OVActor& each : data.mActors) {
            if (each.GetName() == actorName) {
                actor = each;
                voice = each.GetVoiceSpec();
                break;
            }
        }

        if (ShouldReadElement(element.GetName()) && HasSomethingToSay(paragraph)) {
            const std::string words = SpokenText(paragraph, type == OVElement::kSceneHeadingType);
            if (mReadAlong)
                ShowSelection(range.mStart, range.mEnd);
            // Told before Speak, with the words as they will be spoken, so the listener hears of a
            // paragraph even when Speak then throws.
            if (mListener)
                mListener->ParagraphStarted(type, speaker, actor, words);
            try {
                // shared_from_this needs a player held by a shared_ptr, as the panel's make_shared
                // gives; one on the stack would throw here.
                mEngine->Speak(words, voice, shared_from_this());
            } catch (const OVTextToSpeechException&) {
                // No voice at all: the reading cannot go on.
                mState = kStopped;
                OVDialogFactory::ShowMessageBox(OVString(OVXMLStringKey("kSpeechNoVoice")).mString,
                                                std::string(), OVDialogFactory::kOKButtons,
                                                OVDialogType(), nullptr);
                return false;
            }
            spoken = true;
        }
    } while (!spoken && mPosition < text->GetTextLength());

    // Reached without speech when the paragraphs left were all passed over or blank.
    if (!spoken) {
        if (mListener)
            mListener->NothingLeftToRead();
        // Nothing more is read: the panel shows the reading stopped.
        mState = kStopped;
        return false;
    }
    return true;
}
