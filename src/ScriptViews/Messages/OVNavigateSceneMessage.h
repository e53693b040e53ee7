#pragma once

#include "OVMessage.h"

#include <cstdint>
#include <string>

// "navigate scene": the navigator's scene and cast-list tables ask the
// panes to scroll to the scene of the zero-based index.
class OVNavigateSceneMessage : public OVMessage
{
public:
    static constexpr const char* kName = "navigate scene";

    explicit OVNavigateSceneMessage(std::int32_t sceneIndex);
    ~OVNavigateSceneMessage() override;

    std::string GetName() const override;

    std::int32_t GetSceneIndex() const { return mSceneIndex; }

private:
    std::int32_t mSceneIndex;
};
