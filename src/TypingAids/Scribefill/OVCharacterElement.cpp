/*
 * Cuts the text of a character cue into name, extension and CONT'D mark and answers where each
 * part ends. Both constructors run Parse once, which stores four offsets into mText, and the other
 * methods only read them. The name runs from 0 to mExtensionStart, so moving that offset changes
 * what GetName returns. The list numbers handed out are 0 for names and 1 for extensions.
 */
#include "OVCharacterElement.h"

#include "OVMacRoman.h"
#include "OVMoreContinued.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVStringUtilities.h"

OVCharacterElement::OVCharacterElement(OVSPText* text) : OVTextElement(text)
{
    Parse();
}

OVCharacterElement::OVCharacterElement(OVSPText* text, const std::string& given)
    : OVTextElement(text, given)
{
    Parse();
}

void OVCharacterElement::Parse()
{
    const int length = static_cast<int>(mText.size());
    const OVSPTextData* data = mSPText ? &mSPText->GetTextData() : nullptr;
    const OVMoreContinued* more = mSPText ? mSPText->GetMoreContinued() : nullptr;
    const std::string continued = more ? more->GetDialogueTop() : std::string();

    const std::string upper = OVMacRoman::ToUpper(mText);
    // Text found inside a listed name is all name, so the four offsets go to the end. The match
    // ignores case and may start in mid-name, and an empty text matches the first character.
    if (data)
        for (const OVCharacter& character : data->mCharacters)
            if (OVMacRoman::ToUpper(character.GetName()).find(upper) != std::string::npos) {
                mExtensionStart = mExtensionEnd = mContinuedStart = mContinuedEnd = length;
                return;
            }
    if (data)
        for (const OVNameObject& extension : data->mCharacterExts)
            if (extension.GetName().find(mText) != std::string::npos) {
                mExtensionEnd = mContinuedStart = mContinuedEnd = length;
                return;
            }
    if (!continued.empty() && mText == continued) {
        mExtensionStart = mExtensionEnd = mContinuedEnd = length;
        return;
    }

    // With "(CONT'D)" as the mark, "BOB (V.O.) (CONT'D)" gives a mark from 11 to 19. A listed
    // "(V.O.)" is then found from 4 to 10, which leaves "BOB" as the name.
    mContinuedStart = mContinuedEnd = length;
    if (!continued.empty()) {
        const std::string::size_type at = mText.find(continued);
        if (at != std::string::npos)
            mContinuedStart = static_cast<int>(at);
    }
    mExtensionStart = mExtensionEnd = mContinuedStart;
    if (data)
        for (const OVNameObject& extension : data->mCharacterExts) {
            // The mark may stand in the list too; matched here, it would become the extension.
            const std::string& name = extension.GetName();
            if (name.empty() || name == continued)
                continue;
            const std::string::size_type at = mText.find(name);
            if (at != std::string::npos) {
                mExtensionStart = static_cast<int>(at);
                mExtensionEnd = mExtensionStart + static_cast<int>(name.size());
                break;
            }
        }

    // An extension still being typed: "(" and its first letters.
    if (mExtensionStart >= mExtensionEnd) {
        const std::string::size_type open = mText.find('(');
        const int at = open == std::string::npos ? -1 : static_cast<int>(open);
        // A "(" at or after the start of the mark belongs to the mark. Otherwise "BOB (V" gets an
        // extension from 4 to 6, and blanks ahead of the mark are cut off its end.
        if (at >= 0 && !(mContinuedStart <= at && at <= mContinuedEnd)) {
            mExtensionStart = at;
            while (mExtensionEnd > mExtensionStart &&
                   mText[static_cast<std::size_t>(mExtensionEnd - 1)] == ' ')
                --mExtensionEnd;
        }
    }
}

std::string OVCharacterElement::GetName() const
{
    std::string name = mText.substr(0, static_cast<std::size_t>(mExtensionStart));
    TrimChars(name, "\t\r ");
    return OVMacRoman::ToUpper(name);
}

std::string OVCharacterElement::GetExtension() const
{
    if (mExtensionStart >= mExtensionEnd)
        return std::string();
    std::string extension = mText.substr(static_cast<std::size_t>(mExtensionStart),
                                         static_cast<std::size_t>(mExtensionEnd - mExtensionStart));
    TrimRightChars(extension, "\t\r ");
    return OVMacRoman::ToUpper(extension);
}

bool OVCharacterElement::IsAtOpenPartEnd(int offset) const
{
    // Past this test offset equals mExtensionEnd, and 0 has to be answered before the byte at
    // offset - 1 is read.
    if (offset != mExtensionEnd)
        return false;
    // A closed extension is finished.
    return mExtensionStart == mExtensionEnd || offset == 0 ||
           mText[static_cast<std::size_t>(offset - 1)] != ')';
}

int OVCharacterElement::GetListAt(int offset) const
{
    return offset > mExtensionStart ? 1 : 0;
}

int OVCharacterElement::GetPartEnd(int offset, bool keepTrailingBlanks) const
{
    int end = static_cast<int>(mText.size());
    if (offset <= mExtensionStart)
        end = mExtensionStart;
    else if (offset <= mContinuedStart)
        end = mContinuedStart;
    return keepTrailingBlanks ? end : BeforeBlanks(end);
}

int OVCharacterElement::GetNextList(int /*offset*/) const
{
    return 1;
}
