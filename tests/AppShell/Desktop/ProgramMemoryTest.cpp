#include "LaunchedProgramTestSupport.h"
#include "OMPeriodicActionFactory.h"
#include "OVPeriodicActionFactory.h"
#include "OVSPText.h"
#include "OVUndoMgr.h"
#include "ProgramPartsTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_TEST_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_TEST_HEAP_FROM_ASAN 1
#endif
#endif

#if defined(ORVANE_TEST_HEAP_FROM_ASAN)
// The sanitizer runtime's own accounting (its headers do not come with
// every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent,
                                                 std::size_t max_number_of_contexts);
#else
#include <malloc.h>
#endif

namespace {

// The bytes the process's heap holds in use.
std::int64_t HeapInUse()
{
#if defined(ORVANE_TEST_HEAP_FROM_ASAN)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

} // namespace

// What the program holds while a writer types: the script, its undo
// history, and no more than a bounded amount besides, however long the
// typing goes on.
class ProgramMemoryTest : private StProgramPartsInstalled, public LaunchedProgramTest
{
protected:
    OMQuireTextView* OpenScript()
    {
        if (!OVPeriodicActionFactory::Instance())
            OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
        mDocument = OMNSDocument::DocumentWithBlankScriptDoc(true);
        if (!mDocument)
            return nullptr;
        QWidget* window = mDocument->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(mDocument)->PostActivated();
        Settle();
        OMQuireTextView* view = TextViewOf(mDocument);
        if (view)
            view->setFocus();
        Settle();
        return view;
    }

    OVUndoMgr& Undo() const
    {
        return *dynamic_cast<OVSPDocument*>(mDocument->GetOMDocument()->GetDocument())
                    ->GetSPText()
                    ->GetUndoMgr();
    }

    // A word, a Return, another word, and BackSpaces that take both words
    // and the Return out again: the script as it was, three undo steps.
    static void TypeAndTakeBack(OMQuireTextView* view)
    {
        QTest::keyClicks(view, QStringLiteral("word"));
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, QStringLiteral("more"));
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(view, Qt::Key_Backspace);
    }

    OMNSDocument* mDocument = nullptr;
};

TEST_F(ProgramMemoryTest, TypingHoldsTheScriptAndItsUndoHistoryAndABoundedAmountMore)
{
    OMQuireTextView* view = OpenScript();
    ASSERT_NE(view, nullptr);
    QTest::keyClicks(view, QStringLiteral("INT. HALL - NIGHT"));
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, QStringLiteral("The hall is dark. "));
    const auto cycles = [&](int count) {
        for (int cycle = 0; cycle < count; ++cycle) {
            TypeAndTakeBack(view);
            if (cycle % 10 == 9)
                Settle();
        }
        QTest::qWait(600);
        Settle();
    };
    cycles(20);
    Undo().Clear();
    Settle();
    const std::int64_t start = HeapInUse();
    constexpr int kCycles = 200;
    cycles(kCycles);
    const std::int64_t typed = HeapInUse();
    const int steps = Undo().GetUndoCount();
    if (std::getenv("ORVANE_TEST_HEAP_PROFILE")) {
#if defined(ORVANE_TEST_HEAP_FROM_ASAN)
        __sanitizer_print_memory_profile(90, 40);
#endif
    }
    Undo().Clear();
    Settle();
    const std::int64_t cleared = HeapInUse();
    const double perStep = steps > 0 ? static_cast<double>(typed - cleared) / steps : 0.0;
    std::printf("heap: %lld bytes more after %d cycles (18 keys each); undo history %d steps, "
                "%.0f bytes a step\n",
                static_cast<long long>(cleared - start), kCycles, steps, perStep);
    EXPECT_LT(cleared - start, 256 * 1024);
}
