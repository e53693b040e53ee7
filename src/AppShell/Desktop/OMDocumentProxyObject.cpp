/*
 * Copies a document's title, element list and text-view state into bindable properties, so that
 * readers get stored values and not a live look at the document. The constructor fills them; after
 * that they change only when an update method or ClearDocument runs. The maker creates each proxy
 * with new, and Closed ends its life with delete. The application delegate may hold one proxy as
 * the active one, so both ways out make it let go first.
 */
#include "OMDocumentProxyObject.h"

#include "OMAppDelegate.h"
#include "OMDocument.h"
#include "OMDocumentWindow.h"
#include "OMRTDocument.h"
#include "OMSPDocument.h"
#include "OMStringConversion.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVParDataFinder.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVSet.h"

#include <QVariantMap>

#include <string>

namespace {

OMDocumentWindow* DocumentWindowOfProxy(const OMDocument* document)
{
    return document ? dynamic_cast<OMDocumentWindow*>(document->GetMacWindow()) : nullptr;
}

bool WindowShowsTextView(const OMDocument* document)
{
    OMDocumentWindow* window = DocumentWindowOfProxy(document);
    return window && window->GetTextView() != nullptr;
}

// The find set's flag for the name, as the set answers it (a name it does
// not hold counts as on), without adding the name: listing the elements must
// not change the script.
bool ElementFindFlag(const OVSet& findSet, const std::string& name)
{
    return !findSet.Contains(name) || findSet.IsOn(name);
}

} // namespace

OMDocumentProxyObject::OMDocumentProxyObject(OMDocument* document)
    : mDocument(document), mAvailable(document != nullptr)
{
    UpdateTitle();
    UpdateElements();
    UpdateTextPanelActive();
}

OMDocumentProxyObject::~OMDocumentProxyObject()
{
    // The delegate must not keep a pointer to a destroyed proxy; when another document's proxy is
    // the active one, it stays so.
    if (OMAppDelegate* delegate = OMAppDelegate::GetCurrent())
        if (delegate->GetActiveDocumentProxy() == this)
            delegate->ClearActiveDocument();
}

void OMDocumentProxyObject::InstallMaker(bool install)
{
    if (!install) {
        OMDocumentProxy::SetMaker({});
        return;
    }
    OMDocumentProxy::SetMaker([](OMDocument& document) -> OMDocumentProxy* {
        return new OMDocumentProxyObject(&document);
    });
}

void OMDocumentProxyObject::ClearDocument()
{
    // The pointer goes first because each assignment below can run notifiers at once: they already
    // find GetDocument null, though the first of them still sees the old title and elements.
    mDocument = nullptr;
    mAvailable = false;
    mTitle = QString();
    mElements = QVariantList();
    mTextPanelActive = false;
}

void OMDocumentProxyObject::Activate() {}

void OMDocumentProxyObject::Deactivate() {}

void OMDocumentProxyObject::UpdateTextPanelActive()
{
    // A cast of a null pointer gives null, so a proxy without a document comes out false here.
    const bool textDocument = dynamic_cast<OMSPDocument*>(mDocument) != nullptr ||
                              dynamic_cast<OMRTDocument*>(mDocument) != nullptr;
    mTextPanelActive = textDocument && WindowShowsTextView(mDocument);
}

QVariantList OMDocumentProxyObject::CopyParDataType(int kind) const
{
    QVariantList items;
    // This also covers a cleared proxy, whose null document fails the cast.
    if (!dynamic_cast<OMSPDocument*>(mDocument))
        return items;
    OMDocumentWindow* window = DocumentWindowOfProxy(mDocument);
    if (!window)
        return items;
    OVParDataFinder finder;
    finder.CollectAll(kind, window->GetTextDisplay());
    for (const OVParDataObject& item : finder.GetItems()) {
        QVariantMap entry;
        entry.insert(QStringLiteral("description"), StdStringToQString(item.GetName()));
        entry.insert(QStringLiteral("offset"), item.mParagraphStart);
        items.append(entry);
    }
    return items;
}

void OMDocumentProxyObject::Activated()
{
    if (OMAppDelegate* delegate = OMAppDelegate::GetCurrent())
        delegate->DocumentActivated(this);
}

void OMDocumentProxyObject::UpdateTitle()
{
    mTitle = mDocument ? StdStringToQString(mDocument->GetDisplayName()) : QString();
}

void OMDocumentProxyObject::UpdateElements()
{
    // Built aside and assigned once at the end, so that notifiers never see a half-filled list. If
    // any link from document to text is missing, the list is assigned empty.
    QVariantList elements;
    auto* script = dynamic_cast<OMSPDocument*>(mDocument);
    OVSPDocument* spDocument = script ? script->GetQuireDocument() : nullptr;
    OVScript* model = spDocument ? spDocument->GetScript() : nullptr;
    OVSPText* text = model ? model->GetText() : nullptr;
    if (text && WindowShowsTextView(mDocument)) {
        const OVSet& findSet = text->GetTextData().mElementsUseList;
        for (const OVElement& element : model->GetElementList().GetElements()) {
            QVariantMap entry;
            entry.insert(QStringLiteral("description"), StdStringToQString(element.GetName()));
            entry.insert(QStringLiteral("find"), ElementFindFlag(findSet, element.GetName()));
            elements.append(entry);
        }
    }
    mElements = elements;
}

void OMDocumentProxyObject::Closed()
{
    // Emptied before the delegate is told, so that whatever reacts to the change finds no document
    // behind this proxy.
    ClearDocument();
    if (OMAppDelegate* delegate = OMAppDelegate::GetCurrent())
        if (delegate->GetActiveDocumentProxy() == this)
            delegate->ClearActiveDocument();
    // Needs a proxy made with new, as the maker does; the caller must not touch it after this
    // returns.
    delete this;
}
