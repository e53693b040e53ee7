#include "BenchScript.h"
#include "DocumentTestSupport.h"
#include "FaultTableSupport.h"
#include "OMDocumentTypes.h"
#include "OVElement.h"
#include "OVOVRFormat.h"
#include "OVSaveAsFormat.h"
#include "PlatformDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

// File > Save of a changed long script through its document, killed inside
// the save at each of its file calls in turn (before the call, and half-way
// through each write): the file is the old version or the new one whole,
// and the next save clears what the killed one left.
class EveryRoadProvenKillTest : public DocumentWindowTest
{
protected:
    static constexpr int kPages = 120;

    EveryRoadProvenKillTest() : mHost(NewScript())
    {
        std::filesystem::create_directory(Scripts());
        std::vector<BenchParagraph> paragraphs;
        const std::string text = BenchScript(kPages, &paragraphs);
        static const int kTypes[] = {OVElement::kSceneHeadingType, OVElement::kActionType,
                                     OVElement::kCharacterType, OVElement::kDialogueType};
        for (const BenchParagraph& paragraph : paragraphs)
            mParagraphs.emplace_back(
                kTypes[paragraph.kind],
                text.substr(static_cast<std::size_t>(paragraph.start),
                            static_cast<std::size_t>(paragraph.end - paragraph.start - 1)));
        SetHeading("INT. HOUSE - NIGHT (OLD)");
    }

    std::string Scripts() const { return mFolder / "scripts"; }
    OVSPDocument& Document() const { return *Script(mHost).GetQuireDocument(); }

    void SetHeading(const std::string& heading)
    {
        mParagraphs.front() = {OVElement::kSceneHeadingType, heading};
        SetParagraphs(*Document().GetScript(), mParagraphs);
        Document().SetDirty(true);
    }

    // Each paragraph's element and text, one a line.
    static std::string Words(OVSPDocument& document)
    {
        OVSPText& text = *document.GetScript()->GetText();
        std::string words;
        for (const OVGenericRange<int>& range : ParagraphRanges(text)) {
            const OVElement* element = text.GetElementAt(OVTextPosition(range.mStart));
            words += "[" + (element ? element->GetName() : std::string("-")) + "] " +
                     text.GetText(OVRangeSpec(range), false, false) + "\n";
        }
        return words;
    }

