/*
 * Shows the connector with sample version, progress and speed texts, steps it through its thirteen
 * pages once per language and saves each page as a PNG, then saves one picture of the device
 * widget. The setup function runs first and prepares the folder, font, HID library and fake bus. A
 * picture that cannot be written fails its test.
 */
#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "device/USBAudioAPI.h"
#include "models/r75/R75_PrivateWidget6.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QSettings>

#include <hidapi/hidapi.h>

// Saves pictures of the connector's pages and of the device picture into the folder named
// by DECKHAND_SHOTS_DIR (for looking at them); skipped without it.
class TstConnectorShots : public QObject
{
    Q_OBJECT

    QString mFolder;

private slots:
    void initTestCase()
    {
        mFolder = qEnvironmentVariable("DECKHAND_SHOTS_DIR");
        // A skip in initTestCase makes Qt Test skip the remaining test functions too, so an
        // ordinary run writes no files.
        if (mFolder.isEmpty())
            QSKIP("DECKHAND_SHOTS_DIR is not set");
        QVERIFY(QDir().mkpath(mFolder));
        AppSettingsSubject::instance();
        GlobalFont::load({QStringLiteral(":/Font/SourceHanSansCN-Bold.ttf")});
        QCOMPARE(hid_init(), 0);
        USBAudioAPI::instance().Init();
        FakeHid::reset();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Chinese") << "Chinese";
    }
    void pages()
    {
        QFETCH(QString, language);
        QSettings settings;
        // These values are stored before the connector is constructed, so they are in place
        // whenever it reads them.
        settings.setValue("Language", language);
        settings.setValue("ScaleFactor", "1.5");
        settings.setValue("AutoCheckForUpdates", false);
        DeviceConnector connector;
        connector.showSeries("SeriesR", {{"R75", DeviceUsbId{"0x152A", "0x875C"}}});
        QVERIFY(QTest::qWaitForWindowExposed(&connector));
        DeviceConnectorViewBase* view = connector.connectView();
        view->setVersionInfo("1.8.0", "1.10.0");
        view->setProgressText(language == "English" ? "Downloading  42%" : "下载中  42%");
        view->setProgress(42);
        view->setProgressMessages("12.6 MB / 30.0 MB  ( 2.1 MB/s )");
        const QStringList pages = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
        for (int i = 0; i < pages.size(); ++i) {
            view->setCurrentPage(i);
            QTest::qWait(20);
            // The name joins two letters of the language and the page digit: Chinese at index 10
            // gives conn-ch-pageA.png.
            const QString file =
                QStringLiteral("%1/conn-%2-page%3.png").arg(mFolder, language.left(2).toLower(), pages.at(i));
            QVERIFY(connector.grab().save(file));
        }
    }

    void devicePicture()
    {
        R75_PrivateWidget6 picture;
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        // The event loop runs for 400 ms so that pending paints and timers are handled before the
        // grab.
        QTest::qWait(400);
        QVERIFY(picture.grab().save(mFolder + QStringLiteral("/conn-device-picture.png")));
    }
};

DECKHAND_TEST_MAIN(TstConnectorShots)
#include "tst_ConnectorShots.moc"
