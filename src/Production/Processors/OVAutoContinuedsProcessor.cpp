#include "OVAutoContinuedsProcessor.h"

#include "CharacterCue.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVMoreContinued.h"
#include "OVNotificationCenter.h"
#include "OVParagraphRangeSpec.h"
#include "OVPeriodicActionFactory.h"
#include "OVRangeSpec.h"
#include "OVSPParagraph.h"
#include "OVSPParagraphIterator.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVStringUtilities.h"
#include "OVTextInterface.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "StPauseRevisionMode.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>

namespace {

std::string StraightenedContinuedText(std::string text)
{
    StraightenQuotesInRange(text.data(), text.data() + text.size());
    return text;
}

// The paragraph holding the offset, without its return.
OVGenericRange<int> CueTextRange(const OVTextInterface& text, std::int32_t offset)
{
    return text.GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(offset)));
}

std::string CueTextAt(const OVTextInterface& text, std::int32_t offset)
{
    return text.GetText(OVRangeSpec(CueTextRange(text, offset)), false, false);
}

const void* ContinuedSenderOf(const OVTextInterface* text)
{
    return static_cast<const void*>(text);
}

} // namespace

OVAutoContinuedsProcessor::OVAutoContinuedsProcessor(OVScript& script)
    : OVAutoContinuedsProcessorBase(script.GetText(), true), mScript(&script),
      mAutoOn(script.GetMoreContinued().mAutoCharacterContinued)
{
    SetVisibleOnly(false);
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        SetInvoker(factory->CreateRepeating(this, kPeriod));
}

OVAutoContinuedsProcessor::~OVAutoContinuedsProcessor() = default;

void OVAutoContinuedsProcessor::Install()
{
    InstallMaker([](OVScript& script) -> std::unique_ptr<OVAutoContinuedsProcessorBase> {
        return std::make_unique<OVAutoContinuedsProcessor>(script);
    });
}

void OVAutoContinuedsProcessor::Remove()
{
    InstallMaker({});
}

std::string OVAutoContinuedsProcessor::GetDialogueTop() const
{
    return mScript->GetMoreContinued().GetDialogueTop();
}

void OVAutoContinuedsProcessor::Process(std::int32_t /*budget*/)
{
    const bool autoOn = mScript->GetMoreContinued().mAutoCharacterContinued;
    if (IsEnabled() && autoOn != mAutoOn) {
        mAutoOn = autoOn;
        AddRange(GetDocumentRange(), false);
    }
    std::vector<OVGenericRange<int>> unused;
    mCueWaits = false;
    ProcessRange(GetVisibleRange(), unused);
    mPassDue = false;
}

void OVAutoContinuedsProcessor::AddRange(const OVGenericRange<int>& range, bool priority)
{
    // Set first: the base wakes the timer. A letter typed inside a speech or
    // an action changes no cue and no scene, and makes no pass due (a pass
    // walks every scene on screen), unless a cue the caret stood in at the
    // last pass waits for one.
    if (!IsProcessing() && (mCueWaits || !LeavesTheCuesAsTheyWere(range)))
        mPassDue = true;
    OVAutoContinuedsProcessorBase::AddRange(range, priority);
}

bool OVAutoContinuedsProcessor::LeavesTheCuesAsTheyWere(const OVGenericRange<int>& range) const
{
    // The change notice queues an insertion with two characters round it,
    // a deletion as the four round the place it was: a deletion may have
    // joined paragraphs or taken a heading away.
    constexpr std::int32_t kDeletionWidth = 4;
    const OVSPText* text = mScript->GetText();
    if (!text || range.mEnd - range.mStart <= kDeletionWidth)
        return false;
    // Inside one paragraph, which is no cue, no heading and no block.
    if (text->GetText(OVRangeSpec(range.mStart, range.mEnd), false, false).find('\r') !=
        std::string::npos)
        return false;
    const int type = text->GetElementTypeAt(range.mStart);
    if (type == OVElement::kCharacterType || type == OVElement::kSceneHeadingType)
        return false;
    const std::int32_t paragraph = text->GetParagraphRange(range.mStart).mStart;
    return text->GetEmbeddedRefAt(OVTextPosition(paragraph)).GetType() !=
           OVEmbeddedRef::kDualDialogue;
}

bool OVAutoContinuedsProcessor::HasPendingWork() const
{
    return IsEnabled() && mPassDue;
}

void OVAutoContinuedsProcessor::ProcessRange(const OVGenericRange<int>& range,
                                             std::vector<OVGenericRange<int>>& /*requeue*/)
{
    if (!mAutoOn)
        return;
    OVSPText* text = mScript->GetText();
    const OVElement* character =
        mScript->GetElementList().FindByName(OVElement::GetDefaultName(OVElement::kCharacterType));
    if (!text || !character)
        return;
    const OVStyleSheetID cueStyle = character->GetParagraphSpec().GetStyleSheetID();

    // The scenes are found before any edit; each edit moves the scenes after
    // it by what it inserted or deleted.
    const OVScript::Scenes scenes = mScript->CollectScenes(OVRangeSpec(range.mStart, range.mEnd));
    std::int32_t shift = 0;
    for (const OVScene& found : scenes) {
        const OVGenericRange<int> scene = OVScene(text, found.GetOffset() + shift).GetRange();
        if (scene.mStart == INT_MAX && scene.mEnd == 0)
            continue;
        const std::int32_t end = ProcessScene(scene.mStart, scene.mEnd, cueStyle);
        shift += end - scene.mEnd;
    }
}

