/*
 * Checks which undo object a script makes for a command id. A factory installed on the class is
 * asked first; when it answers null or none is installed, the script makes an omit-scene object
 * for 1017 and a text step for the other ids tried. The test recognises the maker by casting the
 * result to each of the three types.
 */
#include "OVScript.h"

#include "OVNullUndoObject.h"
#include "OVOmitSceneUndoObject.h"
#include "OVOrvaneQuireUndo.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What an installed factory answers with.
class FactoryUndoObject : public OVNullUndoObject
{
public:
    explicit FactoryUndoObject(int commandId) : mCommandId(commandId) {}
    int mCommandId;
};

// Installs a factory for the scope that answers only the scene-title id.
class StSceneTitleFactory
{
public:
    // The installed function keeps a pointer to this object, which is why the class can't be
    // copied and must take the function out again before it dies.
    StSceneTitleFactory()
    {
        OVScript::SetUndoObjectFactory(
            [this](int commandId, OVScript& script) -> std::unique_ptr<OVUndoObject> {
                mAsked.push_back(commandId);
                mScript = &script;
                if (commandId != kSceneTitle)
                    return nullptr;
                return std::make_unique<FactoryUndoObject>(commandId);
            });
    }
    // The factory is static and serves every script, so one left installed would also answer in
    // later tests.
    ~StSceneTitleFactory() { OVScript::SetUndoObjectFactory(nullptr); }
    StSceneTitleFactory(const StSceneTitleFactory&) = delete;
    StSceneTitleFactory& operator=(const StSceneTitleFactory&) = delete;

    static constexpr int kSceneTitle = 1013;
    std::vector<int> mAsked;
    OVScript* mScript = nullptr;
};

class OVScriptUndoObjectTest : public ScriptTest
{
protected:
    OVScriptUndoObjectTest() : mScript(&mUndo) {}

    // Declared before the script, which holds its address: the manager is built first and
    // destroyed last.
    OVUndoMgr mUndo;
    OVScript mScript;
};

enum class Made
{
    kFactory,
    kOmitScene,
    kTextStep
};

TEST_F(OVScriptUndoObjectTest, TheFactoryIsAskedFirstAndTheTextMakesTheRest)
{
    struct Case
    {
        bool mFactory;
        int mCommandId;
        Made mMade;
    };
    // With the factory in place, 1017 and 1008 are put to it, come back null and fall through to
    // the script. Without it, even 1013 becomes a text step.
    const std::vector<Case> cases{
        {true, 1013, Made::kFactory},   {true, 1017, Made::kOmitScene},
        {true, 1008, Made::kTextStep},  {true, 16, Made::kTextStep},
        {false, 1013, Made::kTextStep}, {false, 1017, Made::kOmitScene},
        {false, 3, Made::kTextStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mFactory) + " " + std::to_string(c.mCommandId));
        // Built anew for each case, so mAsked holds that case's id alone, and cases without a
        // factory find none installed.
        std::unique_ptr<StSceneTitleFactory> factory;
        if (c.mFactory)
            factory = std::make_unique<StSceneTitleFactory>();

        const std::unique_ptr<OVUndoObject> made = mScript.CreateUndoObject(c.mCommandId);

        ASSERT_NE(made, nullptr);
        if (factory) {
            // Comparing the whole list also proves that the factory was asked exactly once.
            EXPECT_EQ(factory->mAsked, std::vector<int>{c.mCommandId});
            EXPECT_EQ(factory->mScript, &mScript);
        }
        const auto* fromFactory = dynamic_cast<const FactoryUndoObject*>(made.get());
        const auto* textStep = dynamic_cast<const OVOrvaneQuireUndo*>(made.get());
        const auto* omitStep = dynamic_cast<const OVOmitSceneUndoObject*>(made.get());
        switch (c.mMade) {
        case Made::kFactory:
            ASSERT_NE(fromFactory, nullptr);
            EXPECT_EQ(fromFactory->mCommandId, c.mCommandId);
            break;
        case Made::kOmitScene:
            ASSERT_NE(omitStep, nullptr);
            EXPECT_EQ(omitStep->GetKind(), OVOmitSceneUndoObject::kKind);
            break;
        case Made::kTextStep:
            // A text step keeps the command id as its kind, 1008 for instance, and must not be an
            // omit-scene object as well.
            ASSERT_NE(textStep, nullptr);
            EXPECT_EQ(omitStep, nullptr);
            EXPECT_EQ(textStep->GetKind(), c.mCommandId);
            break;
        }
    }
}

} // namespace
