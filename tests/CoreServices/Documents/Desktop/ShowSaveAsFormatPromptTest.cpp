/*
 * Covers the prompt shown when exporting to a format and the preference that silences it.
 * ShowSaveAsFormatPrompt looks up the preference for the format's description, gets a prompt from
 * the installed factory, runs it and stores the opposite of its answer. Recording versions of
 * factory and prompt write into a PromptRecord, so a test can see whether a prompt was made and
 * run.
 */
#include "OVExportPromptPreference.h"

#include "OVSaveAsFormatPrompt.h"
#include "OVSaveAsFormatPromptFactory.h"
#include "PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the prompts of one test were asked, and how their user answers.
struct PromptRecord
{
    std::vector<std::string> mMadeFor;
    int mRuns = 0;
    bool mAnswerSuppressed = false;
};

class RecordedSaveAsPrompt : public OVSaveAsFormatPrompt
{
public:
    explicit RecordedSaveAsPrompt(PromptRecord& record) : mRecord(record) {}
    void Run() override { ++mRecord.mRuns; }
    bool IsSuppressed() const override { return mRecord.mAnswerSuppressed; }

private:
    PromptRecord& mRecord;
};

class RecordingSaveAsPromptFactory : public OVSaveAsFormatPromptFactory
{
public:
    // Keeps a reference, so the record must live for as long as prompts are made through this
    // factory. Each round of the loop below installs a new factory with its own record.
    explicit RecordingSaveAsPromptFactory(PromptRecord& record) : mRecord(record) {}
    std::unique_ptr<OVSaveAsFormatPrompt> CreatePrompt(const std::string& description) override
    {
        mRecord.mMadeFor.push_back(description);
        return std::make_unique<RecordedSaveAsPrompt>(mRecord);
    }

private:
    PromptRecord& mRecord;
};

} // namespace

class ShowSaveAsFormatPromptTest : public DesktopPreferenceTest
{
protected:
    void TearDown() override
    {
        OVSaveAsFormatPromptFactory::DeleteInstance();
        DesktopPreferenceTest::TearDown();
    }
};

// The prompt runs while "Show Export To " + the description is absent or
// true, and the negation of its don't-show-again answer is stored.
TEST_F(ShowSaveAsFormatPromptTest, RunsWhileWantedAndStoresTheAnswerNegated)
{
    struct PromptCase
    {
        const char* mName;
        // No value means the key is not stored at all, which counts as wanted.
        std::optional<bool> mStored;
        bool mAnswerSuppressed;
        bool mRuns;
        bool mStoredAfter;
    };
    const PromptCase cases[] = {
        {"absent, left on", std::nullopt, false, true, true},
        {"absent, ticked", std::nullopt, true, true, false},
        {"wanted, ticked", true, true, true, false},
        {"silenced", false, false, false, false},
    };
    for (const PromptCase& each : cases) {
        SCOPED_TRACE(each.mName);
        PromptRecord record;
        record.mAnswerSuppressed = each.mAnswerSuppressed;
        OVSaveAsFormatPromptFactory::SetInstance(new RecordingSaveAsPromptFactory(record));
        // The case name makes the key unique, as in "Show Export To Format absent, ticked". With a
        // shared key, the answer stored by one case would decide whether the next one runs.
        const std::string description = std::string("Format ") + each.mName;
        if (each.mStored)
            SetExportPromptWanted(description, *each.mStored);
        ShowSaveAsFormatPrompt(description);
        EXPECT_EQ(record.mRuns, each.mRuns ? 1 : 0);
        if (each.mRuns) {
            EXPECT_EQ(record.mMadeFor, std::vector<std::string>{description});
        }
        // In the "silenced" case a prompt that ran would answer false and so store true; finding
        // false shows that nothing was written.
        EXPECT_EQ(StoredValue(QString::fromStdString("Show Export To " + description)).toBool(),
                  each.mStoredAfter);
    }
}

// The factory's own prompt, and the one used without a factory, shows
// nothing and counts as ticked: the key is stored false at once.
TEST_F(ShowSaveAsFormatPromptTest, ThePlainPromptSilencesItsFormatAtOnce)
{
    // No factory has been installed yet, so this takes the built-in prompt; the "HTML" call
    // further down goes through an installed one.
    ShowSaveAsFormatPrompt("Rich Text");
    EXPECT_FALSE(IsExportPromptWanted("Rich Text"));
    OVSaveAsFormatPromptFactory::SetInstance(new OVSaveAsFormatPromptFactory);
    std::unique_ptr<OVSaveAsFormatPrompt> prompt =
        OVSaveAsFormatPromptFactory::Instance()->CreatePrompt("HTML");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsSuppressed());
    ShowSaveAsFormatPrompt("HTML");
    EXPECT_FALSE(IsExportPromptWanted("HTML"));
}
