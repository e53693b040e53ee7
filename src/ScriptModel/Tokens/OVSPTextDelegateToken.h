#pragma once

#include "OVBaseToken.h"
#include "OVColor.h"
#include "OVGenericRange.h"
#include "OVMemObject.h"
#include "OVNullStreamObject.h"
#include "OVOStream.h"
#include "OVSPTextCommandDelegate.h"
#include "OVStreamObject.h"
#include "OVString.h"

#include <string>
#include <type_traits>

class OVElement;
class OVEmbeddedDualDialogue;
class OVFontDesc;
class OVParagraphSpec;
class OVQuireScrapText;
class OVQuireText;
class OVStyleSheetID;

// One shared edit of the script text with its arguments, built on the stack
// of the operation that makes the edit. The operation offers it to the text's
// delegate before editing; when it goes, it tells the delegate the edit has
// ended, but only if the delegate accepted it, so a refused edit leaves no
// trace. Because the delegate sends accepted edits to other participants by
// writing the token, every argument type has one fixed written form.
//
// An argument declared as a reference is held as a pointer to the caller's
// object, which must outlive the token; one declared by value is copied. An
// argument declared as a pointer to a stream object may be null and is then
// written as an empty object, so the arguments after it stay where a reader
// looks for them.
template <class A1, class A2, class A3, class A4> class OVSPTextDelegateToken : public OVBaseToken
{
public:
    // The delegate is the script text's, null when it has none.
    OVSPTextDelegateToken(OVSPTextCommandDelegate* delegate, const std::string& name,
                          bool sendToPeers, A1 a1 = A1(), A2 a2 = A2(), A3 a3 = A3(), A4 a4 = A4())
        : OVBaseToken(name, sendToPeers), mArg1(Hold<A1>(a1)), mArg2(Hold<A2>(a2)),
          mArg3(Hold<A3>(a3)), mArg4(Hold<A4>(a4)), mDelegate(delegate), mAccepted(false)
    {}
    OVSPTextDelegateToken(const OVSPTextDelegateToken&) = delete;
    OVSPTextDelegateToken& operator=(const OVSPTextDelegateToken&) = delete;

    ~OVSPTextDelegateToken() override
    {
        if (mAccepted)
            mDelegate->EndToken(this);
    }

    // Whether the edit may run: always without a delegate, otherwise as the
    // delegate answers. Offer once, before editing.
    bool Offer()
    {
        if (mDelegate == nullptr)
            return true;
        mAccepted = mDelegate->BeginToken(this);
        return mAccepted;
    }

    bool IsAccepted() const { return mAccepted; }

    // A receiving participant decodes the written form with its own code.
    void Read(OVIStream&) override {}

    // The name, then the four arguments in order.
    void Write(OVOStream& stream) override
    {
        OVBaseToken::Write(stream);
        WriteArgument(stream, mArg1);
        WriteArgument(stream, mArg2);
        WriteArgument(stream, mArg3);
        WriteArgument(stream, mArg4);
    }

private:
    template <class A>
    using Slot = std::conditional_t<std::is_reference_v<A>, std::remove_reference_t<A>*, A>;

    template <class A> static Slot<A> Hold(A& argument)
    {
        if constexpr (std::is_reference_v<A>)
            return &argument;
        else
            return argument;
    }

    template <class> static constexpr bool kNoWrittenForm = false;

    template <class T> static void WriteArgument(OVOStream& stream, const T& value)
    {
        if constexpr (std::is_pointer_v<T>) {
            // Only an argument declared as a pointer can be null; one held
            // for a reference never is.
            if constexpr (std::is_base_of_v<OVStreamObject,
                                            std::remove_cv_t<std::remove_pointer_t<T>>>) {
                if (value == nullptr) {
                    OVNullStreamObject none;
                    stream.WriteObject(none);
                    return;
                }
            }
            WriteArgument(stream, *value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            stream.WriteStdString(value);
        } else if constexpr (std::is_same_v<T, OVString>) {
            stream.WriteString(value);
        } else if constexpr (std::is_same_v<T, OVGenericRange<int>>) {
            stream.WriteRange(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            stream.WriteBool(value);
        } else if constexpr (std::is_same_v<T, int>) {
            stream.WriteLong(value);
        } else if constexpr (std::is_same_v<T, OVColor>) {
            WriteColor(stream, value);
        } else if constexpr (std::is_same_v<T, OVMemObject>) {
            WriteMemObject(stream, value);
        } else if constexpr (std::is_base_of_v<OVStreamObject, T>) {
            // Writing leaves an object as it was; the stream interface is
            // simply not const.
            stream.WriteObject(const_cast<T&>(value));
        } else {
            static_assert(kNoWrittenForm<T>, "this argument type has no written form");
        }
    }

    Slot<A1> mArg1;
    Slot<A2> mArg2;
    Slot<A3> mArg3;
    Slot<A4> mArg4;
    // Not owned.
    OVSPTextCommandDelegate* mDelegate;
    bool mAccepted;
};

// The tokens the script text issues, by argument types; the names each
// stands for are the literal names the text passes.
// "SetText": the new text, the range replaced, whether the font is kept.
using OVSetTextToken =
    OVSPTextDelegateToken<const std::string&, const OVGenericRange<int>&, bool, OVNullStreamObject>;
// "SetStyleSheetID".
using OVStyleSheetIDToken = OVSPTextDelegateToken<const OVStyleSheetID&, OVGenericRange<int>,
                                                  OVNullStreamObject, OVNullStreamObject>;
// "ParagraphDesc": a paragraph description is written as the description
// it is.
using OVParagraphDescToken = OVSPTextDelegateToken<const OVParagraphSpec&, OVGenericRange<int>,
                                                   OVNullStreamObject, OVNullStreamObject>;
// "FontDesc" and "TheFontDesc".
using OVFontDescToken =
    OVSPTextDelegateToken<const OVFontDesc&, OVGenericRange<int>, bool, OVNullStreamObject>;
// "ForegroundColor", "BackgroundColor" and "InvisiblesColor".
using OVColorToken = OVSPTextDelegateToken<const OVColor&, OVNullStreamObject, OVNullStreamObject,
                                           OVNullStreamObject>;
// "SmartQuotes" and "ShowInvisibles".
using OVSwitchToken =
    OVSPTextDelegateToken<bool, OVNullStreamObject, OVNullStreamObject, OVNullStreamObject>;
// "TypeText".
using OVTypeTextToken = OVSPTextDelegateToken<const OVString&, OVNullStreamObject,
                                              OVNullStreamObject, OVNullStreamObject>;
// "DeleteText".
using OVDeleteTextToken = OVSPTextDelegateToken<OVGenericRange<int>, OVNullStreamObject,
                                                OVNullStreamObject, OVNullStreamObject>;
// "PasteText": the pasted text, null when it is no text object of this
// layer.
using OVPasteTextToken = OVSPTextDelegateToken<OVQuireText*, OVGenericRange<int>,
                                               OVNullStreamObject, OVNullStreamObject>;
// "ExpandDualDialogue": the block and its offset.
using OVExpandDualDialogueToken =
    OVSPTextDelegateToken<OVEmbeddedDualDialogue&, int, OVNullStreamObject, OVNullStreamObject>;
// "InsertDualDialogue": the offset.
using OVInsertDualDialogueToken =
    OVSPTextDelegateToken<int, OVNullStreamObject, OVNullStreamObject, OVNullStreamObject>;
// "ApplyElement".
using OVApplyElementToken =
    OVSPTextDelegateToken<OVElement&, OVGenericRange<int>, bool, OVNullStreamObject>;
// "ScribefillEnabled": a question with nothing to carry.
using OVScribefillEnabledToken = OVSPTextDelegateToken<OVNullStreamObject, OVNullStreamObject,
                                                       OVNullStreamObject, OVNullStreamObject>;
// "ScrapPaste".
using OVScrapPasteToken = OVSPTextDelegateToken<const OVQuireScrapText&, OVGenericRange<int>,
                                                OVNullStreamObject, OVNullStreamObject>;
// "ScrapMemoryPaste".
using OVScrapMemoryPasteToken = OVSPTextDelegateToken<const OVMemObject&, OVGenericRange<int>,
                                                      OVNullStreamObject, OVNullStreamObject>;
// "CharTyped": Command, Option and Shift held, and the key's name.
using OVCharTypedToken = OVSPTextDelegateToken<bool, bool, bool, OVString>;
