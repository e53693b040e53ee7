/*
 * Works out the text of one header or footer field for one page. GetText chooses by field kind:
 * the page label comes from the paged text, the date from the system clock, and the file name from
 * a search of the open documents for the one that holds the text. Page and file name fields are
 * empty without a text, but the date does not need one.
 */
#include "OVHeaderDisplayObject.h"

#include "HeaderFields.h"
#include "OVDocument.h"
#include "OVMacRoman.h"
#include "OVMultiPageText.h"

#include <ctime>
#include <locale>
#include <sstream>

namespace {

// Today in the user's short date form, without the time. The user's locale
// may be missing from the system; the classic form stands in then.
std::string ShortDateToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    try {
        // An empty name asks for the user's locale, and std::locale throws runtime_error when the
        // system cannot supply it.
        text.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        text.imbue(std::locale::classic());
    }
    std::use_facet<std::time_put<char>>(text.getloc()).put(text, text, ' ', &local, 'x');
    return OVMacRoman::FromUtf8(text.str());
}

} // namespace

OVHeaderDisplayObject::OVHeaderDisplayObject(std::int32_t fieldKind, OVMultiPageText* text)
    : mFieldKind(fieldKind), mText(text)
{}

OVHeaderDisplayObject::~OVHeaderDisplayObject() = default;

std::string OVHeaderDisplayObject::GetText(std::int32_t pageIndex)
{
    switch (mFieldKind) {
    case kHeaderFieldPage:
        return mText ? mText->GetPageLabelForIndex(pageIndex, true) : std::string();
    case kHeaderFieldDate:
        return ShortDateToday();
    case kHeaderFieldFileName:
        return OwnerTitle();
    default:
        return {};
    }
}

bool OVHeaderDisplayObject::IsOwnerDocument(OVDocument* document)
{
    return document != nullptr && document->HoldsTitlePage(mText);
}

std::string OVHeaderDisplayObject::OwnerTitle()
{
    if (!mText)
        return {};
    const OVTextInterface* text = mText;
    for (OVDocument* document : OVDocument::GetOpenDocuments()) {
        // A document matches by its main text or by its title page, so a title page's header finds
        // its document too.
        if (document->GetTextInterface() != text && !IsOwnerDocument(document))
            continue;
        // The first match ends the search, even when it has no platform document and the title is
        // empty.
        return document->GetPlatformDocument() ? document->GetTitle() : std::string();
    }
    return {};
}
