#include "OVXMLScenePropertiesWriter.h"

#include "OVScene.h"

void OVXMLScenePropertiesWriter::Write(const OVScene&) {} // unbuilt
