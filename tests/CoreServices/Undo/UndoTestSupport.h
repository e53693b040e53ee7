#pragma once

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVSubject.h"
#include "OVUndoMgr.h"
#include "OVUndoObject.h"
#include "OVUndoable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// What the fake undo objects of one test did: the edits each recorded, the
// steps undone and how many objects were deleted.
struct UndoLog
{
    std::vector<std::string> mEdits;
    std::vector<std::string> mUndone;
    int mDeleted = 0;
};

// An undo object named after what it stands for. Undoing it logs the name
// and answers an object named "redo <name>" (or "<name>" back for a "redo
// ..." object), unless it is set to throw or to answer nothing.
class FakeUndoObject : public OVUndoObject
{
public:
    FakeUndoObject(UndoLog& log, std::string name) : mLog(log), mName(std::move(name)) {}
    ~FakeUndoObject() override { ++mLog.mDeleted; }

    std::unique_ptr<OVUndoObject> Undo() override
    {
        if (mThrows)
            throw std::runtime_error("cannot undo " + mName);
        mLog.mUndone.push_back(mName);
        if (!mAnswersInverse)
            return nullptr;
        const std::string prefix = "redo ";
        const std::string inverse =
            mName.rfind(prefix, 0) == 0 ? mName.substr(prefix.size()) : prefix + mName;
        return std::make_unique<FakeUndoObject>(mLog, inverse);
    }
    std::string GetName() const override { return mShownName; }
    void TrackEdit(int kind, const OVKey*, const std::string* text) override
    {
        ++mEditCount;
        mLog.mEdits.push_back(mName + ":" + std::to_string(kind) + (text ? ":" + *text : ""));
    }
    bool IsEmpty() const override { return mEditCount == 0; }
    // Every edit tracked into it is kept, as a text step keeps its edits.
    bool RecordsTextEdits() const override { return true; }
    bool CanMerge(int commandId, OVUndoObject* candidate) override
    {
        return candidate == this && commandId == mMergesWith;
    }

    std::string mShownName;
    int mMergesWith = -1;
    bool mThrows = false;
    bool mAnswersInverse = true;
    int mEditCount = 0;

private:
    UndoLog& mLog;
    std::string mName;
};

// An undoable that is also a notification sender. Its undo objects are
// named "step 1", "step 2" ... in the order it makes them; each one merges
// with groups of mMergeCommand.
class FakeUndoable : public OVUndoable, public OVSubject
{
public:
    FakeUndoable(UndoLog& log, OVUndoMgr* manager) : mLog(log), mManager(manager) {}

    OVUndoMgr* GetUndoMgr() override { return mManager; }
    std::unique_ptr<OVUndoObject> CreateUndoObject(int commandId) override
    {
        mCommands.push_back(commandId);
        auto object =
            std::make_unique<FakeUndoObject>(mLog, "step " + std::to_string(mCommands.size()));
        object->mMergesWith = mMergeCommand;
        mLastMade = object.get();
        return object;
    }

    UndoLog& mLog;
    OVUndoMgr* mManager;
    int mMergeCommand = -1;
    std::vector<int> mCommands;
    FakeUndoObject* mLastMade = nullptr;
};

// Hears every post of one notification name and keeps argument and sender.
class PostRecorder : public OVObserver
{
public:
    struct Post
    {
        std::string mArgument;
        const void* mSender;
    };

    explicit PostRecorder(std::string name) : mName(std::move(name))
    {
        OVNotificationCenter::Instance()->AddObserver(this, mName);
    }
    ~PostRecorder() override
    {
        if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
            center->RemoveObserver(this, mName);
    }

    void Notify(const OVNotification& notification) override
    {
        mPosts.push_back({notification.GetArgument(), notification.mSender});
    }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments;
        for (const Post& post : mPosts)
            arguments.push_back(post.mArgument);
        return arguments;
    }

    std::vector<Post> mPosts;

private:
    std::string mName;
};
