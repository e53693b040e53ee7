/*
 * Resets a template document's text to black on white when a replaceable callback, kept in a
 * function-local static, says so.
 */
#include "TemplateTextColors.h"

#include "OVColor.h"
#include "OVMultiPageText.h"

#include <utility>

namespace {

std::function<bool()>& Source()
{
    static std::function<bool()> sSource;
    return sSource;
}

} // namespace

void ResetTemplateTextColors(OVMultiPageText& text, bool openedFromTemplate)
{
    // The source is tested before it is called, because calling an empty std::function throws.
    if (!openedFromTemplate || !Source() || !Source()())
        return;
    text.SetTextColor(OVColor::Black());
    text.SetBackgroundColor(OVColor::White());
}

void SetBlackOnWhiteSource(std::function<bool()> source)
{
    Source() = std::move(source);
}
