#pragma once

#include "OVOrvaneQuireUndo.h"

#include <memory>
#include <string>

class OVSPText;

// The undo step of omitting a scene: the script text's own step, after
// which the script's scene list is built again, since the scene that came
// back (or went again) changes the scenes the list holds.
class OVOmitSceneUndoObject : public OVOrvaneQuireUndo
{
public:
    static constexpr int kKind = 1017;

    explicit OVOmitSceneUndoObject(OVSPText* text);
    ~OVOmitSceneUndoObject() override;

    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;

private:
    OVSPText* mSPText;
};
