/*
 * Checks that installing the platform supplies a factory for its own kind of autorelease pool, and
 * that removing the platform takes the factory away again.
 */
#include "OMNSAutoreleasePool.h"

#include "OMCorePlatform.h"
#include "OMNSAutoreleasePoolFactory.h"
#include "OVAutoreleasePool.h"
#include "OVAutoreleasePoolFactory.h"

#include <gtest/gtest.h>

#include <memory>

TEST(OMNSAutoreleasePoolTest, ThePlatformInstallsTheFactoryOfItsPoolsAndRemovesIt)
{
    OMCorePlatform::Install();
    OVAutoreleasePoolFactory* factory = OVAutoreleasePoolFactory::Instance();
    ASSERT_NE(dynamic_cast<OMNSAutoreleasePoolFactory*>(factory), nullptr);
    std::unique_ptr<OVAutoreleasePool> pool = factory->NewAutoreleasePool();
    EXPECT_NE(dynamic_cast<OMNSAutoreleasePool*>(pool.get()), nullptr);
    // The pool is destroyed while its factory is still installed.
    pool.reset();
    OMCorePlatform::Remove();
    EXPECT_EQ(OVAutoreleasePoolFactory::Instance(), nullptr);

    // Without the factory the platform's pool is still at hand.
    EXPECT_NE(dynamic_cast<OMNSAutoreleasePool*>(NewPlatformAutoreleasePool().get()), nullptr);
    // The base factory also works uninstalled and returns a pool rather than null.
    OVAutoreleasePoolFactory base;
    EXPECT_NE(base.NewAutoreleasePool(), nullptr);
}
