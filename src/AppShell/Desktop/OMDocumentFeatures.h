#pragma once

#include <functional>
#include <string>

class OMNSDocument;

// The entries of document commands whose features belong to later parts of
// the program (print preview, the format assistant, the element, cast-list,
// highlighting, voices, header and footer, Scribefill and macro dialogs,
// Reformat, Script Compare, scene-number options, the revisions sheet).
// Each feature installs its entry under the action its menu item sends; an
// action without an entry is not offered, so its item stays disabled.
namespace OMDocumentFeatures {

using Entry = std::function<void(OMNSDocument& document)>;

// Replaces the action's entry; an empty entry removes it.
void Install(const std::string& action, Entry entry);
void Remove(const std::string& action);
void RemoveAll();
// Null when the action has no entry.
const Entry* Find(const std::string& action);

} // namespace OMDocumentFeatures
