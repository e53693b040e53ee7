#pragma once

#include "FileTestSupport.h"
#include "OMCBundle.h"
#include "OMPreference.h"
#include "OMPreferencesFactory.h"
#include "OVPreferencesFactory.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include <optional>
#include <string>

// The preference store on a real file: XDG_CONFIG_HOME points into a fresh
// temporary folder for each test, and the desktop preferences factory is
// installed over it.
class DesktopPreferenceTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            mOldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(mConfigFolder));
        OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
    }
    void TearDown() override
    {
        OVPreferencesFactory::DeleteInstance();
        if (mOldConfigHome)
            qputenv("XDG_CONFIG_HOME", *mOldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        DesktopFileTest::TearDown();
    }

    // The settings file of the program's domain.
    std::string StorePath() const
    {
        return mConfigFolder + "/" + OMCBundle().GetIdentifierString() + ".conf";
    }
    // What a separate reader of the settings file finds under the key.
    QVariant StoredValue(const QString& key) const
    {
        const QSettings settings(QString::fromStdString(StorePath()), QSettings::IniFormat);
        return settings.value(key);
    }
    // Puts a value in the file as another writer would.
    void StoreValue(const QString& key, const QVariant& value) const
    {
        QSettings settings(QString::fromStdString(StorePath()), QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
    }

    const std::string mConfigFolder = mFolder / "config";

private:
    std::optional<QByteArray> mOldConfigHome;
};
