/*
 * Checks the two-way link between mediators and colleagues. A colleague joins a mediator when it
 * is constructed or through SetMediator, and leaves it when moved or destroyed. Its Changed call
 * goes to the mediator it belongs to at that moment. The recording subclass keeps the pointers it
 * is told about, so the tests can compare both who reported and in what order.
 */
#include "OVTypedMediator.h"

#include "OVTypedColleague.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class RecordingMediator : public OVTypedMediator
{
public:
    void ColleagueChanged(OVTypedColleague* colleague) override { mChanged.push_back(colleague); }

    std::vector<OVTypedColleague*> mChanged;
};

TEST(OVTypedMediatorTest, ColleagueJoinsTheMediatorItIsMadeWith)
{
    RecordingMediator mediator;
    OVTypedColleague first(&mediator, 1);
    OVTypedColleague second(&mediator, 2);
    OVTypedColleague alone;
    EXPECT_THAT(mediator.GetColleagues(), ElementsAre(&first, &second));
    EXPECT_EQ(first.GetMediator(), &mediator);
    EXPECT_EQ(alone.GetMediator(), nullptr);
    EXPECT_EQ(alone.GetType(), 0);

    second.Changed();
    // A colleague without a mediator must do nothing here, so the record below holds second alone.
    alone.Changed();
    EXPECT_THAT(mediator.mChanged, ElementsAre(&second));
}

TEST(OVTypedMediatorTest, FindsTheFirstColleagueOfAType)
{
    RecordingMediator mediator;
    OVTypedColleague a(&mediator, 7);
    OVTypedColleague b(&mediator, 3);
    OVTypedColleague c(&mediator, 3);
    EXPECT_EQ(mediator.FindColleague(3), &b);
    EXPECT_EQ(mediator.FindColleague(7), &a);
    EXPECT_EQ(mediator.FindColleague(9), nullptr);
    // Retyping takes b out of the search for 3, which then finds c, the next one in joining order.
    b.SetType(9);
    EXPECT_EQ(b.GetType(), 9);
    EXPECT_EQ(mediator.FindColleague(3), &c);
    EXPECT_EQ(mediator.FindColleague(9), &b);
}

TEST(OVTypedMediatorTest, SetMediatorMovesTheColleagueToTheEnd)
{
    RecordingMediator left;
    RecordingMediator right;
    OVTypedColleague moving(&left, 1);
    OVTypedColleague staying(&right, 2);
    moving.SetMediator(&right);
    EXPECT_THAT(left.GetColleagues(), IsEmpty());
    EXPECT_THAT(right.GetColleagues(), ElementsAre(&staying, &moving));
    moving.Changed();
    EXPECT_THAT(right.mChanged, ElementsAre(&moving));
    EXPECT_THAT(left.mChanged, IsEmpty());
}

TEST(OVTypedMediatorTest, DestroyingEitherSideUndoesTheLink)
{
    RecordingMediator mediator;
    OVTypedColleague kept(&mediator, 1);
    {
        OVTypedColleague gone(&mediator, 2);
    }
    EXPECT_THAT(mediator.GetColleagues(), ElementsAre(&kept));

    OVTypedColleague orphan;
    {
        RecordingMediator shortLived;
        // The colleague outlives this mediator, whose end must clear the pointer. Otherwise
        // Changed below would call through a dangling one.
        orphan.SetMediator(&shortLived);
    }
    EXPECT_EQ(orphan.GetMediator(), nullptr);
    orphan.Changed();
}

} // namespace
