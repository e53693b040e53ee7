#pragma once

// Shared by the upkeep processors' tests: scripts with the standard elements
// on the real engine with the shipped font, made after the processors'
// makers were installed as the program installs them, with a real undo
// manager and the dialogue-top text of a new script.

#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMoreContinued.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using UpkeepParagraphs = std::vector<std::pair<int, std::string>>;

class ScriptUpkeepTest : public ScriptTest
{
protected:
    ScriptUpkeepTest()
    {
        OVAutoContinuedsProcessor::Install();
        OVAutoCastListProcessor::Install();
        mScript = std::make_unique<OVScript>(&mUndo);
        AddStandardElements(*mScript);
        mScript->GetMoreContinued().SetDialogueTop("(CONT'D)");
        mScript->GetMoreContinued().mAutoCharacterContinued = true;
    }
    ~ScriptUpkeepTest() override
    {
        mScript.reset();
        OVAutoCastListProcessor::Remove();
        OVAutoContinuedsProcessor::Remove();
    }

    OVSPText& Text() const { return *mScript->GetText(); }
    OVAutoContinuedsProcessor& Continueds() const
    {
        return dynamic_cast<OVAutoContinuedsProcessor&>(*mScript->GetAutoContinuedsProcessor());
    }
    OVAutoCastListProcessor& CastLists() const
    {
        return dynamic_cast<OVAutoCastListProcessor&>(*Text().GetAutoCastListProcessor());
    }

    // The paragraphs, the caret put at the start of the first one.
    void Set(const UpkeepParagraphs& paragraphs)
    {
        SetParagraphs(*mScript, paragraphs);
        mScript->RebuildScenes();
        Text().SetSelection(OVRangeSpec(0, 0), false);
    }

    // Each paragraph's element and stored text, the empty one after the
    // final return left out.
    UpkeepParagraphs Paragraphs() const
    {
        UpkeepParagraphs paragraphs;
        const std::string all = Text().GetText(OVDocumentRangeSpec(), false, false);
        for (std::size_t start = 0; start < all.size();) {
            std::size_t end = all.find('\r', start);
            if (end == std::string::npos)
                end = all.size();
            paragraphs.emplace_back(Text().GetElementTypeAt(static_cast<std::int32_t>(start)),
                                    all.substr(start, end - start));
            start = end + 1;
        }
        return paragraphs;
    }

    // The stored texts of the Character paragraphs, in order.
    std::vector<std::string> Cues() const
    {
        std::vector<std::string> cues;
        for (const auto& [type, text] : Paragraphs())
            if (type == OVElement::kCharacterType)
                cues.push_back(text);
        return cues;
    }

    // The start of the paragraph with that index.
    std::int32_t StartOf(std::size_t index) const
    {
        std::int32_t start = 0;
        const UpkeepParagraphs paragraphs = Paragraphs();
        for (std::size_t i = 0; i < index && i < paragraphs.size(); ++i)
            start += static_cast<std::int32_t>(paragraphs[i].second.size()) + 1;
        return start;
    }

    // One pass of the automatic CONT'D over the whole text.
    void PassContinueds()
    {
        std::vector<OVGenericRange<int>> unused;
        Continueds().ProcessRange(Continueds().GetDocumentRange(), unused);
    }

    // An undo step to build on: the heading's text retyped in a group of its
    // own.
    void RetypeHeading(std::int32_t heading, const std::string& text)
    {
        StUndoGroup group(&Text(), OVQuireText::kUndoReplace);
        Text().ReplaceText(text, OVRangeSpec(Text().GetParagraphTextRange(heading)), true, false);
    }

    OVUndoMgr mUndo;
    std::unique_ptr<OVScript> mScript;
};
