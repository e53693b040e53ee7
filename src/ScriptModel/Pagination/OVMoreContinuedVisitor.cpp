/*
 * Converts the marker texts of a settings object one by one and passes over objects of other
 * types.
 */
#include "OVMoreContinuedVisitor.h"

#include "HighCharacters.h"
#include "OVMoreContinued.h"

#include <string>

OVMoreContinuedVisitor::~OVMoreContinuedVisitor() = default;

void OVMoreContinuedVisitor::Visit(OVStreamObject* object)
{
    auto* settings = dynamic_cast<OVMoreContinued*>(object);
    if (settings == nullptr)
        return;
    for (int i = 0; i < OVMoreContinued::kMarkerCount; ++i) {
        std::string text = settings->GetString(i);
        // Works on a local copy, which SetString must put back.
        ConvertHighCharacters(text);
        settings->SetString(i, text);
    }
}
