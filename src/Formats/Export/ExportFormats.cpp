/*
 * Connects the export lists with the concrete format classes. InstallExportFormats sets up the
 * object factory and then puts a maker at each of seven places; RemoveExportFormats clears those
 * places and takes the factory down. The two functions name the places separately, so a place
 * added to one has to be added to the other.
 */
#include "ExportFormats.h"

#include "OVExportFormatMakers.h"
#include "OVExportObjectFactory.h"
#include "OVFileConverterFormat.h"
#include "OVHTMLDocumentFormat.h"
#include "OVRichTextFormat.h"
#include "OVScriptBasedEditingFormat.h"
#include "OVTabDelimitBasedEditingFormat.h"
#include "OVTextOnlyFormat.h"
#include "OVTextOnlyWithLayoutFormat.h"

namespace {

using Place = OVExportFormatMakers::Place;

// The lambda captures nothing and creates a new Format on each call, so a format object exists
// only once a maker is called, not at installation.
template <class Format> OVExportFormatMakers::Maker ExportFormatMakerOf()
{
    return [] { return OVSaveAsFormat(new Format); };
}

} // namespace

void InstallExportFormats()
{
    OVExportObjectFactory::Install();
    OVExportFormatMakers::Install(Place::kRichText, ExportFormatMakerOf<OVRichTextFormat>());
    OVExportFormatMakers::Install(Place::kTextOnly, ExportFormatMakerOf<OVTextOnlyFormat>());
    OVExportFormatMakers::Install(Place::kTextOnlyWithLayout,
                                  ExportFormatMakerOf<OVTextOnlyWithLayoutFormat>());
    OVExportFormatMakers::Install(Place::kHTML, ExportFormatMakerOf<OVHTMLDocumentFormat>());
    OVExportFormatMakers::Install(Place::kFileConverter,
                                  ExportFormatMakerOf<OVFileConverterFormat>());
    OVExportFormatMakers::Install(Place::kScriptBasedEditing,
                                  ExportFormatMakerOf<OVScriptBasedEditingFormat>());
    OVExportFormatMakers::Install(Place::kTabDelimited,
                                  ExportFormatMakerOf<OVTabDelimitBasedEditingFormat>());
}

void RemoveExportFormats()
{
    for (const Place place :
         {Place::kRichText, Place::kTextOnly, Place::kTextOnlyWithLayout, Place::kHTML,
          Place::kFileConverter, Place::kScriptBasedEditing, Place::kTabDelimited})
        OVExportFormatMakers::Install(place, nullptr);
    // Only a factory of this kind is deleted: one of another class installed in the meantime
    // stays. With no factory installed the cast gives null and nothing happens.
    if (dynamic_cast<OVExportObjectFactory*>(OVCoreExportObjectFactory::Instance()))
        OVCoreExportObjectFactory::DeleteInstance();
}
