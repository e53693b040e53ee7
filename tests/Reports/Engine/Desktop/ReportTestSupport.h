#pragma once

// Shared by the report tests: script documents of the document controller
// with their windows on the real engine and font, the report factory
// installed as the program installs it, preferences in a temporary home,
// reports read back as a dump of their paragraphs and compared with golden
// files.

#include "FileTestSupport.h"
#include "OMCBundle.h"
#include "OMPrefsDataStore.h"
#include "OMReportDialogController.h"
#include "OMReportFactory.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVHeaderMgr.h"
#include "OVIncrementProgressMessage.h"
#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrefsDataStore.h"
#include "OVProgressNotificationNames.h"
#include "OVQuireDocument.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVTabstop.h"
#include "OVTextPosition.h"
#include "PlatformDocumentTestSupport.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Records the names of the posts it hears and the progress increments.
class ReportPostRecorder : public OVObserver
{
public:
    explicit ReportPostRecorder(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~ReportPostRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mNames.push_back(notification.GetName());
        if (const auto* increment =
                dynamic_cast<const OVProgressMessages::OVIncrementProgressMessage*>(
                    notification.mMessage))
            mIncrements.push_back(increment->GetAmount());
    }

    std::vector<std::string> mNames;
    std::vector<int> mIncrements;
};

class ReportTest : public DocumentWindowTest
{
protected:
    using Paragraphs = std::vector<std::pair<int, std::string>>;

