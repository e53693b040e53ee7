/*
 * Gives the Corlan client tests a setting without real sockets: SetUp installs the fakes as the
 * shared instances the client uses, and TearDown removes them again.
 */
#pragma once

#include "CorlanFakes.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

// A fresh manager, a fresh notification centre, the fake socket factory and
// queued notifiers for each test.
class CorlanClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVCorlanMgr::DeleteInstance();
        mSockets = new CorlanFakeSocketFactory;
        OVCorlanSocketFactory::SetInstance(mSockets);
        mNotifiers = new CorlanQueuedNotifiers;
        OVNotifyMainThreadFactory::SetInstance(mNotifiers);
        mRecorder = std::make_unique<CorlanNotificationRecorder>();
    }
    void TearDown() override
    {
        // Delivered first, while the recorder, the manager and the factories still exist for the
        // queued notifications to reach.
        mNotifiers->DeliverAll();
        OVCorlanSendCommand::DiscardWaiting();
        mRecorder.reset();
        OVNotifyMainThreadFactory::DeleteInstance();
        OVCorlanSocketFactory::DeleteInstance();
        OVCorlanMgr::DeleteInstance();
    }

    OVCorlanMgr& Manager() { return OVCorlanMgr::Get(); }

    StTestNotificationCenter mCenter;
    // The fixture never deletes the two fakes itself; the pointers must not be used after
    // TearDown.
    CorlanFakeSocketFactory* mSockets = nullptr;
    CorlanQueuedNotifiers* mNotifiers = nullptr;
    std::unique_ptr<CorlanNotificationRecorder> mRecorder;
};
