#include "OVHeaderDisplayObject.h"

#include "HeaderFields.h"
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
    default:
        return {};
    }
}

// Only a script document keeps a title page, and script documents stand in
// a layer above this one; they answer for themselves there.
bool OVHeaderDisplayObject::IsOwnerDocument(OVQuireDocument*)
{
    return false;
}