    ReportTest()
    {
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
        OMReportFactory::Install();
    }
    ~ReportTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* sheet = dynamic_cast<OMReportDialogController*>(window))
                delete sheet;
        OMReportFactory::Remove();
        OVPrefsDataStore::DeleteInstance();
    }

    // A new script document titled as a file of that name would be, its
    // text the paragraphs; the standard elements of the test scripts.
    OMNSDocument& OpenScript(const std::string& title, const Paragraphs& paragraphs)
    {
        OMNSDocument& host = NewScript(true);
        host.SetDocumentTitle(title);
        OVScript& script = *SourceOf(host).GetScript();
        script.GetElementList().GetElements().clear();
        AddStandardElements(script);
        SetParagraphs(script, paragraphs);
        script.RebuildScenes();
        return host;
    }

    // The fixture script: a prologue, a scene with the three JOHN cues and
    // a member who does not speak, a dual-dialogue block, a short last
    // scene; numbered 1 to 3 when asked.
    OMNSDocument& OpenFixture(bool numbered, const std::string& title = "Pilot.draft.ovx")
    {
        OMNSDocument& host =
            OpenScript(title, {
                                  {OVElement::kActionType, "FADE IN on a quiet town."},
                                  {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                  {OVElement::kActionType, "John makes coffee. Ann reads."},
                                  {OVElement::kCharacterType, "JOHN"},
                                  {OVElement::kDialogueType, "Morning."},
                                  {OVElement::kCharacterType, "John (V.O.)"},
                                  {OVElement::kDialogueType, "I said morning."},
                                  {OVElement::kCharacterType, " JOHN (CONT'D)"},
                                  {OVElement::kDialogueType, "Anyone?"},
                                  {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                                  {OVElement::kActionType, "Rain on the leaves."},
                                  {OVElement::kActionType, "More rain."},
                                  {OVElement::kCharacterType, "MARY"},
                                  {OVElement::kDialogueType, "Who's there?"},
                                  {OVElement::kCharacterType, "JOHN"},
                                  {OVElement::kDialogueType, "Me."},
                                  {OVElement::kSceneHeadingType, "INT. ATTIC - DAY"},
                                  {OVElement::kActionType, "Dust."},
                              });
        OVSPDocument& source = SourceOf(host);
        OVScript& script = *source.GetScript();
        OVSPText& text = *source.GetSPText();
        const std::string all = AllText(text);
        script.GetScene(0).AddCharacter("ANN", "", false);
        EXPECT_GE(text.InsertDualDialogue(OVTextPosition(Offset(all, "MARY"))), 0);
        if (numbered) {
            const std::string now = AllText(text);
            const char* headings[] = {"INT. KITCHEN", "EXT. GARDEN", "INT. ATTIC"};
            for (int i = 0; i < 3; ++i)
                text.GetTextData().mSceneNumberMgr.SetNumberString(
                    0, std::to_string(i + 1), OVTextPosition(Offset(now, headings[i])));
        }
        script.RebuildScenes();
        text.GetPageCount(true);
        return host;
    }

    static int Offset(const std::string& all, const std::string& part)
    {
        const std::string::size_type at = all.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        return at == std::string::npos ? 0 : static_cast<int>(at);
    }
    static std::string AllText(OVQuireText& text)
    {
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }

    static OVSPDocument& SourceOf(OMNSDocument& host)
    {
        return dynamic_cast<OVSPDocument&>(*host.GetOMDocument()->GetDocument());
    }

    // The sheet the report command showed on the window, or null.
    template <class Sheet> static Sheet* SheetOn(OMNSDocument& host)
    {
        QApplication::processEvents();
        for (QWidget* child : host.GetWindowWidget()->findChildren<QWidget*>())
            if (auto* sheet = dynamic_cast<Sheet*>(child); sheet && sheet->isVisible())
                return sheet;
        return nullptr;
    }

    // The documents of the controller that are not among those given.
    static std::vector<OMNSDocument*> NewDocuments(const std::vector<OMNSDocument*>& before)
    {
        std::vector<OMNSDocument*> made;
        for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
            if (std::find(before.begin(), before.end(), document) == before.end())
                made.push_back(document);
        return made;
    }

    // One line per paragraph: indents, tab stops, then the text in runs of
    // one font each ("{font size style}text"), bytes outside printable
    // ASCII as \xNN.
    static std::string Dump(OVQuireText& text)
    {
        std::ostringstream out;
        const int length = text.GetTextLength();
        for (int start = 0; start < length;) {
            const OVGenericRange<int> paragraph = text.GetParagraphRange(start);
            const int end = std::max(paragraph.mEnd, start + 1);
            const OVParagraphDesc desc = text.GetParagraphSpec(OVRangeSpec(start, start));
            out << "[" << desc.GetFirstIndent() << " " << desc.GetLeftIndent() << " "
                << desc.GetRightIndent() << " a" << desc.GetAlignment() << "]";
            for (const OVTabstop& tab : text.GetTabstops(OVRangeSpec(start, start)))
                out << " tab" << tab.GetType() << "@" << tab.GetPosition();
            out << " |";
            std::string lastFont;
            for (int i = start; i < end; ++i) {
                const OVFontDesc font = text.GetFontDesc(OVRangeSpec(i, i + 1));
                char style[16];
                std::snprintf(style, sizeof style, "0x%X", static_cast<unsigned>(font.GetStyle()));
                const std::string name =
                    "{" + font.GetFont() + " " + std::to_string(font.GetSize()) + " " + style + "}";
                if (name != lastFont)
                    out << name;
                lastFont = name;
                const auto c = static_cast<unsigned char>(
                    text.GetText(OVRangeSpec(i, i + 1), false, false)[0]);
                if (c == '\r')
                    out << "\\r";
                else if (c == '\t')
                    out << "\\t";
                else if (c < 0x20 || c >= 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    out << hex;
                } else
                    out << static_cast<char>(c);
            }
            out << "\n";
            start = end;
        }
        return out.str();
    }

    // The report text, then its header and footer with the manager's flags.
    static std::string DumpDocument(OVMultiPageText& text)
    {
        OVHeaderMgr& headers = text.GetHeaderMgr();
        return Dump(text) + "--- header" + (headers.DrawsHeader() ? " on" : " off") +
               (headers.DrawsHeaderOnFirstPage() ? ", on page 1" : ", not on page 1") + "\n" +
               Dump(headers.GetHeader()) + "--- footer" + (headers.DrawsFooter() ? " on" : " off") +
               (headers.DrawsFooterOnFirstPage() ? ", on page 1" : ", not on page 1") + "\n" +
               Dump(headers.GetFooter());
    }

    // The golden file of the name in the folder "golden" beside the file.
    static std::string GoldenBeside(const char* file, const std::string& name)
    {
        return (std::filesystem::path(file).parent_path() / "golden" / name).string();
    }

    // The golden file beside the test; ORVANE_UPDATE_GOLDEN=1 writes it.
    static void ExpectGolden(const std::string& dump, const std::string& goldenPath)
    {
        if (qEnvironmentVariableIsSet("ORVANE_UPDATE_GOLDEN")) {
            WriteWholeFile(goldenPath, dump);
            return;
        }
        EXPECT_EQ(dump, ReadWholeFile(goldenPath)) << goldenPath;
    }

    // What a separate reader of the settings file finds under the key.
    std::string StoredPreference(const std::string& key) const
    {
        const QSettings settings(
            QString::fromStdString(mFolder /
                                   ("config/" + OMCBundle().GetIdentifierString() + ".conf")),
            QSettings::IniFormat);
        return settings.value(QString::fromStdString(key)).toByteArray().toStdString();
    }
};
