/*
 * Turns the type chosen in the panel, an index, into a description from the list, and saves by
 * finding the document's format from a description.
 */
#include "OMSaveAsDialog.h"

#include "OMSavePanel.h"
#include "OVException.h"
#include "OVSaveAsFormat.h"

std::string OMSaveAsDialog::GetFileFormat() const
{
    const int format = GetPanel() ? GetPanel()->GetChosenFormat() : -1;
    // With three descriptions only 0 to 2 pass; the -1 of a missing panel ends here as an empty
    // string.
    if (format < 0 || static_cast<std::size_t>(format) >= GetDescriptions().size())
        return std::string();
    return GetDescriptions()[static_cast<std::size_t>(format)];
}

void OMSaveAsDialog::SetUpPanel(OMSavePanel& /*panel*/) {}

void OMSaveAsDialog::Save(const OVFileSpec& file, const std::string& description, bool copyOnly)
{
    // Has to come before the lookup, which dereferences the document.
    if (!GetDocument())
        throw OVException("There is no document to save.", 0);
    const OVSaveAsFormat format = FindFormat(*GetDocument(), description);
    // Saving "nothing" would tell the user the file was written.
    if (format == kNullSaveAsFormat)
        throw OVException("The document has no format \"" + description + "\".", 0);
    format.Save(GetDocument(), file, copyOnly);
}
