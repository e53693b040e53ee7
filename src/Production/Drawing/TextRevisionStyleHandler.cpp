/*
 * Makes one run of script text show its revision while it is drawn. A run id is looked up in the
 * text's revision manager, and the set found supplies a colour, which goes into the
 * ScriptRunDrawInfo, and style bits, which go straight into the walker's style record. The records
 * as they were wait in the same info, so RestoreRevisionStyle has to get that info back after
 * drawing, or the walker keeps the changed style.
 */
#include "TextRevisionStyleHandler.h"

#include "OVPageRangeSpec.h"
#include "OVPrintingPrefs.h"
#include "OVRevisionMgr.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "QuireStyleWalker.h"
#include "RevisionDisplay.h"

namespace {

// Style bits a revision set may give its text: bold, underline, word
// underline, dotted underline, strike-through.
constexpr std::int32_t kRevisionStyleBits = 1 | 4 | 256 | 512 | 2048;

// Read afresh, as the print dialog may just have changed it.
bool PrintsColoredRevisions()
{
    OVPrintingPrefs prefs;
    prefs.Load();
    return prefs.GetColoredRevisions();
}

void ReinstallFont(ScriptRunDrawInfo& info)
{
    quire_style_walker* walker = info.mWalker;
    quire_style_info* style = walker ? walker->style : nullptr;
    if (style && style->procs.install_font)
        style->procs.install_font(info.mDocument, style, walker->font, nullptr,
                                  walker->overlay_sheet, 0);
}

} // namespace

TextRevisionStyleHandler::~TextRevisionStyleHandler() = default;

std::int32_t TextRevisionStyleHandler::GetShownRevision(OVSPText& text, std::int32_t offset)
{
    const std::int32_t page = text.GetPageOfOffset(OVTextPosition(offset), false);
    return text.GetTextData().mRevisionMgr.GetRevisionID(GetPageRevisionIndex(text, page));
}

void TextRevisionStyleHandler::ApplyRevisionStyle(ScriptRunDrawInfo& info, std::int32_t runID)
{
    OVSPText& text = *info.mText;
    const OVRevisionObject* revision = text.GetTextData().mRevisionMgr.FindRevision(runID);
    if (!revision)
        return;
    // The preferences are loaded only while printing; on screen the first test already decides.
    if (!text.IsPrinting() || PrintsColoredRevisions()) {
        info.mColor = revision->GetColor();
        info.mColorForced = true;
    }
    const std::int32_t bits = revision->GetStyle() & kRevisionStyleBits;
    quire_style_walker* walker = info.mWalker;
    if (bits != 0 && walker && walker->style) {
        // Only the first call saves: a second one for the same info would otherwise store a style
        // that is already changed.
        if (!info.mSavedStyle) {
            info.mSavedStyle = *walker->style;
            if (walker->font)
                info.mSavedFont = *walker->font;
        }
        // Slot n answers to bit n, so 4 sets slot 2 and 2048 sets slot 11. Slots are only switched
        // on; the run's own styles stay.
        for (int slot = 0; slot < 32; ++slot)
            if ((static_cast<std::uint32_t>(bits) >> slot) & 1u)
                walker->style->styles[slot] = -1;
        ReinstallFont(info);
    }
    text.SetRevisionStyle(runID);
}

void TextRevisionStyleHandler::SetLineRevision(OVSPText& text, std::int32_t runID)
{
    text.SetRevisionStyle(runID);
}

void TextRevisionStyleHandler::RestoreRevisionStyle(ScriptRunDrawInfo& info)
{
    quire_style_walker* walker = info.mWalker;
    // Nothing was saved when the set had no style bits, so the walker is left alone.
    if (!info.mSavedStyle || !walker || !walker->style)
        return;
    *walker->style = *info.mSavedStyle;
    if (info.mSavedFont && walker->font)
        *walker->font = *info.mSavedFont;
    info.mSavedStyle.reset();
    info.mSavedFont.reset();
    ReinstallFont(info);
}
