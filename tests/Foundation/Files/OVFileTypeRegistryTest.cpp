/*
 * Pins the mapping between numeric file types, file name extensions and four-character Mac types.
 * The lookups are not symmetric: some Mac types are given out for a file type but not recognised
 * on the way back. A type without a Mac type yields a code holding the number of kFileTypeUnknown,
 * and one without an extension yields an empty string. The last test walks the type numbers up to
 * kFileTypeFolder and checks the way back where it is expected to hold.
 */
#include "OVFileTypeRegistry.h"

#include <gtest/gtest.h>

TEST(OVFileTypeRegistry, ExtensionsMatchExactly)
{
    // The lookup folds no case and trims nothing: a leading period or a trailing blank makes the
    // extension unknown.
    const struct
    {
        const char* mExtension;
        OVFileType mType;
    } cases[] = {
        {"ovx", kFileTypeOvx},      {"ovxt", kFileTypeOvxt},    {"ovr", kFileTypeOvr},
        {"txt", kFileTypeTxt},      {"suit", kFileTypeSuit},    {"ovav", kFileTypeOvav},
        {"OVX", kFileTypeUnknown},  {".ovx", kFileTypeUnknown}, {"", kFileTypeUnknown},
        {"ovx ", kFileTypeUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVFileTypeRegistry::GetFileType(std::string(c.mExtension)), c.mType)
            << c.mExtension;
    EXPECT_EQ(kFileTypeOvx, 6);
    // This number is visible outside the enumeration: it becomes the code, and the text "26", of
    // types without a Mac type.
    EXPECT_EQ(kFileTypeUnknown, 26);
}

TEST(OVFileTypeRegistry, MacTypesKeepTheirTrailingBlank)
{
    EXPECT_EQ(OVFileTypeRegistry::GetMacType(kFileTypeTxt).ToString(), "TEXT");
    EXPECT_EQ(OVFileTypeRegistry::GetMacType(kFileTypeRtf).ToString(), "RTF ");
    const OVFourCharCode ocf = OVFileTypeRegistry::GetMacType(kFileTypeOcf);
    EXPECT_EQ(ocf.ToString(), "OCF2");
    // The first character sits in the highest byte: O is 4f, C is 43, F is 46 and 2 is 32.
    EXPECT_EQ(ocf.GetCode(), 0x4f434632);
    EXPECT_EQ(OVFileTypeRegistry::GetMacType(kFileTypeOvav).ToString(), "OVav");
}

TEST(OVFileTypeRegistry, TypesWithoutMacTypeGiveTheUnknownCode)
{
    for (OVFileType type : {kFileTypeOvx, kFileTypeOvxt, kFileTypeUnknown, kFileTypeFolder}) {
        const OVFourCharCode macType = OVFileTypeRegistry::GetMacType(type);
        // The fallback code is built from a number, not from four characters, and ToString writes
        // it as decimal digits.
        EXPECT_EQ(macType, OVFourCharCode(kFileTypeUnknown)) << type;
        EXPECT_EQ(macType.ToString(), "26") << type;
    }
}

TEST(OVFileTypeRegistry, MacTypeLookupsMatchByCode)
{
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode("OVpG")), kFileTypeOvr);
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode("TEXT")), kFileTypeTxt);
    // The two oldest Mac types are written but never recognised.
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode("OVav")), kFileTypeUnknown);
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode("OVat")), kFileTypeUnknown);
    // Going through the bare number and back must find the same type, blank included.
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode(OVFourCharCode("PDF ").GetCode())),
              kFileTypePdf);
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode(kFileTypeUnknown)), kFileTypeUnknown);
    EXPECT_EQ(OVFileTypeRegistry::GetFileType(OVFourCharCode("text")), kFileTypeUnknown);
}

TEST(OVFileTypeRegistry, ExtensionsOfTypesAndMacTypes)
{
    EXPECT_EQ(OVFileTypeRegistry::GetExtension(kFileTypeOvdct), "ovdct");
    EXPECT_EQ(OVFileTypeRegistry::GetExtension(kFileTypeOvx), "ovx");
    // Numbers without an extension, and one below the range, give an empty string.
    for (OVFileType type : {8, 17, 24, kFileTypeUnknown, kFileTypeFolder, -1})
        EXPECT_EQ(OVFileTypeRegistry::GetExtension(type), "") << type;
    EXPECT_EQ(OVFileTypeRegistry::GetExtension(OVFourCharCode("UDCT")), "ovdct");
    EXPECT_EQ(OVFileTypeRegistry::GetExtension(OVFourCharCode("MSIE")), "html");
    // Empty although the extension "ovav" has a type, because this Mac type is not recognised.
    EXPECT_EQ(OVFileTypeRegistry::GetExtension(OVFourCharCode("OVav")), "");
    EXPECT_EQ(OVFileTypeRegistry::GetExtension(OVFourCharCode("ZZZZ")), "");
}

TEST(OVFileTypeRegistry, EveryExtensionRoundTrips)
{
    const OVFileTypeRegistry& registry = OVFileTypeRegistry::Get();
    EXPECT_EQ(&registry, &OVFileTypeRegistry::Get());
    for (OVFileType type = 0; type <= kFileTypeFolder; ++type) {
        const std::string extension = registry.LookUpExtension(type);
        if (extension.empty())
            continue;
        EXPECT_EQ(registry.LookUpFileType(extension), type) << extension;
        const OVFourCharCode macType = registry.LookUpMacType(type);
        // Leaves out types whose code is only the fallback, which leads back to kFileTypeUnknown,
        // and the low numbers up to kFileTypeOvavt.
        if (macType.GetCode() != kFileTypeUnknown && type > kFileTypeOvavt) {
            EXPECT_EQ(registry.LookUpFileType(macType), type) << extension;
        }
    }
}
