#include "LongScriptViewTestSupport.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireMemory.h"
#include "WindowPictureSupport.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The paint after a key walks the style and paragraph runs of the blocks it
// draws, not those of every block above the view: wherever the key is, it
// steps over no more runs than a dozen pages hold (a block and the view).
class ScriptViewDrawWalk : public LongScriptViewTest
{
protected:
    std::int64_t RunsWalked() const { return quire_get_runs_walked(Text().GetQuireRef()); }
    std::int64_t RunsInTheScript() const
    {
        StLockedDocument d(Text().GetQuireRef());
        return quire_get_memory_count(d->style_runs) + quire_get_memory_count(d->par_runs);
    }
};

TEST_F(ScriptViewDrawWalk, AKeysPaintWalksTheRunsOfWhatItDrawsOnly)
{
    OpenLongScript(120);
    ASSERT_GE(mPages, 60);
    const std::int64_t dozenPagesOfRuns = RunsInTheScript() * 12 / mPages;
    for (const std::int32_t page : {2, mPages / 2, mPages - 3}) {
        SCOPED_TRACE("page " + std::to_string(page));
        CaretInTheMiddleOfPage(page);
        const std::int64_t before = RunsWalked();
        QTest::keyClick(mView, Qt::Key_X);
        Settle();
        const std::int64_t walked = RunsWalked() - before;
        EXPECT_GT(walked, 0);
        EXPECT_LE(walked, dozenPagesOfRuns);
        // What the key drew is what a whole paint of the view draws.
        const QImage shown = ShownInWindow(*mView);
        mView->repaint();
        Settle();
        EXPECT_TRUE(shown == ShownInWindow(*mView));
    }
}
