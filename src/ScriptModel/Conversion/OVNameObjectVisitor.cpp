/*
 * Converts the name of a name object through a copy handed back with SetName; null fails the cast
 * and is skipped.
 */
#include "OVNameObjectVisitor.h"

#include "HighCharacters.h"
#include "OVNameObject.h"

#include <string>

OVNameObjectVisitor::~OVNameObjectVisitor() = default;

void OVNameObjectVisitor::Visit(OVStreamObject* object)
{
    auto* named = dynamic_cast<OVNameObject*>(object);
    if (named == nullptr)
        return;
    std::string name = named->GetName();
    ConvertHighCharacters(name);
    named->SetName(name);
}
