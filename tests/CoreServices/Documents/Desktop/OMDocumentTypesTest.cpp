/*
 * Pins down the table that links document types, file extensions and descriptions. The identifiers
 * come first, then the ordered list of types that can be written, then the queries and the lookups
 * in both directions. The two directions do not mirror each other: some types are only opened,
 * some only written, and several share one extension.
 */
#include "OMDocumentTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(OMDocumentTypesTest, IdentifiersAreThePrefixAndTheSuffix)
{
    // Spelled out in full and not built from parts, so a change to a shared prefix or to one
    // suffix fails here.
    EXPECT_EQ(kNativeDocumentType, "com.orvane.ovx");
    EXPECT_EQ(kTemplateDocumentType, "com.orvane.ovxt");
    EXPECT_EQ(kLegacyDocumentType, "com.orvane.ovr");
    EXPECT_EQ(kLegacyTemplateType, "com.orvane.ovt");
    EXPECT_EQ(kConverterDocumentType, "com.orvane.ocf");
    EXPECT_EQ(kScriptNoteXMLType, "com.orvane.scriptnote.xml");
    EXPECT_EQ(kLayoutTextType, "com.orvane.layout.text");
    EXPECT_EQ(kScriptBasedEditingType, "com.orvane.sbe.txt");
    EXPECT_EQ(kTabDelimitedTextType, "com.orvane.tabdelimited.txt");
    EXPECT_EQ(kPlainTextType, "public.plain-text");
    EXPECT_EQ(kRTFType, "public.rtf");
    EXPECT_EQ(kHTMLType, "public.html");
}

TEST(OMDocumentTypesTest, WritableTypesInTheirOrder)
{
    // The order is part of the contract, because the export panel's formats are picked by their
    // position in this list. A type added in the middle shifts those after it.
    EXPECT_THAT(GetWritableTypes(),
                ElementsAre(kNativeDocumentType, kTemplateDocumentType, kLegacyDocumentType,
                            kLegacyTemplateType, kConverterDocumentType, kScriptNoteXMLType,
                            kHTMLType, kRTFType, kPlainTextType, kLayoutTextType,
                            kScriptBasedEditingType, kTabDelimitedTextType));
}

TEST(OMDocumentTypesTest, TypeQueries)
{
    EXPECT_TRUE(IsNativeType(kNativeDocumentType));
    // Goes through the list itself, so a type added later is also checked not to pass as native.
    for (const std::string& type : GetWritableTypes()) {
        if (type != kNativeDocumentType) {
            EXPECT_FALSE(IsNativeType(type)) << type;
        }
    }
    EXPECT_TRUE(IsScreenplayTemplate(kTemplateDocumentType));
    // Current and legacy templates are kept apart: neither query accepts the other's type, and a
    // legacy template does not count as a legacy document.
    EXPECT_FALSE(IsScreenplayTemplate(kLegacyTemplateType));
    EXPECT_TRUE(IsLegacyFileType(kLegacyDocumentType));
    EXPECT_FALSE(IsLegacyFileType(kLegacyTemplateType));
    EXPECT_TRUE(IsLegacyTemplateType(kLegacyTemplateType));
    EXPECT_FALSE(IsLegacyTemplateType(kTemplateDocumentType));
}

TEST(OMDocumentTypesTest, FilesOpenByTheirExtension)
{
    // Upper case is accepted, as OVX and LEX show. An empty type means the extension is not
    // opened: html falls under this although HTML can be written, and so does a name with no
    // extension.
    const std::pair<const char*, std::string> cases[] = {
        {"ovx", kNativeDocumentType},
        {"OVX", kNativeDocumentType},
        {"ovxt", kTemplateDocumentType},
        {"ovr", kLegacyDocumentType},
        {"ovt", kLegacyTemplateType},
        {"ocf", kConverterDocumentType},
        {"txt", kPlainTextType},
        {"text", kPlainTextType},
        {"rtf", kRTFType},
        {"ovs", kSecureDocumentType},
        {"ovict", kSpellingDictionaryType},
        {"phn", kPhoneticDictionaryType},
        {"LEX", kLexiconDictionaryType},
        {"html", ""},
        {"xml", ""},
        {"doc", ""},
        {"", ""},
    };
    for (const auto& [extension, type] : cases)
        EXPECT_EQ(GetTypeForExtension(extension), type) << extension;
}

TEST(OMDocumentTypesTest, ExtensionsAndDescriptionsOfTheWritableTypes)
{
    EXPECT_EQ(GetExtensionForType(kNativeDocumentType), "ovx");
    // Layout text is written as txt, but txt opens as plain text. Going from a type to its
    // extension and back may therefore give another type.
    EXPECT_EQ(GetExtensionForType(kLayoutTextType), "txt");
    EXPECT_EQ(GetExtensionForType(kHTMLType), "html");
    // An unknown type gives an empty string and no exception, so callers have to check for it.
    EXPECT_EQ(GetExtensionForType("com.other.thing"), "");
    // Opened only: the export panel never offers them.
    for (const std::string& opened : {kSecureDocumentType, kSpellingDictionaryType,
                                      kPhoneticDictionaryType, kLexiconDictionaryType}) {
        EXPECT_FALSE(GetExtensionForType(opened).empty()) << opened;
        EXPECT_THAT(GetWritableTypes(), ::testing::Not(::testing::Contains(opened)));
    }
    // The save panels need both parts for a type they offer, so neither may be missing for an
    // entry of the list.
    for (const std::string& type : GetWritableTypes()) {
        EXPECT_FALSE(GetExtensionForType(type).empty()) << type;
        EXPECT_FALSE(GetTypeDescription(type).empty()) << type;
    }
}
