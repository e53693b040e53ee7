// The test program draws scripts as the program does: the script text's
// drawing procedures are registered before any test starts the engine.

#include "ScriptTextDrawing.h"

#include <gtest/gtest.h>

namespace {

class ScriptDrawingEnvironment : public testing::Environment
{
public:
    void SetUp() override { InstallScriptTextDrawing(); }
    void TearDown() override { RemoveScriptTextDrawing(); }
};

[[maybe_unused]] testing::Environment* const kScriptDrawingEnvironment =
    testing::AddGlobalTestEnvironment(new ScriptDrawingEnvironment);

} // namespace
