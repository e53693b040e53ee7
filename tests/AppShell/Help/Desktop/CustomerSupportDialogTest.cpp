/*
 * Tests the customer support dialog, the linking of its paragraph and the system report behind its
 * information button. The fixture swaps in a launcher that appends what it is asked to open to
 * mOpened, so an activated link shows up as a string in that vector. The dialog tests drive the
 * real controller by emitting label signals and clicking buttons, while the report test feeds
 * GatherSystemInformation small files written to the fixture's folder. The launcher is installed
 * in the constructor and deleted in the destructor, so one launcher serves one test.
 */
#include "HelpLinks.h"
#include "OMCustomerSupportDlgController.h"
#include "OMSystemInformationWindow.h"
#include "OVApplicationLauncher.h"
#include "ProgramDocumentTestSupport.h"
#include "SupportLinks.h"
#include "SystemInformation.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Keeps a reference to the caller's vector, not a copy, so the vector must outlive the launcher.
class SupportRecordingLauncher : public OVApplicationLauncher
{
public:
    explicit SupportRecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    void OpenFile(const std::string& path) override { mOpened.push_back(path); }

private:
    std::vector<std::string>& mOpened;
};

class CustomerSupportDialogTest : public ProgramDocumentTest
{
protected:
    CustomerSupportDialogTest()
    {
        OVApplicationLauncher::SetInstance(new SupportRecordingLauncher(mOpened));
    }
    // The destructor body runs before the members are destroyed, so the launcher is gone before
    // the mOpened it refers to.
    ~CustomerSupportDialogTest() override { OVApplicationLauncher::DeleteInstance(); }

    // Opening the stream truncates an existing file, which lets a test rewrite os-release halfway
    // through. The stream is flushed and closed on return, before the caller reads the file.
    static void WriteSupportFile(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream out(path);
        out << text;
    }

    std::vector<std::string> mOpened;
};

