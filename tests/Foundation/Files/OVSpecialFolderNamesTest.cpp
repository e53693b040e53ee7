/*
 * Pins the exact spelling of the program's folder and file names; the comparison is by characters,
 * not by pointer, so a changed letter case, blank or extension makes it fail.
 */
#include "OVSpecialFolderNames.h"

#include <gtest/gtest.h>

TEST(OVSpecialFolderNames, ShareTheProgramsFolderAndFileNames)
{
    EXPECT_STREQ(kNamesFolderName, "Names");
    EXPECT_STREQ(kNameDatabaseFileName, "Name Database.ovdat");
    EXPECT_STREQ(kMiscFolderName, "Misc");
    EXPECT_STREQ(kTutorialFolderName, "Tutorial");
    EXPECT_STREQ(kResourcesFolderName, "Resources");
    EXPECT_STREQ(kUserDictionaryFileName, "User Dictionary.ovdct");
    EXPECT_STREQ(kSpellingFolderName, "Spelling and Thesaurus");
    EXPECT_STREQ(kProductFolderName, "Orvane");
    EXPECT_STREQ(kCorlanFolderName, "Corlan");
    EXPECT_STREQ(kTemplatesFolderName, "Templates");
    EXPECT_STREQ(kUserVersionFolderName, "Orvane 9");
}
