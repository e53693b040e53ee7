/*
 * Checks what the exception types carry and which handlers catch them. OVAssert stands outside
 * both OVException and std::exception, so a failed assertion passes through ordinary error
 * handling and has to be caught by its own type or by a catch-all. The file exceptions share a
 * message and a code held in their common base.
 */
#include "OVAssert.h"
#include "OVDiskFullException.h"
#include "OVFileVersionException.h"
#include "OVPathNotFoundException.h"
#include "OVUnimplementedException.h"

#include <gtest/gtest.h>

namespace {

// A named array, so that the test can compare addresses and see that the assertion keeps the
// pointer it was given.
const char kThisFile[] = "some/source/File.cpp";

void ThrowAssert()
{
    throw OVAssert(31, kThisFile);
}

} // namespace

TEST(OVException, AssertEscapesExceptionHandlersButNotItsOwn)
{
    bool caughtAsException = false;
    bool caughtByCatchAll = false;
    // The inner handlers get the first chance at the assertion; the outer one sees it only if both
    // let it pass.
    try {
        try {
            ThrowAssert();
        } catch (const OVException&) {
            caughtAsException = true;
        } catch (const std::exception&) {
            caughtAsException = true;
        }
    } catch (...) {
        caughtByCatchAll = true;
    }
    EXPECT_FALSE(caughtAsException);
    EXPECT_TRUE(caughtByCatchAll);

    try {
        ThrowAssert();
        FAIL() << "no throw";
    } catch (const OVAssert& e) {
        EXPECT_EQ(e.GetFile(), kThisFile); // the very literal, not a copy
        EXPECT_EQ(e.GetLine(), 31);
        EXPECT_EQ(e.GetMessage(), "Assertion failed");
        EXPECT_EQ(e.GetCode(), 0);
    }
}

TEST(OVException, AssertMacroNamesThisFile)
{
    try {
        OV_ASSERT(1 + 1 == 3);
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "no throw";
    } catch (const OVAssert& e) {
        EXPECT_STREQ(e.GetFile(), __FILE__);
        EXPECT_GT(e.GetLine(), 0);
    }
    EXPECT_NO_THROW(OV_ASSERT(true));
}

TEST(OVException, FileFamilyMessagesAndCodes)
{
    struct Case
    {
        // Held by value as the base type, which cuts off the derived part. Message and code must
        // therefore be stored in the base and not come from overrides.
        OVException error;
        const char* message;
        int code;
    };
    // A number gives the general text "File error" and keeps the code; a text gives code 0. A
    // version error has its own text only when made without a number.
    const Case cases[] = {
        {OVFileException(2), "File error", 2},
        {OVFileException(std::string("disk on fire")), "disk on fire", 0},
        {OVFileVersionException(), "File version error", 0},
        {OVFileVersionException(-39), "File error", -39},
        {OVDiskFullException(28), "File error", 28},
        {OVPathNotFoundException(std::string("x")), "x", 0},
        {OVPathNotFoundException(2), "File error", 2},
        {OVUnimplementedException("later"), "later", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.GetMessage(), c.message);
        EXPECT_EQ(c.error.GetCode(), c.code) << c.message;
    }
}

TEST(OVException, WhatKeepsTheLibraryText)
{
    const OVFileException error(2);
    // The message is available from GetMessage alone; what() still gives the standard library's
    // text.
    EXPECT_STREQ(error.what(), std::exception().what());
}

TEST(OVException, VersionExceptionIsCaughtAsFileException)
{
    try {
        // Catching by reference keeps the full type, which the cast then finds.
        throw OVFileVersionException(7);
    } catch (const OVFileException& e) {
        EXPECT_EQ(e.GetCode(), 7);
        EXPECT_NE(dynamic_cast<const OVFileVersionException*>(&e), nullptr);
    }
}