namespace {

TEST_F(CustomerSupportDialogTest, LinkTextsBecomeAnchorsInTheFieldsFontOnce)
{
    // The text holds "chat" twice: the first becomes an anchor and the second stays plain. The &
    // and <us> around the links must come out escaped.
    const std::string html = LinkSupportParagraph(
        "See the knowledge base, our chat & chat again, or email <us>.", "Sans", 13);
    const std::string span = "<span style=\"font-family:'Sans'; font-size:13px\">";
    EXPECT_EQ(html, "See the " + span +
                        "<a href=\"https://orvane.org/support/knowledge-base/\">knowledge "
                        "base</a></span>, our " +
                        span +
                        "<a href=\"https://orvane.org/support/chat/\">chat</a></span> "
                        "&amp; chat again, or " +
                        span +
                        "<a href=\"https://orvane.org/support/email/\">email</a></span> "
                        "&lt;us&gt;.");
    // No link text: the paragraph as it is, escaped.
    EXPECT_EQ(LinkSupportParagraph("Nothing to link here.", "Sans", 13), "Nothing to link here.");
    EXPECT_EQ(LinkSupportParagraph("", "Sans", 13), "");
}

TEST_F(CustomerSupportDialogTest, TheDialogShowsVersionLinksAndClosesWithZero)
{
    OMCustomerSupportDlgController dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CustomerSupport"));
    EXPECT_EQ(dialog.GetVersionField()->text(), QStringLiteral("9.0.9"));
    // The shipped paragraph links each of the five words, in the field's font.
    const QString paragraph = dialog.GetParagraphField()->text();
    // QFontInfo reports the font really in use, so its pixel size is valid even for a font set in
    // points, where QFont::pixelSize() gives -1.
    const QFontInfo font(dialog.GetParagraphField()->font());
    for (const SupportLink& link : GetSupportLinks()) {
        const QString anchor =
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(QString::fromStdString(link.mAddress), QString::fromStdString(link.mText));
        // A count of 0 would mean that the shipped wording lost the link's text, 2 that a repeat
        // was linked as well.
        EXPECT_EQ(paragraph.count(anchor), 1) << link.mText;
    }
    EXPECT_TRUE(paragraph.contains(QStringLiteral("font-size:%1px").arg(font.pixelSize())));
    EXPECT_TRUE(
        dialog.GetSupportHomeField()->text().contains(QStringLiteral(">https://orvane.org/</a>")));

    // Links open through the launcher, not the label.
    emit dialog.GetParagraphField()->linkActivated(
        QStringLiteral("https://orvane.org/support/chat/"));
    // Emitting the signal runs the slots that a click on the anchor would, without having to find
    // the anchor's position in the label.
    emit dialog.GetSupportHomeField()->linkActivated(QStringLiteral("https://orvane.org/"));
    EXPECT_EQ(mOpened, (std::vector<std::string>{"https://orvane.org/support/chat/",
                                                 "https://orvane.org/"}));

    // exec() blocks in its own event loop, so the click has to be queued beforehand; the zero
    // timer fires once that loop runs.
    QTimer::singleShot(0, &dialog,
                       [&dialog] { QTest::mouseClick(dialog.GetCloseButton(), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), 0);
}

TEST_F(CustomerSupportDialogTest, SystemInformationOpensAWindowOrSaysItCouldNot)
{
    OMCustomerSupportDlgController dialog;
    dialog.SetReportSource([] { return std::string(); });
    QTest::mouseClick(dialog.GetSystemInfoButton(), Qt::LeftButton);
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.front().mMessage,
              "The information about this computer could not be read.");
    EXPECT_TRUE(dialog.findChildren<OMSystemInformationWindow*>().isEmpty());

    dialog.SetReportSource([] { return std::string("Orvane version: 9.0.9\nMemory: 1 kB\n"); });
    QTest::mouseClick(dialog.GetSystemInfoButton(), Qt::LeftButton);
    // The window is looked up as a child of the dialog, so it is destroyed together with it.
    const auto windows = dialog.findChildren<OMSystemInformationWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    EXPECT_TRUE(windows.front()->GetReportField()->isReadOnly());
    EXPECT_EQ(windows.front()->GetReportField()->toPlainText(),
              QStringLiteral("Orvane version: 9.0.9\nMemory: 1 kB\n"));
    // Still the one box from the failed attempt above: the successful click added none.
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    // The real report of this machine has the program's and Qt's versions.
    const std::string real = OMSystemInformationWindow::Report();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(real.rfind("Orvane version: 9.0.9\n", 0), 0u);
    EXPECT_NE(real.find("\nQt: "), std::string::npos);
}

TEST_F(CustomerSupportDialogTest, TheSystemReportReadsWhatIsThereAndLeavesOutTheRest)
{
    WriteSupportFile(mFolder / "os-release", "NAME=\"Testix\"\nVERSION=\"7 (Gull)\"\nID=testix\n");
    // Two processors with the same model name become one line with their count, "Fake CPU @ 2GHz
    // (2)".
    WriteSupportFile(mFolder / "cpuinfo", "processor\t: 0\nmodel name\t: Fake CPU @ 2GHz\n\n"
                                          "processor\t: 1\nmodel name\t: Fake CPU @ 2GHz\n");
    WriteSupportFile(mFolder / "meminfo", "MemTotal:       16318412 kB\nMemFree: 1 kB\n");
    SystemInformationSources sources;
    sources.mOsReleaseFile = (mFolder / "os-release");
    sources.mCpuInfoFile = (mFolder / "cpuinfo");
    sources.mMemInfoFile = (mFolder / "meminfo");
    // Without the kernel's answers the system lines depend on the three files alone, so the
    // expected text does not vary with the machine.
    sources.mAskKernel = false;
    EXPECT_EQ(GatherSystemInformation(sources, "Qt: 6\n"),
              "Orvane version: 9.0.9\nSystem: Testix 7 (Gull)\n"
              "Processor: Fake CPU @ 2GHz (2)\nMemory: 16318412 kB\nQt: 6\n");

    // PRETTY_NAME wins over NAME and loses its single quotes. The missing cpuinfo file drops the
    // Processor line instead of leaving it blank.
    WriteSupportFile(mFolder / "os-release", "PRETTY_NAME='Testix Seven'\nNAME=Testix\n");
    sources.mCpuInfoFile = (mFolder / "missing");
    EXPECT_EQ(GatherSystemInformation(sources),
              "Orvane version: 9.0.9\nSystem: Testix Seven\nMemory: 16318412 kB\n");

    // Nothing readable: nothing to show.
    sources.mOsReleaseFile = sources.mMemInfoFile = (mFolder / "missing");
    // The version and the Qt line do not make a report by themselves. An empty result is also what
    // makes the dialog show its message instead of a window.
    EXPECT_EQ(GatherSystemInformation(sources, "Qt: 6\n"), "");
}

} // namespace
