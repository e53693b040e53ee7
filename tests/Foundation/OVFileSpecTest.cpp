/*
 * Exercises the file specification handle through a fake implementation that needs no disk. Calls
 * are forwarded to the implementation, copies share it, and an empty handle answers with neutral
 * values. Equality is settled without IsEqual when an implementation is missing or shared;
 * otherwise the left side is asked, and the fake counts those questions.
 */
#include "OVFileSpec.h"

#include "OVFileSpecImp.h"

#include <gtest/gtest.h>

namespace {

class FakeFileSpecImp : public OVFileSpecImp
{
public:
    explicit FakeFileSpecImp(std::string path, int* equalityQuestions = nullptr)
        : mPath(std::move(path)), mEqualityQuestions(equalityQuestions)
    {}

    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    std::string GetName() const override { return mPath.substr(mPath.rfind('/') + 1); }
    std::string GetPath() const override { return mPath; }
    bool Exists() const override { return true; }
    bool IsLocked() const override { return mLocked; }
    void SetLocked(bool locked) override { mLocked = locked; }
    bool IsEqual(const OVFileSpecImp& other) const override
    {
        if (mEqualityQuestions)
            ++*mEqualityQuestions;
        return other.GetPath() == mPath;
    }

private:
    std::string mPath;
    int* mEqualityQuestions;
    bool mLocked = false;
};

TEST(OVFileSpecTest, EmptySpecificationAnswersNeutrally)
{
    OVFileSpec spec;
    EXPECT_FALSE(spec.Exists());
    EXPECT_EQ(spec.GetPath(), "");
    EXPECT_EQ(spec.GetName(), "");
    spec.SetLocked(true);
    EXPECT_FALSE(spec.IsLocked());
    EXPECT_EQ(spec.Get(), nullptr);
}

TEST(OVFileSpecTest, ForwardsToItsImplementation)
{
    auto* imp = new FakeFileSpecImp("/scripts/Draft.ovx");
    OVFileSpec spec(imp);
    EXPECT_EQ(spec.Get(), imp);
    EXPECT_TRUE(spec.Exists());
    EXPECT_EQ(spec.GetPath(), "/scripts/Draft.ovx");
    EXPECT_EQ(spec.GetName(), "Draft.ovx");

    OVFileSpec copy = spec;
    copy.SetLocked(true);
    EXPECT_TRUE(spec.IsLocked());
}

TEST(OVFileSpecTest, Equality)
{
    int questions = 0;
    OVFileSpec draft(new FakeFileSpecImp("/scripts/Draft.ovx", &questions));
    OVFileSpec sameDraft(new FakeFileSpecImp("/scripts/Draft.ovx"));
    OVFileSpec other(new FakeFileSpecImp("/scripts/Other.ovx"));

    // Empty handles are unequal even to each other.
    EXPECT_FALSE(OVFileSpec() == OVFileSpec());
    EXPECT_TRUE(OVFileSpec() != OVFileSpec());
    EXPECT_FALSE(draft == OVFileSpec());
    EXPECT_FALSE(OVFileSpec() == draft);

    const OVFileSpec copy = draft;
    EXPECT_TRUE(draft == copy);
    // Neither the empty handles nor the shared implementation needed a call of IsEqual.
    EXPECT_EQ(questions, 0);

    EXPECT_TRUE(draft == sameDraft);
    EXPECT_FALSE(draft == other);
    EXPECT_TRUE(draft != other);
    // Three comparisons with draft on the left, one question each; the != form asks as well.
    EXPECT_EQ(questions, 3);
}

} // namespace
