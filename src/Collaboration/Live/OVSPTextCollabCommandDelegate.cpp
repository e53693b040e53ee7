#include "OVSPTextCollabCommandDelegate.h"

#include "OVBaseToken.h"
#include "OVCollabChatController.h"
#include "OVCollabController.h"
#include "OVCollabPacket.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVIStream.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVNullStreamObject.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireScrapText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStreamObject.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "OVTickClock.h"
#include "OVUndoMgr.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Ranges and offsets come from another writer's text: they are kept inside
// this one.
OVGenericRange<int> Clamp(OVGenericRange<int> range, int length)
{
    range.mStart = std::clamp(range.mStart, 0, length);
    range.mEnd = std::clamp(range.mEnd, range.mStart, length);
    return range;
}

[[noreturn]] void RefusePacket()
{
    throw OVException("Corrupted file", 0);
}

// Reads an object the token cannot do without. A stream reads an absent
// object (a frame of -1, or one past the token's end) as nothing, which
// would leave, say, a pasted scrap without its text.
void ReadPresent(OVIStream& stream, OVStreamObject& object)
{
    if (!stream.IsGood())
        RefusePacket();
    const std::int32_t at = stream.GetPosition();
    std::int32_t length = -1;
    stream.ReadLong(length);
    if (length < 0)
        RefusePacket();
    stream.SetPosition(at);
    stream.ReadObject(object);
}

// Reads one received token in its frame and keeps the edit it stands for,
// to run once the whole token has read.
class ReceivedToken : public OVStreamObject
{
public:
    explicit ReceivedToken(OVSPText& text) : mText(text) {}

    void Read(OVIStream& stream) override
    {
        std::string name;
        stream.ReadStdString(name);
        const int length = mText.GetTextLength();
        const auto range = [&] {
            OVGenericRange<int> value;
            stream.ReadRange(value);
            return Clamp(value, length);
        };
        const auto skip = [&] {
            OVNullStreamObject none;
            stream.ReadObject(none);
        };
        OVSPText& text = mText;
        if (name == "CharTyped") {
            bool command = false;
            bool option = false;
            bool shift = false;
            OVString key;
            stream.ReadBool(command).ReadBool(option).ReadBool(shift).ReadString(key);
            mEdit = [&text, command, option, shift, key] {
                OVKeyEvent event(command, option, shift, OVTickClock::GetTicks(),
                                 OVKey(key.mString));
                text.KeyDown(event);
            };
        } else if (name == "TypeText") {
            OVString typed;
            stream.ReadString(typed);
            mEdit = [&text, typed] { text.InsertText(typed.mString); };
        } else if (name == "SetText") {
            std::string replacement;
            stream.ReadStdString(replacement);
            const OVGenericRange<int> replaced = range();
            bool keepFont = false;
            stream.ReadBool(keepFont);
            mEdit = [&text, replacement, replaced, keepFont]() mutable {
                // The sender straightened the quotes; this text curls its own.
                if (text.UsesSmartQuotes() && !replacement.empty())
                    CurlQuotesInRange(replacement.data(), replacement.data() + replacement.size());
                text.ReplaceText(replacement, OVRangeSpec(replaced), keepFont, true);
                text.ScrollToSelection();
            };
        } else if (name == "DeleteText") {
            const OVGenericRange<int> deleted = range();
            mEdit = [&text, deleted] { text.DeleteText(OVRangeSpec(deleted)); };
        } else if (name == "ParagraphDesc") {
            auto paragraph = std::make_shared<OVParagraphDesc>();
            ReadPresent(stream, *paragraph);
            const OVGenericRange<int> target = range();
            mEdit = [&text, paragraph, target] {
                text.SetParagraphSpec(*paragraph, OVRangeSpec(target));
            };
        } else if (name == "FontDesc" || name == "TheFontDesc") {
            auto font = std::make_shared<OVFontDesc>();
            ReadPresent(stream, *font);
            const OVGenericRange<int> target = range();
            bool flag = false;
            stream.ReadBool(flag);
            if (name == "FontDesc")
                mEdit = [&text, font, target, flag] {
                    text.SetFontDesc(*font, OVRangeSpec(target), flag, true);
                };
            else
                mEdit = [&text, font, target, flag] {
                    text.ApplyFontDesc(*font, OVRangeSpec(target), flag ? 1 : 0);
                };
        } else if (name == "BackgroundColor" || name == "ForegroundColor" ||
                   name == "InvisiblesColor") {
            OVColor color;
            ReadColor(stream, color);
            if (name == "BackgroundColor")
                mEdit = [&text, color] { text.SetBackgroundColor(color); };
            else if (name == "ForegroundColor")
                mEdit = [&text, color] { text.SetTextColor(color); };
            else
                mEdit = [&text, color] { text.SetInvisiblesColor(color); };
        } else if (name == "SmartQuotes" || name == "ShowInvisibles") {
            bool on = false;
            stream.ReadBool(on);
            if (name == "SmartQuotes")
                mEdit = [&text, on] { text.SetUsesSmartQuotes(on); };
            else
                mEdit = [&text, on] { text.SetShowInvisibles(on); };
        } else if (name == "ScrapMemoryPaste") {
            auto memory = std::make_shared<OVMemObject>(0, 256);
            ReadMemObject(stream, *memory);
            const OVGenericRange<int> target = range();
            mEdit = [&text, memory, target] { text.PasteMemory(*memory, OVRangeSpec(target)); };
        } else if (name == "ScrapPaste") {
            auto scrap = std::make_shared<OVQuireScrapText>();
            ReadPresent(stream, *scrap);
            if (scrap->GetText() == nullptr)
                RefusePacket();
            const OVGenericRange<int> target = range();
            mEdit = [&text, scrap, target] { text.PasteScrap(*scrap, OVRangeSpec(target)); };
        } else if (name == "ApplyElement") {
            auto element = std::make_shared<OVElement>();
            ReadPresent(stream, *element);
            const OVGenericRange<int> target = range();
            bool keepText = false;
            stream.ReadBool(keepText);
            mEdit = [&text, element, target, keepText] {
                text.ApplyElement(*element, OVRangeSpec(target), keepText);
            };
        } else if (name == "InsertDualDialogue") {
            std::int32_t offset = 0;
            stream.ReadLong(offset);
            offset = std::clamp(offset, 0, length);
            mEdit = [&text, offset] { text.InsertDualDialogue(OVTextPosition(offset)); };
        } else if (name == "ExpandDualDialogue") {
            // The sender's block is this text's own block at the offset;
            // that one is expanded, so nothing foreign enters the text.
            skip();
            std::int32_t offset = 0;
            stream.ReadLong(offset);
            offset = std::clamp(offset, 0, length);
            mEdit = [&text, offset] {
                const OVEmbeddedRef item = text.GetEmbeddedRefAt(OVTextPosition(offset));
                if (item.GetType() != OVEmbeddedRef::kDualDialogue)
                    return;
                OVEmbeddedDualDialogue block(item.GetHandle(), &text);
                text.ExpandDualDialogue(block, OVTextPosition(offset));
            };
        }
        // "PasteText", "SetStyleSheetID" and unknown names: the selection
        // alone.
    }

