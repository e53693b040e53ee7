/*
 * Rewrites three strings of a run in place: each is copied out, converted and set back. Null and
 * other objects fail the dynamic_cast and are left alone; summary, title and cast names are not
 * converted.
 */
#include "OVParagraphRunVisitor.h"

#include "HighCharacters.h"
#include "OVSPParagraphRun.h"

#include <string>

OVParagraphRunVisitor::~OVParagraphRunVisitor() = default;

void OVParagraphRunVisitor::Visit(OVStreamObject* object)
{
    auto* run = dynamic_cast<OVSPParagraphRun*>(object);
    if (run == nullptr)
        return;
    std::string bookmark = run->GetBookmark();
    ConvertHighCharacters(bookmark);
    run->SetBookmark(bookmark);
    std::string number = run->GetNumber();
    ConvertHighCharacters(number);
    run->SetNumber(number);
    std::string label = run->GetLabel();
    ConvertHighCharacters(label);
    run->SetLabel(label);
}
