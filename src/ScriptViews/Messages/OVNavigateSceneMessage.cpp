/*
 * Holds the scene index given at construction and answers the message's fixed name.
 */
#include "OVNavigateSceneMessage.h"

OVNavigateSceneMessage::OVNavigateSceneMessage(std::int32_t sceneIndex) : mSceneIndex(sceneIndex) {}

OVNavigateSceneMessage::~OVNavigateSceneMessage() = default;

std::string OVNavigateSceneMessage::GetName() const
{
    return kName;
}