    // What a reader finds in the file; "" when it does not read.
    static std::string Reopened(const std::string& path, bool xml)
    {
        OMSPDocument reopened;
        try {
            if (xml) {
                if (!Parsed(ReadWholeFile(path)) ||
                    !reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path))))
                    return std::string();
            } else {
                reopened.GetQuireDocument()->ReadFromFile(OVFile(OVFileSpec(path)));
            }
        } catch (const std::exception&) {
            return std::string();
        }
        return Words(*reopened.GetQuireDocument());
    }

    // File > Save of the native form (Save As first, to name the file);
    // the binary form is saved through its Save As format, as the document
    // saves a script kept in it.
    bool Save(const std::string& target, bool xml,
              OMNSDocument::SaveOperation operation = OMNSDocument::SaveOperation::kSave)
    {
        if (xml)
            return mHost.SaveToURL(target, kNativeDocumentType, operation);
        try {
            OVSaveAsFormat(new OVOVRFormat).Save(&Document(), OVFileSpec(target), false);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    static const char* PointName(OVFileCall call, bool inside)
    {
        switch (call) {
        case OVFileCall::kOpen:
            return "before an open";
        case OVFileCall::kRead:
            return "before a read";
        case OVFileCall::kWrite:
            return inside ? "mid-write" : "before a write";
        case OVFileCall::kSync:
            return "before the file's fsync";
        case OVFileCall::kRename:
            return "before the rename";
        case OVFileCall::kClose:
            return "before a close";
        case OVFileCall::kSyncFolder:
            return "before the folder's fsync";
        }
        return "?";
    }

    struct Road
    {
        const char* mName;
        std::string mTarget;
        bool mXML;
    };

    void KillInsideEachFileCall(const Road& road)
    {
        SCOPED_TRACE(road.mName);
        SetHeading("INT. HOUSE - NIGHT (OLD)");
        ASSERT_TRUE(Save(road.mTarget, road.mXML, OMNSDocument::SaveOperation::kSaveAs));
        const std::string oldBytes = ReadWholeFile(road.mTarget);
        const std::string oldWords = Words(Document());
        ASSERT_EQ(Reopened(road.mTarget, road.mXML), oldWords);
        SetHeading("INT. HOUSE - NIGHT (NEW)");
        const std::string newWords = Words(Document());
        const std::set<std::string> names = FolderNames(Scripts());

        // The file calls of one whole save.
        std::vector<OVFileCall> calls;
        {
            StFileCallFaults faults;
            faults.FailCall(0, 0);
            ASSERT_TRUE(Save(road.mTarget, road.mXML));
            calls = faults.GetCalls();
        }
        ASSERT_EQ(Reopened(road.mTarget, road.mXML), newWords);
        // Files already read back as the whole new script: the same bytes
        // again read back the same, and the long script's read is the cost.
        std::set<std::string> wholeNew = {ReadWholeFile(road.mTarget)};
        std::map<std::string, int> expected;
        for (const OVFileCall call : calls) {
            ++expected[PointName(call, false)];
            if (call == OVFileCall::kWrite)
                ++expected[PointName(call, true)];
        }

        std::map<std::string, int> kills;
        int oldKept = 0;
        int newWhole = 0;
        for (std::size_t call = 1; call <= calls.size(); ++call) {
            for (const bool inside : {false, true}) {
                if (inside && calls[call - 1] != OVFileCall::kWrite)
                    continue;
                const std::string point = PointName(calls[call - 1], inside);
                SCOPED_TRACE("killed at call " + std::to_string(call) + ", " + point);
                WriteWholeFile(road.mTarget, oldBytes);
                Document().SetDirty(true);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    StFileCallFaults faults;
                    if (inside)
                        faults.KillInsideWriteAtCall(call);
                    else
                        faults.KillAtCall(call);
                    ::_exit(Save(road.mTarget, road.mXML) ? 0 : 1);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                EXPECT_TRUE(WIFSIGNALED(status)) << "the save ran past the call: " << status;
                if (!WIFSIGNALED(status))
                    continue;
                ++kills[point];
                const std::string bytes = ReadWholeFile(road.mTarget);
                if (bytes == oldBytes) {
                    ++oldKept;
                } else {
                    if (wholeNew.count(bytes) == 0) {
                        const bool whole = Reopened(road.mTarget, road.mXML) == newWords;
                        EXPECT_TRUE(whole)
                            << "the file is neither the old script nor the whole new one";
                        if (whole)
                            wholeNew.insert(bytes);
                    }
                    ++newWhole;
                }
                if (HasFailure())
                    return;
            }
        }
        std::cout << "[ no lost word ] " << road.mName << ": " << calls.size() << " file calls ("
                  << CallLetters(calls) << "), " << oldKept << " kills kept the old file, "
                  << newWhole << " left the new one whole;";
        for (const auto& [point, count] : kills)
            std::cout << " " << point << " " << count << ";";
        std::cout << "\n";
        // Every call of the save was killed at, and each write half-way too.
        EXPECT_EQ(kills, expected);
        for (const char* point :
             {"before a write", "mid-write", "before the rename", "before the folder's fsync"}) {
            EXPECT_GT(kills[point], 0) << point;
        }
        EXPECT_GT(oldKept, 0);
        EXPECT_GT(newWhole, 0);

        // The next save clears what the killed ones left, and only that.
        WriteWholeFile(road.mTarget, oldBytes);
        Document().SetDirty(true);
        ASSERT_TRUE(Save(road.mTarget, road.mXML));
        EXPECT_EQ(Reopened(road.mTarget, road.mXML), newWords);
        EXPECT_EQ(FolderNames(Scripts()), names);
    }

    OMNSDocument& mHost;
    std::vector<std::pair<int, std::string>> mParagraphs;
};

// Each road is its own test, so two processors share the long saves.
TEST_F(EveryRoadProvenKillTest, NativeFormSavedKilledInsideEachFileCallKeepsTheOldOrTheWholeNew)
{
    KillInsideEachFileCall({"File > Save (.ovx)", Scripts() + "/Long Script.ovx", true});
}

TEST_F(EveryRoadProvenKillTest, BinaryFormSavedKilledInsideEachFileCallKeepsTheOldOrTheWholeNew)
{
    KillInsideEachFileCall({"File > Save (.ovr)", Scripts() + "/Long Script.ovr", false});
}
