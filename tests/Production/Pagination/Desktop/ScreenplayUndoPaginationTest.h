#pragma once

#include "OVScript.h"
#include "OVUndoMgr.h"
#include "ScreenplayPaginationSupport.h"
#include "ScriptUndoObjects.h"

#include <memory>

// A script whose text keeps an undo history as a script window's does, with
// the standard elements in page view, without header and footer.
class ScreenplayUndoPaginationTest : public ScreenplayPaginationTest
{
protected:
    ScreenplayUndoPaginationTest()
    {
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        mScript = std::make_unique<OVScript>(&mUndo);
        AddStandardElements(*mScript);
        Text().SetPageView();
        Text().GetHeaderMgr().SetDrawHeader(false);
        Text().GetHeaderMgr().SetDrawFooter(false);
    }
    ~ScreenplayUndoPaginationTest() override
    {
        mScript.reset();
        OVScript::SetUndoObjectFactory(nullptr);
    }

    OVUndoMgr mUndo;
};