std::int32_t OVAutoContinuedsProcessor::ProcessScene(std::int32_t start, std::int32_t end,
                                                     const OVStyleSheetID& cueStyle)
{
    OVSPText& text = *mScript->GetText();
    const auto nextCue = [&](std::int32_t from) -> std::int32_t {
        // At the end of the text the last paragraph would be found again.
        if (from >= text.GetTextLength())
            return -1;
        return text.FindNextParagraphOfStyle(cueStyle, false, OVStyleSheetID(), nullptr,
                                             OVTextPosition(from));
    };
    const auto nextBlock = [&](std::int32_t from) -> std::int32_t {
        std::int32_t at = from;
        const OVEmbeddedRef found = text.FindNextEmbed(at, OVEmbeddedRef::kDualDialogue, 0);
        return found.GetType() == OVEmbeddedRef::kDualDialogue ? at : -1;
    };

    Speakers previous;
    std::int32_t cue = start;
    std::int32_t block = nextBlock(start);
    for (;;) {
        if (cue != -1)
            cue = nextCue(cue);
        const bool cueLeft = cue != -1 && cue < end;
        const bool blockLeft = block != -1 && block < end;
        if (!cueLeft && !blockLeft)
            break;
        if (blockLeft && (!cueLeft || block <= cue)) {
            HandleBlock(block, previous);
            // A block standing in a paragraph of the cue style is no cue.
            if (cue != -1 && cue <= block)
                cue = std::max(text.GetParagraphRange(block).mEnd, block + 1);
            block = block + 2 < end ? nextBlock(block + 2) : -1;
            continue;
        }
        HandleCue(cue, end, previous);
        cue = std::max(text.GetParagraphRange(cue).mEnd, cue + 1);
        end = std::min(end, text.GetTextLength());
    }
    return end;
}

void OVAutoContinuedsProcessor::HandleCue(std::int32_t offset, std::int32_t& end,
                                          Speakers& previous)
{
    OVSPText& text = *mScript->GetText();
    const OVSPParagraph paragraph(offset, &text);
    const std::string cue = paragraph.GetText();
    const std::string name = StripCharacterExtension(cue);
    if (IsVoiceOverCue(cue)) {
        previous.clear();
        return;
    }
    // The cue the caret stands in is left as typed; the next edit
    // anywhere brings it up to date.
    if (paragraph.ContainsSelectionStart()) {
        mCueWaits = true;
    } else {
        // An empty name is no speaker, so never one who spoke before.
        const bool repeated = !name.empty() && std::any_of(previous.begin(), previous.end(),
                                                           [&name](const std::string& speaker) {
                                                               return EqualsNoCase(speaker, name);
                                                           });
        if (!repeated) {
            if (ContainsContinued(cue)) {
                StUndoGroup group(&text, kUndoRemoveContinued, true);
                end -= RemoveContinuedFromCue(text, offset);
            }
        } else if (!ContainsContinued(cue)) {
            StUndoGroup group(&text, kUndoAddContinued, true);
            end += AddContinuedToCue(text, offset);
        }
    }
    // An ordinary paragraph holds one speaker.
    previous.assign(1, name);
}

bool OVAutoContinuedsProcessor::HandleBlock(std::int32_t offset, Speakers& previous)
{
    OVSPText& text = *mScript->GetText();
    const OVEmbeddedRef item = text.GetEmbeddedRefAt(OVTextPosition(offset));
    if (item.GetType() != OVEmbeddedRef::kDualDialogue)
        return false;
    std::unique_ptr<OVEmbeddedDualDialogue> block;
    try {
        block = std::make_unique<OVEmbeddedDualDialogue>(item.GetHandle(), &text);
    } catch (const OVException&) {
        // A block whose data does not read is left as it is.
        return false;
    }
    OVQuireText* left = block->GetLeftText();
    OVQuireText* right = block->GetRightText();
    if (!left || !right)
        return false;
    const std::string leftCue = CueTextAt(*left, 0);
    const std::string rightCue = CueTextAt(*right, 0);
    // Both columns are compared with the speaker before the block.
    UpdateDualDialogueCue(leftCue, *left, previous);
    UpdateDualDialogueCue(rightCue, *right, previous);
    previous.assign({StripCharacterExtension(rightCue), std::string()});
    block->StoreEmbedData();
    return true;
}

