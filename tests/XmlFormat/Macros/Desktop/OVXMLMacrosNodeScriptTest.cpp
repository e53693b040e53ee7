/*
 * Checks that the macros a new script document starts with survive being saved and parsed again.
 * One document supplies the macro list and the script's element list to the writer, and a second
 * one receives what is read. The two lists are then compared field by field, in order.
 */
#include "OVXMLMacrosNode.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVMacroObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"
#include "XMLFileRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLMacrosNodeScriptTest : public ScriptTest
{
protected:
    // Returns the list inside the document, so clearing it or reading into it changes that
    // document.
    std::vector<OVMacroObject>& Macros(OVSPDocument& document) const
    {
        return document.GetSPText()->GetTextData().mMacroList;
    }

    StFakeDialogFactory mDialogs;
};

TEST_F(OVXMLMacrosNodeScriptTest, ANewScriptsMacrosComeBackWithTheirShortcutsAndEveryElement)
{
    const auto saved = std::make_unique<OVSPDocument>(nullptr);
    OVElementList& elements = saved->GetScript()->GetElementList();
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLMacrosNode(xml.get(), &Macros(*saved), &elements).Write();
    const auto file = SavedAndParsed(*xml);
    ASSERT_TRUE(file);

    const auto read = std::make_unique<OVSPDocument>(nullptr);
    // A new document already holds macros of its own. Emptying the list makes sure that the ones
    // compared below came from the file.
    Macros(*read).clear();
    OVXMLMacrosNode(file.get(), &Macros(*read), &read->GetScript()->GetElementList()).Read();

    const std::vector<OVMacroObject>& before = Macros(*saved);
    const std::vector<OVMacroObject>& after = Macros(*read);
    ASSERT_EQ(after.size(), before.size());
    // The loop would pass without checking a thing if both lists were empty, so the expected count
    // is fixed as well.
    ASSERT_EQ(before.size(), 20u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].GetName(), before[i].GetName());
        EXPECT_EQ(after[i].GetText(), before[i].GetText());
        EXPECT_EQ(after[i].GetShortcut(), before[i].GetShortcut());
        EXPECT_EQ(after[i].GetElement(), before[i].GetElement());
        EXPECT_EQ(after[i].GetTransition(), before[i].GetTransition());
        EXPECT_EQ(after[i].GetAliasText(), "");
        EXPECT_EQ(after[i].GetAliasFlags(), OVMacroObject::kSmartReplace);
        // Stored as working in every element, and read back as it was.
        EXPECT_EQ(after[i].GetActivateIn(), before[i].GetActivateIn());
    }
}

} // namespace
