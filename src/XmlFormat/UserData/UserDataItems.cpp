/*
 * Carries elements between a saved document and stand-alone items. Reading walks the children of
 * one name and clones each into an item; writing imports what stands under each item's root into
 * the output document. Both sides work by moving cursors, so each function puts them back before
 * it returns.
 */
#include "UserDataItems.h"

#include "OVXML.h"
#include "OVXMLUserDataNodeReader.h"

#include <vector>

OVXMLUserDataCollection::Item MakeUserDataItem(const OVXML& cursor)
{
    return cursor.Clone();
}

void WriteUserDataItem(const OVXMLUserDataCollection::Item& item, OVXML& out,
                       const std::function<void(OVXML&)>& visitCopy)
{
    // A null item writes nothing.
    if (!item)
        return;
    const OVXMLNode root = item->GetRootElement();
    item->SetCurrentNode(root);
    // Gathered before the first import, because the loop below moves the item's cursor to each
    // element in turn.
    std::vector<OVXMLNode> elements;
    if (item->GoToFirstChild()) {
        do {
            if (item->GetNodeType() == OVXML::kElementNode)
                elements.push_back(item->GetCurrentNode());
        } while (item->GoToNextSibling());
    }
    const OVXMLNode parent = out.GetCurrentNode();
    for (const OVXMLNode element : elements) {
        item->SetCurrentNode(element);
        out.Import(*item);
        if (!visitCopy)
            continue;
        // The copy is the last element under the parent: the import puts
        // empty texts around it.
        OVXMLNode copy = nullptr;
        if (out.GoToFirstChild()) {
            do {
                if (out.GetNodeType() == OVXML::kElementNode)
                    copy = out.GetCurrentNode();
            } while (out.GoToNextSibling());
        }
        if (copy) {
            out.SetCurrentNode(copy);
            visitCopy(out);
        }
        // Finding the copy and visiting it move the output cursor; without this the next element
        // would be imported inside the copy.
        out.SetCurrentNode(parent);
    }
    item->SetCurrentNode(root);
}

void ReadUserDataElements(OVXML& xml, OVXMLText* factory, OVXMLUserDataCollection& collection,
                          const std::string& name)
{
    if (!xml.GoToChild(name))
        return;
    do
        OVXMLUserDataNodeReader(factory, &xml, &collection, name).Read();
    while (xml.GoToNextNamedSibling(name));
    xml.GoToParent();
}
