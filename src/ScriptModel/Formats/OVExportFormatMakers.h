#pragma once

#include "OVSaveAsFormat.h"

#include <functional>
#include <optional>

// The export formats of import and export, which stands above the model:
// each is installed at start-up at its place in the export lists, and a
// place with nothing installed is left out of them. The versions 5 to 7
// document format belongs to the model and the PDF format comes with each
// document's Save As PDF, so neither has a place here.
class OVExportFormatMakers
{
public:
    enum class Place
    {
        kTemplate,
        kVersion5To7Template,
        kRichText,
        kTextOnly,
        kTextOnlyWithLayout,
        kHTML,
        kFileConverter,
        kScriptBasedEditing,
        kTabDelimited,
    };

    // A new format object on each call.
    using Maker = std::function<OVSaveAsFormat()>;

    // An empty maker removes the one installed.
    static void Install(Place place, Maker maker);
    static void RemoveAll();

    // Empty when nothing is installed at the place.
    static std::optional<OVSaveAsFormat> Create(Place place);
};
