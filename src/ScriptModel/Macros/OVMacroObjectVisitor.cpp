/*
 * Converts copies of the name and text, since the getters give const references, and stores them
 * back through the setters.
 */
#include "OVMacroObjectVisitor.h"

#include "HighCharacters.h"
#include "OVMacroObject.h"

#include <string>

OVMacroObjectVisitor::~OVMacroObjectVisitor() = default;

void OVMacroObjectVisitor::Visit(OVStreamObject* object)
{
    auto* macro = dynamic_cast<OVMacroObject*>(object);
    if (macro == nullptr)
        return;
    std::string name = macro->GetName();
    ConvertHighCharacters(name);
    macro->SetName(name);
    std::string text = macro->GetText();
    ConvertHighCharacters(text);
    macro->SetText(text);
}
