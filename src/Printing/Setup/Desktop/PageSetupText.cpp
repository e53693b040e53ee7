/*
 * Looks up a string-table key and converts the result to QString.
 */
#include "PageSetupText.h"

#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

QString PageSetupText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}
