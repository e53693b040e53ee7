/*
 * Opens the element on construction and lets go of it on destruction.
 */
#include "OVXMLNodeWriter.h"

#include "OVXML.h"
#include "OVXMLNewNode.h"

OVXMLNodeWriter::OVXMLNodeWriter(OVXML* xml, const std::string& name)
    : mNode(std::make_shared<OVXMLNewNode>(*xml, name)), mXML(xml)
{}

OVXMLNodeWriter::~OVXMLNodeWriter() = default;