void OVAutoContinuedsProcessor::UpdateDualDialogueCue(const std::string& cue,
                                                      OVTextInterface& column,
                                                      const Speakers& previous)
{
    // A voice-over cue is left as the writer typed it, as outside a block.
    if (IsVoiceOverCue(cue))
        return;
    const std::string name = StripCharacterExtension(cue);
    if (!previous.empty() && !name.empty() && EqualsNoCase(previous.front(), name)) {
        if (!ContainsContinued(cue))
            AddContinuedToCue(column, 0);
        return;
    }
    if (ContainsContinued(cue))
        RemoveContinuedFromCue(column, 0);
}

bool OVAutoContinuedsProcessor::ContainsContinued(const std::string& cue) const
{
    return StraightenedContinuedText(cue).find(StraightenedContinuedText(GetDialogueTop())) !=
           std::string::npos;
}

bool OVAutoContinuedsProcessor::IsVoiceOverCue(const std::string& cue)
{
    // Every extension counts, not only the last: a voice-over cue that also
    // holds other extensions, "(CONT'D)" among them, is still one.
    for (std::size_t open = cue.find('('); open != std::string::npos;) {
        const std::size_t close = cue.find(')', open);
        if (close == std::string::npos)
            break;
        if (EqualsNoCase(cue.substr(open, close - open + 1), "(v.o.)"))
            return true;
        open = cue.find('(', close);
    }
    return false;
}

std::int32_t OVAutoContinuedsProcessor::AddContinuedToCue(OVTextInterface& text,
                                                          std::int32_t offset)
{
    const OVGenericRange<int> paragraph = CueTextRange(text, offset);
    const std::string cue = text.GetText(OVRangeSpec(paragraph), false, false);
    if (ContainsContinued(cue))
        return 0;
    const std::int32_t end = paragraph.mEnd;
    StPauseRevisionMode pause(mScript);

    const std::string top = GetDialogueTop();
    const bool lower = std::any_of(top.begin(), top.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalpha(byte) && !std::isupper(byte);
    });
    std::string insert = (!cue.empty() && cue.back() == ' ') ? top : " " + top;
    if (text.GetUsesSmartQuotes())
        CurlQuotesInRange(insert.data(), insert.data() + insert.size());
    const auto length = static_cast<std::int32_t>(insert.size());

    OVTextLocker locker(&text, true);
    text.ReplaceText(insert, OVRangeSpec(end, end), true, false);
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kCharacterContinuedChangedNotification, ContinuedSenderOf(GetText()));
    if (lower) {
        // In an element drawn in capitals the text shows as it was written.
        text.ApplyFontDesc(OVFontDesc::MakeRemoveStyles(kAllCapsStyle),
                           OVRangeSpec(end, end + length), 1);
        if (top.back() == ')')
            text.ApplyFontDesc(OVFontDesc::MakeAddStyles(kAllCapsStyle),
                               OVRangeSpec(end + length - 1, end + length), 1);
    }
    text.InvalidateRange(OVRangeSpec(paragraph.mStart, end + length));
    return length;
}

std::int32_t OVAutoContinuedsProcessor::RemoveContinuedFromCue(OVTextInterface& text,
                                                               std::int32_t offset)
{
    const OVGenericRange<int> paragraph = CueTextRange(text, offset);
    const std::string cue =
        StraightenedContinuedText(text.GetText(OVRangeSpec(paragraph), false, false));
    const std::string needle = StraightenedContinuedText(GetDialogueTop());
    const std::size_t found = needle.empty() ? std::string::npos : cue.find(needle);
    if (found == std::string::npos)
        return 0;
    StPauseRevisionMode pause(mScript);

    // The blank AddContinuedToCue put before the text goes with it when it
    // lies inside the cue; what the writer typed after it stays.
    std::int32_t from = paragraph.mStart + static_cast<std::int32_t>(found);
    const std::int32_t to = from + static_cast<std::int32_t>(needle.size());
    if (found > 0 && cue[found - 1] == ' ')
        --from;

    OVTextLocker locker(&text, true);
    text.DeleteText(OVRangeSpec(from, to));
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kCharacterContinuedChangedNotification, ContinuedSenderOf(GetText()));
    return to - from;
}

void OVAutoContinuedsProcessor::RemoveAll()
{
    OVSPText* text = mScript->GetText();
    if (!text)
        return;
    StPauseRevisionMode pause(mScript);
    // One undo step for the whole removal, so that a later Undo does not
    // replay older steps at offsets the removal moved.
    StUndoGroup group(text, kUndoRemoveContinued, true);
    // From the last scene back, so that the scenes still to do keep their
    // offsets.
    const OVScript::Scenes scenes = mScript->CollectScenes(OVRangeSpec(0, text->GetTextLength()));
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        for (OVSPParagraphIterator paragraph = scene->GetFirstParagraph();
             paragraph != OVSPParagraphIterator(); ++paragraph) {
            if (paragraph->GetTypeCode() != OVElement::kCharacterType ||
                !ContainsContinued(paragraph->GetText()))
                continue;
            // The script text itself, or a column of a dual-dialogue block,
            // which the block stores again when the walk leaves it.
            if (OVQuireText* holder = paragraph->GetSPText())
                RemoveContinuedFromCue(*holder, paragraph->GetRange().mStart);
        }
    }
}
