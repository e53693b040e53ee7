#include "OMCorePlatform.h"

#include "OMApplicationLauncher.h"
#include "OMClipboard.h"
#include "OMColorConversion.h"
#include "OMContextMenuFactory.h"
#include "OMDialogFactory.h"
#include "OMDocumentController.h"
#include "OMDragAndDropSingleton.h"
#include "OMFileSystemFactory.h"
#include "OMFontFamilySource.h"
#include "OMGlossaAPIFactory.h"
#include "OMGraphicsFactory.h"
#include "OMHttpRequestFactory.h"
#include "OMMouseTranslator.h"
#include "OMNSAutoreleasePoolFactory.h"
#include "OMNotificationBridge.h"
#include "OMOffscreenGraphicsFactory.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPDFFactory.h"
#include "OMPaintSurface.h"
#include "OMPeriodicActionFactory.h"
#include "OMPictureFactory.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OMPrintFactory.h"
#include "OMScreenplayFont.h"
#include "OMStreamFactory.h"
#include "OMStringResourceFactory.h"
#include "OMTextToSpeechEngineImp.h"
#include "OMThreadSyncFactory.h"
#include "OMUserInterfaceState.h"
#include "OMUserLiason.h"
#include "OMWaitCursor.h"
#include "OMXMLStringMgr.h"
#include "OVAutoSaveMgr.h"
#include "OVClickCounter.h"
#include "OVColor.h"
#include "OVFontTable.h"
#include "OVGlossaSpellCheckEngine.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPaintSurface.h"
#include "OVSaveAsFormatPromptFactory.h"
#include "OVTextToSpeechEngine.h"

void OMCorePlatform::Install()
{
    // Pools first: any service may open one while it starts.
    OVAutoreleasePoolFactory::SetInstance(new OMNSAutoreleasePoolFactory);
    // Selected text takes the colour of the Qt palette's highlight.
    OVColor::SetSelectionColorSource(&GetPlatformSelectionColor);
    // The string tables load here, once the bundle's place is known.
    OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
    OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    OVStreamFactory::SetInstance(new OMStreamFactory);
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    // The centre asks the factory for its tick as it is built.
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    OMNotificationBridge::SetInstance(new OMNotificationBridge);
    center->SetMirror([](const OVNotification& notification) {
        if (OMNotificationBridge* bridge = OMNotificationBridge::Instance())
            bridge->Post(notification);
    });
    OVDialogFactory::SetInstance(new OMDialogFactory);
    OVCommonDialogFactory::SetInstance(new OMOrvaneCommonDialogFactory);
    OVClickCounter::SetDoubleClickTimeSource(&OMMouseTranslator::GetPlatformDoubleClickTime);
    OVContextMenuFactory::SetInstance(new OMContextMenuFactory);
    OVUserLiason::SetInstance(new OMUserLiason);
    OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    // Addresses and files open in the desktop's handlers; long work shows the
    // wait cursor.
    OVApplicationLauncher::SetInstance(new OMApplicationLauncher);
    OMWaitCursor::Install();
    // Settings live in the user's configuration folder, under the bundle's
    // identifier.
    OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
    OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
    // The shipped screenplay font counts as installed once registered, so
    // register it before anything reads the installed families.
    OMScreenplayFont::Register();
    OVFontFamilySource::SetInstance(new OMFontFamilySource);
    // Drawing, text measuring and the screens.
    OVGraphicsFactory::SetInstance(new OMGraphicsFactory);
    // Paint surfaces redraw through their views; offscreen drawing hands its
    // painter over; pictures are cached by id.
    OVPaintSurface::SetViewInvalidator(&OMPaintSurface::InvalidateView);
    OVOffscreenGraphicsFactory::SetInstance(new OMOffscreenGraphicsFactory);
    OVPictureFactory::SetInstance(new OMPictureFactory);
    // HTTP requests; the speech engine, made by the application, takes its
    // synthesizer from here.
    OVHttpRequestFactory::SetInstance(new OMHttpRequestFactory);
    OVTextToSpeechEngine::SetImpSource([] { return std::make_unique<OMTextToSpeechEngineImp>(); });
    // Printing: paper and page geometry, print jobs on Qt's printers, PDF files.
    OVPrintFactory::SetInstance(new OMPrintFactory);
    OVPDFFactory::SetInstance(new OMPDFFactory);
    // The prompts before a save in a format: the plain one for every format,
    // unless the program installed its windows before starting.
    if (!OVSaveAsFormatPromptFactory::Instance())
        OVSaveAsFormatPromptFactory::SetInstance(new OVSaveAsFormatPromptFactory);
    // The pasteboards, the state of the drag in progress and the locks of
    // data shared between threads.
    OVClipboardImp::SetInstance(new OMClipboard);
    OVDragAndDropSingleton::SetInstance(new OMDragAndDropSingleton);
    OVThreadSyncFactory::SetInstance(new OMThreadSyncFactory);
    // Autosave waits while a modal window is up or a mouse button is down.
    OVAutoSaveMgr::SetUserBusySource(&OMUserInterfaceState::IsBusy);
    // Spelling and the thesaurus on Hunspell and MyThes. The engine reads
    // its options from the preference data store and loads its dictionaries
    // on first use.
    OVGlossaAPIFactory::SetInstance(new OMGlossaAPIFactory);
    OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
    // The open documents; the application installs the factory that makes
    // them.
    OMDocumentController::SetInstance(new OMDocumentController);
}

void OMCorePlatform::Remove()
{
    // Documents still open go first, while every service they use is there.
    OMDocumentController::DeleteInstance();
    // The engine stores its options as it goes, before the data store does.
    OVSpellCheckEngineImp::DeleteInstance();
    OVGlossaAPIFactory::DeleteInstance();
    // The default print record holds Qt printers: they go before the
    // application does.
    OVPDFFactory::DeleteInstance();
    OVPrintFactory::DeleteInstance();
    OVSaveAsFormatPromptFactory::DeleteInstance();
    OVAutoSaveMgr::SetUserBusySource({});
    OVThreadSyncFactory::DeleteInstance();
    OVDragAndDropSingleton::DeleteInstance();
    OVClipboardImp::DeleteInstance();
    OVTextToSpeechEngine::SetImpSource({});
    OVHttpRequestFactory::DeleteInstance();
    OVPictureFactory::DeleteInstance();
    OVOffscreenGraphicsFactory::DeleteInstance();
    OVPaintSurface::SetViewInvalidator({});
    OVGraphicsFactory::DeleteInstance();
    // The next table reads the families again.
    OVFontTable::DeleteInstance();
    OVFontFamilySource::DeleteInstance();
    OVPrefsDataStore::DeleteInstance();
    OVPreferencesFactory::DeleteInstance();
    OMWaitCursor::Remove();
    OVApplicationLauncher::DeleteInstance();
    OVDirectoryFactory::DeleteInstance();
    OVUserLiason::DeleteInstance();
    OVContextMenuFactory::DeleteInstance();
    OVClickCounter::SetDoubleClickTimeSource({});
    OVCommonDialogFactory::DeleteInstance();
    OVDialogFactory::DeleteInstance();
    OVNotificationCenter::DeleteInstance();
    OMNotificationBridge::DeleteInstance();
    OVPeriodicActionFactory::DeleteInstance();
    OVStreamFactory::DeleteInstance();
    OVFileSystemFactory::DeleteInstance();
    OVStringResourceFactory::DeleteInstance();
    OVXMLStringMgr::DeleteInstance();
    OVColor::SetSelectionColorSource({});
    OVAutoreleasePoolFactory::DeleteInstance();
}
