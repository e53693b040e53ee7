/*
 * Tests the critical sections and semaphores that the factory makes, using real threads. Sections
 * made separately by one factory have to share a single lock, which one thread may enter
 * repeatedly. Blocking is shown by a short wait that must time out, and release by a longer wait
 * that must succeed.
 */
#include "OMThreadSyncFactory.h"
#include "OVScopedCriticalImp.h"
#include "OVSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Each access makes its own critical section, as the users do.
void Increment(OVThreadSyncFactory& factory, long& counter, int times)
{
    for (int i = 0; i < times; ++i) {
        const std::unique_ptr<OVScopedCriticalImp> critical = factory.NewScopedCritical();
        critical->Enter();
        // This is a read, an addition and a store on a plain long. If the two threads' sections
        // did not exclude each other, increments would be lost and the sum would stay below
        // 2,000,000.
        counter = counter + 1;
        critical->Leave();
    }
}

TEST(OMThreadSyncFactoryTest, SeparateCriticalSectionsExcludeEachOther)
{
    OMThreadSyncFactory factory;
    long counter = 0;
    constexpr int kTimes = 1000000;
    std::thread first(Increment, std::ref(factory), std::ref(counter), kTimes);
    std::thread second(Increment, std::ref(factory), std::ref(counter), kTimes);
    first.join();
    second.join();
    EXPECT_EQ(counter, 2L * kTimes);
}

// Whether another thread can enter a critical section within a short while.
bool OtherThreadCanEnter(OVThreadSyncFactory& factory)
{
    // The attempt needs a thread of its own, because the calling thread could enter again even
    // while it holds the lock.
    auto entered = std::async(std::launch::async, [&factory] {
        const std::unique_ptr<OVScopedCriticalImp> critical = factory.NewScopedCritical();
        critical->Enter();
        critical->Leave();
    });
    return entered.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
}

TEST(OMThreadSyncFactoryTest, EnteringNestsAndLeavingWhatWasNotEnteredDoesNothing)
{
    OMThreadSyncFactory factory;
    const std::unique_ptr<OVScopedCriticalImp> outer = factory.NewScopedCritical();
    const std::unique_ptr<OVScopedCriticalImp> inner = factory.NewScopedCritical();
    outer->Enter();
    // The outer section already holds the lock, so this must not block: the hold belongs to the
    // thread, not to the section object.
    inner->Enter();
    inner->Enter();
    inner->Leave();
    inner->Leave();
    // Not entered any more: this must not release the outer's hold.
    inner->Leave();

    std::atomic<bool> done = false;
    auto waiter = std::async(std::launch::async, [&factory, &done] {
        const std::unique_ptr<OVScopedCriticalImp> critical = factory.NewScopedCritical();
        critical->Enter();
        done = true;
        critical->Leave();
    });
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_FALSE(done);
    // This has to come before the test ends, since the future from std::async waits for its thread
    // when it is destroyed.
    outer->Leave();
    EXPECT_EQ(waiter.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_TRUE(done);
}

TEST(OMThreadSyncFactoryTest, DestroyingAnEnteredSectionLeavesIt)
{
    OMThreadSyncFactory factory;
    try {
        const std::unique_ptr<OVScopedCriticalImp> critical = factory.NewScopedCritical();
        critical->Enter();
        critical->Enter();
        // Unwinding destroys the section while it is entered twice. Its destructor has to give
        // back both entries, as a single leave would still keep other threads out.
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(OtherThreadCanEnter(factory));
}

TEST(OMThreadSyncFactoryTest, SemaphoreWaitsForASignal)
{
    OMThreadSyncFactory factory;
    const std::unique_ptr<OVSemaphore> semaphore = factory.NewSemaphore();
    auto waiter = std::async(std::launch::async, [&semaphore] { return semaphore->Wait(); });
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    semaphore->Signal();
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(waiter.get(), 0);

    // Signals given before the waits are kept, one per wait.
    semaphore->Signal();
    semaphore->Signal();
    EXPECT_EQ(semaphore->Wait(), 0);
    EXPECT_EQ(semaphore->Wait(), 0);
    // The two waits above used up the two signals, so this one blocks until the signal below.
    auto third = std::async(std::launch::async, [&semaphore] { return semaphore->Wait(); });
    EXPECT_EQ(third.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    semaphore->Signal();
    EXPECT_EQ(third.wait_for(std::chrono::seconds(2)), std::future_status::ready);
}

} // namespace
