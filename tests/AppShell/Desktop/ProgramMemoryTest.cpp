#include "LaunchedProgramTestSupport.h"
#include "OMPeriodicActionFactory.h"
#include "OVElement.h"
#include "OVPeriodicActionFactory.h"
#include "OVSPText.h"
#include "OVUndoMgr.h"
#include "OVXMLDocumentRoad.h"
#include "ProgramPartsTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
        return ShowScript(OMNSDocument::DocumentWithBlankScriptDoc(true));
    }

    // A script of scenes, each a heading and the given speeches of a cue, a
    // line of dialogue and a line of action, opened from its file in its
    // window: every paragraph has a format other than its neighbours'.
    OMQuireTextView* OpenScriptOfSpeeches(int scenes, int speeches)
    {
        if (!OVPeriodicActionFactory::Instance())
            OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
        std::unique_ptr<OVSPDocument> script = NewScript();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < scenes; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "EXT. ROAD " + std::to_string(scene + 1) + " - DAY");
            for (int speech = 0; speech < speeches; ++speech) {
                const std::string n = std::to_string(speech + 1);
                paragraphs.emplace_back(OVElement::kCharacterType, "JONAS");
                paragraphs.emplace_back(OVElement::kDialogueType, "Mile " + n + " of the road.");
                paragraphs.emplace_back(OVElement::kActionType, "The car passes post " + n + ".");
            }
        }
        SetParagraphs(*script->GetScript(), paragraphs);
        script->GetScript()->RebuildScenes();
        return ShowScript(
            OpenFile("scenes-" + std::to_string(scenes) + "-" + std::to_string(speeches) + ".ovx",
                     OVXMLDocumentRoad::Get()->WriteToString(*script)));
    }

    OMQuireTextView* ShowScript(OMNSDocument* document)
    {
        mDocument = document;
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

// An undo step holds what its edit changed: a letter, a Return, a BackSpace
// that joins two paragraphs or an element change costs about the same few
// bytes in a script of many paragraphs or many scenes as in a short one.
TEST_F(ProgramMemoryTest, AnUndoStepHoldsWhatItsEditChangedWhateverTheScriptsSize)
{
    struct Kind
    {
        const char* mName;
        // Each step ends where the next begins.
        std::function<void(OMQuireTextView*)> mStep;
    };
    const std::vector<Kind> kinds = {
        {"a letter",
         [](OMQuireTextView* view) {
             QTest::keyClick(view, Qt::Key_W);
             QTest::keyClick(view, Qt::Key_Left);
         }},
        {"a Return",
         [](OMQuireTextView* view) {
             QTest::keyClick(view, Qt::Key_Return);
             QTest::keyClick(view, Qt::Key_Left);
         }},
        {"a Return and a BackSpace joining again",
         [](OMQuireTextView* view) {
             QTest::keyClick(view, Qt::Key_Return);
             QTest::keyClick(view, Qt::Key_Backspace);
         }},
        {"a Return and an element change",
         [](OMQuireTextView* view) {
             QTest::keyClick(view, Qt::Key_Return);
             QTest::keyClick(view, Qt::Key_Tab);
             QTest::keyClick(view, Qt::Key_Left);
         }},
    };
    constexpr int kSteps = 40;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.mName);
        std::vector<double> perStep;
        for (const auto& [scenes, speeches] : {std::pair{2, 8}, {2, 160}, {48, 4}}) {
            OMQuireTextView* view = OpenScriptOfSpeeches(scenes, speeches);
            ASSERT_NE(view, nullptr);
            // In the middle of the script, at the end of a line.
            QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
            const int paragraphs = scenes * (3 * speeches + 1);
            for (int line = 0; line < paragraphs / 2 + 1; ++line)
                QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_End);
            Settle();
            Undo().Clear();
            Settle();
            const std::int64_t before = HeapInUse();
            for (int step = 0; step < kSteps; ++step)
                kind.mStep(view);
            Settle();
            const std::int64_t typed = HeapInUse();
            const int steps = Undo().GetUndoCount();
            Undo().Clear();
            Settle();
            const std::int64_t cleared = HeapInUse();
            perStep.push_back(static_cast<double>(typed - cleared) / std::max(steps, 1));
            std::printf("%s in %d paragraphs: %d undo steps, %.0f bytes held a step, %lld bytes "
                        "beyond\n",
                        kind.mName, paragraphs, steps, perStep.back(),
                        static_cast<long long>(cleared - before));
            EXPECT_GE(steps, kSteps);
            mDocument->Close();
            Settle();
        }
        EXPECT_LT(perStep[1], perStep[0] + 1024) << "many paragraphs; few: " << perStep[0];
        EXPECT_LT(perStep[2], perStep[0] + 2048) << "many scenes; few: " << perStep[0];
    }
}
