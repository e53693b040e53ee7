/*
 * Stores the scene index unchecked, so -1 reaches GetSceneIndex as it is.
 */
#include "OVSelectSceneMessage.h"

OVSelectSceneMessage::OVSelectSceneMessage(std::int32_t sceneIndex) : mSceneIndex(sceneIndex) {}

OVSelectSceneMessage::~OVSelectSceneMessage() = default;

std::string OVSelectSceneMessage::GetName() const
{
    return kName;
}