    void Write(OVOStream&) override {}

    void Run()
    {
        if (mEdit)
            mEdit();
    }
    bool Edits() const { return static_cast<bool>(mEdit); }

private:
    OVSPText& mText;
    std::function<void()> mEdit;
};

// The selection and the token of a command's data; false when any of it
// does not read.
bool ReadCommand(const OVSPText& text, const std::string& data, OVGenericRange<int>& selection,
                 ReceivedToken& token)
{
    try {
        OVMemObject memory(0, 256);
        memory.Write(data.data(), static_cast<std::int32_t>(data.size()));
        memory.SetPosition(0);
        OVIStream stream(memory);
        if (!stream.IsGood())
            return false;
        stream.ReadRange(selection);
        // A token that is not there is no command.
        ReadPresent(stream, token);
        selection = Clamp(selection, text.GetTextLength());
        return true;
    } catch (const OVException&) {
    } catch (const std::exception&) {
    }
    return false;
}

} // namespace

OVSPTextCollabCommandDelegate::OVSPTextCollabCommandDelegate(OVCollabController& controller)
    : mController(controller)
{}

OVSPTextCollabCommandDelegate::~OVSPTextCollabCommandDelegate()
{
    AttachText(nullptr);
}

void OVSPTextCollabCommandDelegate::AttachText(OVSPText* text)
{
    if (mText && mText->GetCommandDelegate() == this)
        mText->SetCommandDelegate(nullptr);
    mText = text;
    if (mText)
        mText->SetCommandDelegate(this);
}

void OVSPTextCollabCommandDelegate::TextDestroyed()
{
    mText = nullptr;
    // Leaving as the chat does, so that the others hear this writer go.
    if (OVCollabChatController* chat = mController.GetChatController())
        chat->Leave();
    else
        mController.EndSession();
}

bool OVSPTextCollabCommandDelegate::HandleToken()
{
    const OVBaseToken* token = GetCurrentToken();
    if (!mController.IsShared() || token == nullptr)
        return false;
    if (token->GetName() == "ScribefillEnabled")
        return mController.HasControl();
    if (mController.HasControl()) {
        if (!IsForwarding() && token->GetForward() && mText) {
            OVMemObject data(0, 256);
            OVOStream stream(data);
            stream.WriteRange(mText->GetRange(kSelectionRangeSpec));
            // Writing leaves the token as it is; the stream interface is
            // simply not const.
            stream.WriteObject(const_cast<OVBaseToken&>(*token));
            mController.HandlePacket(OVCollabPacket(kCollabCommand, data, kCollabKindOthers));
        }
        return true;
    }
    return mApplying;
}

bool OVSPTextCollabCommandDelegate::CheckCommand(const std::string& data) const
{
    if (!mText)
        return false;
    OVGenericRange<int> selection;
    ReceivedToken token(*mText);
    return ReadCommand(*mText, data, selection, token);
}

void OVSPTextCollabCommandDelegate::HandlePacket(const OVCollabPacket& packet)
{
    // The writer in control makes the edits; a command reaching it comes
    // from nobody entitled to send one.
    if (!mText || packet.mName != kCollabCommand || mController.HasControl())
        return;
    mApplying = true;
    struct StApplying
    {
        bool& mFlag;
        ~StApplying() { mFlag = false; }
    } applying{mApplying};
    // Every value is read, and checked, before anything changes; a command
    // that does not read, or an edit this text cannot take, is refused.
    OVGenericRange<int> selection;
    ReceivedToken token(*mText);
    bool applied = ReadCommand(*mText, packet.mData, selection, token);
    if (applied) {
        try {
            mController.SelectRemoteRange(OVRangeSpec(selection));
            token.Run();
            // The edit is the writer in control's, and only some edits make
            // a step here: steps of this text's own, made before it, would
            // replay over text and elements they never saw.
            if (token.Edits())
                if (OVUndoMgr* undo = mText->GetUndoMgr())
                    undo->Clear();
        } catch (const OVException&) {
            applied = false;
        } catch (const std::exception&) {
            applied = false;
        }
    }
    if (!applied)
        mController.RefuseCommand();
}
