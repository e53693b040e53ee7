#pragma once

#include "OMDocumentProxy.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariant>

class OMDocument;

// What the menus and the toolbar see of one open document: its title,
// whether it still has its document, its script's elements and whether its
// window shows a text view. Each value is a bindable property whose change
// notifiers run when the document layer or the delegate reports a change.
class OMDocumentProxyObject : public QObject, public OMDocumentProxy
{
public:
    explicit OMDocumentProxyObject(OMDocument* document);
    ~OMDocumentProxyObject() override;

    OMDocumentProxyObject(const OMDocumentProxyObject&) = delete;
    OMDocumentProxyObject& operator=(const OMDocumentProxyObject&) = delete;

    // Makes the document layer give every new document its proxy; an
    // install of false takes the maker back.
    static void InstallMaker(bool install);

    OMDocument* GetDocument() const { return mDocument; }
    // Whether the document is still there.
    bool IsAvailable() const { return mAvailable.value(); }
    // The document's display name; "" without a document.
    QString GetTitle() const { return mTitle.value(); }
    // One {"description": name, "find": flag} per element of the script, in
    // list order, while the document is a script whose window shows a text
    // view; empty otherwise.
    QVariantList GetElements() const { return mElements.value(); }
    // A script or text document whose window shows a text view.
    bool IsTextPanelActive() const { return mTextPanelActive.value(); }

    QBindable<bool> BindableAvailable() { return &mAvailable; }
    QBindable<QString> BindableTitle() { return &mTitle; }
    QBindable<QVariantList> BindableElements() { return &mElements; }
    QBindable<bool> BindableTextPanelActive() { return &mTextPanelActive; }

    // The document is gone: every value goes empty.
    void ClearDocument();
    // Called as this proxy becomes and stops being the active document;
    // nothing is kept per activation.
    void Activate();
    void Deactivate();
    // The text panel's state read afresh.
    void UpdateTextPanelActive();

    // For a script document: one {"description": string, "offset": paragraph
    // start} per paragraph of the window's text display that carries the
    // kind of paragraph string, in text order; empty otherwise.
    QVariantList CopyParDataType(int kind) const;

    void Activated() override;
    void UpdateTitle() override;
    void UpdateElements() override;
    void Closed() override;

private:
    OMDocument* mDocument;
    QProperty<bool> mAvailable;
    QProperty<QString> mTitle;
    QProperty<QVariantList> mElements;
    QProperty<bool> mTextPanelActive;
};
