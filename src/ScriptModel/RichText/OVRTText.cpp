/*
 * Connects a rich text to its own paragraph data and to settings kept elsewhere. The coloured-text
 * preference is looked up on each call, and capitalization is asked through one callback shared by
 * all these texts.
 */
#include "OVRTText.h"

#include "OVKeyEvent.h"
#include "OVMacRoman.h"
#include "OVPrintingPrefs.h"

#include <utility>

namespace {

std::function<bool()>& RichTextCapitalizationSource()
{
    // Built on first use, so a source can be set before a text exists.
    static std::function<bool()> source;
    return source;
}

} // namespace

OVRTText::OVRTText(OVUndoMgr* undoManager, OVTextListener* listener, const OVPaperType* paper)
    : OVMultiPageText(undoManager, listener, paper),
      mParagraphData(std::make_shared<ParagraphDataMgr>())
{
    mParagraphData->SetText(this);
}

OVRTText::~OVRTText() = default;

OVAbstractParagraphDataMgr* OVRTText::GetParagraphDataMgr()
{
    return mParagraphData.get();
}

bool OVRTText::IsAutoCapitalizing()
{
    const std::function<bool()>& source = RichTextCapitalizationSource();
    // Calling an empty std::function throws, so it is tested first.
    return source && source();
}

bool OVRTText::PrintsColoredText()
{
    return OVPrintingPrefs::Instance().GetColoredText();
}

bool OVRTText::IsCharacterInputKey(const OVKeyEvent& event) const
{
    const OVKey key = event.GetKey();
    if (IsReadOnly())
        return !key.IsArrowKey();
    // Command and Option combinations are turned away before the letter test, so they do not count
    // as typing.
    if (!key.IsCharacterKey() || event.IsCommandDown() || event.IsOptionDown())
        return false;
    return OVMacRoman::IsAlpha(static_cast<unsigned char>(key.GetChar()));
}

void OVRTText::SetCapitalizationSource(std::function<bool()> source)
{
    RichTextCapitalizationSource() = std::move(source);
}
