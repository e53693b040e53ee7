/*
 * Passes each object to the base visitor first, then converts a revision set's mark in a copy and
 * stores it through SetMark, which makes the cached measurements stale.
 */
#include "OVRevisionObjectVisitor.h"

#include "HighCharacters.h"
#include "OVRevisionObject.h"

#include <string>

OVRevisionObjectVisitor::~OVRevisionObjectVisitor() = default;

void OVRevisionObjectVisitor::Visit(OVStreamObject* object)
{
    OVNameObjectVisitor::Visit(object);
    auto* revision = dynamic_cast<OVRevisionObject*>(object);
    if (revision == nullptr)
        return;
    std::string mark = revision->GetMark();
    ConvertHighCharacters(mark);
    revision->SetMark(mark);
}
