#pragma once

// Shared by the page set-up tests: script and text documents with their
// windows, printing and the page set-up sheets installed as the program
// installs them.

#include "HeaderFields.h"
#include "OMPageSetup.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVEmbeddedRef.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVQuireDocument.h"
#include "OVQuireText.h"
#include "OVTextPosition.h"
#include "OVWatermarkChangedMessage.h"
#include "PrintDocumentTestSupport.h"

#include <QApplication>

#include <string>
#include <vector>

// A menu item's state as a command sets it.
class PageSetupItem : public OVCommandUIObjectImp
{
public:
    explicit PageSetupItem(int tag) : mTag(tag) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mTag; }

    int mTag;
    bool mEnabled = false;
};

// Every post of one notification name: its sender and argument.
class PostRecorder : public OVObserver
{
public:
    explicit PostRecorder(const std::string& name)
    {
        OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~PostRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mSenders.push_back(notification.mSender);
        const auto* watermark =
            dynamic_cast<const OVWatermarkChangedMessage*>(notification.mMessage);
        mWatermarks.push_back(watermark ? watermark->GetWatermarkText() : std::string());
    }

    std::vector<const void*> mSenders;
    // The watermark a "Watermark Changed" carried.
    std::vector<std::string> mWatermarks;
};

class PageSetupTest : public PrintDocumentTest
{
protected:
    PageSetupTest() { OMPageSetup::Install(); }
    ~PageSetupTest() override { OMPageSetup::Remove(); }

    // Whether the document's command of the id is enabled.
    static bool IsEnabled(OVQuireDocument& document, int id)
    {
        auto* item = new PageSetupItem(id);
        OVCommandUIObject object(item);
        const bool handled = document.GetCommand(id).UpdateUI(object);
        return handled && item->mEnabled;
    }

    template <class Sheet> static Sheet* FindSheet(OMNSDocument& host)
    {
        return host.GetWindowWidget()->findChild<Sheet*>();
    }

    // Lets closed sheets go.
    static void Settle()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // The kinds of the header fields in the text, in order.
    static std::vector<int> FieldKinds(const OVQuireText& text)
    {
        std::vector<int> kinds;
        const void* previous = nullptr;
        for (std::int32_t offset = 0; offset < text.GetTextLength(); ++offset) {
            const OVEmbeddedRef ref = text.GetEmbeddedRefAt(OVTextPosition(offset));
            if (ref.GetType() != OVEmbeddedRef::kHeaderField || !ref.GetHandle()) {
                previous = nullptr;
                continue;
            }
            if (static_cast<const void*>(ref.GetHandle()) == previous)
                continue;
            previous = ref.GetHandle();
            kinds.push_back(OVEmbeddedHeaderObject(ref.GetHandle()).GetKind());
        }
        return kinds;
    }
};
