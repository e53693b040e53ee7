#include "OVXMLScenePropertiesNodeReader.h"

#include "OVSPText.h"

OVXMLScenePropertiesNodeReader::OVXMLScenePropertiesNodeReader(OVXML* xml, OVSPText* text)
    : OVXMLNodeReader(nullptr, xml), mText(text)
{}

OVXMLScenePropertiesNodeReader::~OVXMLScenePropertiesNodeReader() = default;

void OVXMLScenePropertiesNodeReader::Read() {} // unbuilt
