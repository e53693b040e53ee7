/*
 * Reads and writes the manager's note kinds, identified by their ids. Reading empties the
 * manager's own vector, lets the collection reader call ReadElement for the definitions,
 * guarantees at least one kind and then selects the current one. The manager holds the current
 * kind as an index while the XML holds its id, so both directions translate between the two.
 */
#include "OVXMLScriptNoteDefinitionsNode.h"

#include "OVNoteMarker.h"
#include "OVScriptNoteMgr.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLScriptNoteNames.h"
#include "XMLValueCodecs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

OVXMLScriptNoteDefinitionsNode::OVXMLScriptNoteDefinitionsNode(OVXML* xml, OVScriptNoteMgr* notes)
    : OVXMLCollectionReader(xml), mNotes(notes)
{}

OVXMLScriptNoteDefinitionsNode::~OVXMLScriptNoteDefinitionsNode() = default;

void OVXMLScriptNoteDefinitionsNode::Read()
{
    // A reference to the manager's vector, the same one ReadElement appends to, so the entries
    // read show up here.
    std::vector<OVNoteMarker>& kinds = mNotes->GetNoteMarkers();
    OVXMLReadNode section(GetXML(), kScriptNoteDefinitionsElement);
    if (section.Exists()) {
        kinds.clear();
        ReadAll(kScriptNoteDefinitionElement);
    }
    // Applies with or without the element, so a manager that was empty gets one default kind
    // before the return below.
    if (kinds.empty())
        kinds.emplace_back();
    if (!section.Exists())
        return;
    // Missing or unreadable is -1, which no kind has: the first is current.
    const int active = GetXML().GetIntAttribute(kNoteDefinitionActiveAttribute);
    std::int32_t current = 0;
    // Runs after all kinds are in place, since it turns the id into an index: with ids 4, 7, 9 and
    // an active id of 7, current becomes 1. Without a match it stays 0, which is valid because the
    // list is not empty.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].GetID() == active) {
            current = static_cast<std::int32_t>(i);
            break;
        }
    mNotes->SetCurrentNoteMarker(current);
}

void OVXMLScriptNoteDefinitionsNode::ReadElement()
{
    const OVXML& xml = GetXML();
    const int id = xml.GetIntAttribute(kNoteDefinitionIDAttribute);
    // Negative covers a missing or unreadable id as well.
    if (id < 0)
        return;
    OVNoteMarker kind;
    kind.SetID(id);
    kind.SetName(xml.GetAttribute(kNoteDefinitionNameAttribute));
    const std::string marker = xml.GetAttribute(kNoteDefinitionMarkerAttribute);
    // Guards front(), which must not be called on an empty string; the kind then keeps its default
    // marker. Of a longer text just the first character is used.
    if (!marker.empty())
        kind.SetMarker(marker.front());
    kind.SetColor(StringToColor(xml.GetAttribute(kNoteDefinitionColorAttribute)));
    std::vector<OVNoteMarker>& kinds = mNotes->GetNoteMarkers();
    for (OVNoteMarker& existing : kinds)
        if (existing.GetID() == id) {
            // Replaced in place, so ids 4, 7, 4 give two kinds, with the last definition of 4
            // still in first position.
            existing = kind;
            return;
        }
    kinds.push_back(kind);
}

void OVXMLScriptNoteDefinitionsNode::Write()
{
    OVXMLNewNode section(GetXML(), kScriptNoteDefinitionsElement);
    const std::vector<OVNoteMarker>& kinds = mNotes->GetNoteMarkers();
    const std::int32_t current = mNotes->GetCurrentNoteMarker();
    // An index outside the list writes no active id. The id is stored rather than the index
    // because kinds left out below would shift the positions.
    if (current >= 0 && static_cast<std::size_t>(current) < kinds.size())
        section.SetIntAttribute(kNoteDefinitionActiveAttribute, kinds[current].GetID());
    // Ids already written, searched so that the first kind of an id is the one saved.
    std::vector<int> written;
    for (const OVNoteMarker& kind : kinds) {
        if (kind.GetID() < 0 ||
            std::find(written.begin(), written.end(), kind.GetID()) != written.end())
            continue;
        written.push_back(kind.GetID());
        OVXMLNewNode node(GetXML(), kScriptNoteDefinitionElement);
        node.SetIntAttribute(kNoteDefinitionIDAttribute, kind.GetID());
        node.SetAttribute(kNoteDefinitionNameAttribute, kind.GetName());
        // A zero marker is written as an empty text, not as a string holding a null character.
        node.SetAttribute(kNoteDefinitionMarkerAttribute,
                          kind.GetMarker() ? std::string(1, kind.GetMarker()) : std::string());
        node.SetAttribute(kNoteDefinitionColorAttribute, ColorToString(kind.GetColor()));
    }
}
