#pragma once

#include "OVMessage.h"

#include <cstdint>
#include <string>

// "Navigator Selected Scene": the navigator's lists select the scene of the
// zero-based index; -1 selects none.
class OVSelectSceneMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Navigator Selected Scene";

    explicit OVSelectSceneMessage(std::int32_t sceneIndex);
    ~OVSelectSceneMessage() override;

    std::string GetName() const override;

    std::int32_t GetSceneIndex() const { return mSceneIndex; }

private:
    std::int32_t mSceneIndex;
};
