#include "OVXMLRevisionDefinitionCollectionNodeReader.h"

#include "OVColor.h"
#include "OVMacRoman.h"
#include "OVNumberText.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVXML.h"
#include "XMLRevisionNames.h"
#include "XMLValueCodecs.h"

#include <string>

namespace {

// The words searched for in a set's name, in the order of the revision page
// colours 1 to 9.
const char* const kPageColorWords[] = {"blue", "pink",   "yellow", "green", "goldenrod",
                                       "buff", "salmon", "cherry", "tan"};

// The page colour a set's name asks for: the first colour word, in the
// order of the page colours, found anywhere in the lower-cased name ("Pink
// and Green" is pink); white when there is none.
OVColor PageColorFromName(const std::string& name)
{
    const std::string lower = OVMacRoman::ToLower(name);
    int index = 1;
    for (const char* word : kPageColorWords) {
        if (lower.find(word) != std::string::npos)
            return GetRevisionPageColor(index);
        ++index;
    }
    return kColorWhite;
}

} // namespace

OVXMLRevisionDefinitionCollectionNodeReader::OVXMLRevisionDefinitionCollectionNodeReader(
    OVXML* xml, OVRevisionMgr* manager)
    : OVXMLCollectionReader(xml), mManager(manager)
{
    mManager->GetRevisions().clear();
}

OVXMLRevisionDefinitionCollectionNodeReader::~OVXMLRevisionDefinitionCollectionNodeReader() =
    default;

void OVXMLRevisionDefinitionCollectionNodeReader::ReadElement()
{
    const OVXML& xml = GetXML();
    const int id = StringToInt(xml.GetAttribute(kRevisionIDAttribute));
    // Text runs, locked pages and deleted text name sets by id: the first
    // set of an id is the one they mean.
    if (id <= 0 || mManager->FindRevision(id) != nullptr)
        return;

    OVRevisionObject revision;
    revision.SetID(id);

    std::string name = xml.GetAttribute(kRevisionNameAttribute);
    if (name.empty())
        name = "Revision";
    revision.SetName(name);

    const std::string pageColor = xml.GetAttribute(kRevisionPageColorAttribute);
    if (IsColorString(pageColor) && IsRevisionPageColor(StringToColor(pageColor)))
        revision.SetPageColor(StringToColor(pageColor));
    else
        revision.SetPageColor(PageColorFromName(name));

    const std::string color = xml.GetAttribute(kRevisionColorAttribute);
    revision.SetColor(IsColorString(color) ? StringToColor(color) : kColorRed);

    revision.SetStyle(StringToStyle(xml.GetAttribute(kRevisionStyleAttribute)));

    const std::string mark = xml.GetAttribute(kRevisionMarkAttribute);
    revision.SetMark(mark.empty() ? "*" : mark);

    revision.SetFullRevision(StringToBool(xml.GetAttribute(kRevisionFullAttribute), false));

    mManager->GetRevisions().push_back(revision);
}
