#pragma once

// Scripts and text documents in a temporary home with the real settings file
// and string tables, the export factory and the template and versions 5 to 7
// parts installed as the program installs them, and the prompt windows
// answered through their own widgets.

#include "ExportFormats.h"
#include "LegacyFormatParts.h"
#include "OMFormatPromptDialog.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPreference.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "PlatformDocumentTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LegacyFormatsTest : public PlatformDocumentTest
{
protected:
    // What one prompt window showed.
    struct PromptSeen
    {
        std::string mName;
        QString mTitle;
        QString mText;
        QString mBoxText;
        bool mBoxWasOn = false;
    };

    LegacyFormatsTest()
    {
        InstallExportFormats();
        InstallLegacyFormatParts();
        OMFormatPromptDialog::SetRunnerForTests([this](OMFormatPromptDialog& window) {
            PromptSeen seen;
            seen.mName = window.objectName().toStdString();
            seen.mTitle = window.windowTitle();
            seen.mText = window.GetText();
            auto* box = window.findChild<QCheckBox*>(QStringLiteral("suppressMessageCheck"));
            auto* ok = window.findChild<QPushButton*>(QStringLiteral("ok"));
            EXPECT_TRUE(box && ok && window.isVisible());
            if (!box || !ok)
                return;
            seen.mBoxText = box->text();
            seen.mBoxWasOn = box->isChecked();
            if (mTickBox)
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, box->height() / 2));
            QTest::mouseClick(ok, Qt::LeftButton);
            mPrompts.push_back(seen);
        });
    }
    ~LegacyFormatsTest() override
    {
        OMFormatPromptDialog::SetRunnerForTests({});
        RemoveLegacyFormatParts();
        RemoveExportFormats();
    }

    // A script of a scene, an anchored note, locked pages and, unless left
    // out, its two speeches side by side and the scene's summary.
    static std::unique_ptr<OVSPDocument> RichScript(bool block = true)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        SetParagraphs(*document->GetScript(), {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                               {OVElement::kActionType, "Mary stirs the soup."},
                                               {OVElement::kCharacterType, "MARY"},
                                               {OVElement::kDialogueType, "More salt?"},
                                               {OVElement::kCharacterType, "BOB"},
                                               {OVElement::kDialogueType, "Never."},
                                               {OVElement::kActionType, "They laugh."}});
        OVSPText& text = *document->GetSPText();
        OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        OVScriptNote note;
        note.GetText()->InsertTextAt("Too much salt.", OVTextPosition(0));
        text.SetSelectionRange(OVRangeSpec(25, 25), false);
        notes.InsertScriptNote(note, OVColor(65535, 0, 0), "Salt", "Idea", 0, 0, true);
        const std::int32_t speeches = static_cast<std::int32_t>(
            std::string("INT. KITCHEN - DAY\rMary stirs the soup.\r").size());
        if (block) {
            EXPECT_GE(text.InsertDualDialogue(OVTextPosition(speeches)), 0);
            // A summary goes into the text before the block at each write.
            document->GetScript()->RebuildScenes();
            OVScene scene = document->GetScript()->GetScene(0);
            scene.SetSummary("Mary cooks.");
        }
        text.GetTextData().mLockedPageMgr.LockPages();
        return document;
    }

    // Each paragraph's element and text, a dual-dialogue block as its item.
    static std::vector<std::pair<int, std::string>> Listing(OVSPText& text)
    {
        std::vector<std::pair<int, std::string>> listing;
        const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
        for (std::size_t start = 0; start <= all.size();) {
            std::size_t end = all.find('\r', start);
            if (end == std::string::npos)
                end = all.size();
            listing.emplace_back(
                text.GetElementTypeAt(OVTextPosition(static_cast<std::int32_t>(start))),
                all.substr(start, end - start));
            start = end + 1;
        }
        return listing;
    }

    // Each note's body and type, with the start of the paragraph it is
    // anchored in.
    static std::vector<std::string> NotesOf(OVSPText& text)
    {
        std::vector<std::string> notes;
        const OVScriptNoteMgr& manager = *text.GetScriptNoteMgr();
        for (const auto& [id, note] : manager.GetNoteMap())
            notes.push_back(std::to_string(manager.FindAnchorParagraph(id)) + " " +
                            note->GetText()->GetText(OVDocumentRangeSpec(), false, false) + "|" +
                            note->GetType());
        return notes;
    }

    static int DualDialogueBlocks(OVSPText& text)
    {
        int blocks = 0;
        for (std::int32_t offset = 0; offset < text.GetTextLength(); offset += 2) {
            if (text.FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kDualDialogue).GetType() !=
                OVEmbeddedRef::kDualDialogue)
                break;
            ++blocks;
        }
        return blocks;
    }

    // A new script with the binary file read into it.
    static std::unique_ptr<OVSPDocument> ReadBinaryScript(const std::string& path)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        document->ReadFromFile(OVFile(OVFileSpec(path)));
        return document;
    }

    static std::optional<bool> StoredBool(const std::string& key)
    {
        bool value = true;
        OVPreference().GetBool(key, value);
        bool other = false;
        OVPreference().GetBool(key, other);
        // Absent answers each default back.
        if (value != other)
            return std::nullopt;
        return value;
    }

    std::string PathOf(const std::string& name) const { return mFolder / name; }

    bool mTickBox = false;
    std::vector<PromptSeen> mPrompts;
};
