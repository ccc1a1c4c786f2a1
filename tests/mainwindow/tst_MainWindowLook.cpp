// Renders the R75 window on each page. Every page must draw more than a flat fill; with
// DECKHAND_SHOT_DIR set the pictures are also saved there as mainwin-<page>.png.
#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QSettings>

class TstMainWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppSettingsSubject::instance().initialiseSettings();
        QSettings().setValue(QStringLiteral("ScaleFactor"), QStringLiteral("1"));
        QVERIFY(USBAudioAPI::instance().Init());
        FakeHid::reset();
    }

    void pagesRender_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("factory") << 1 << "English"
                                 << "factory-en";
        QTest::newRow("factory cn") << 1 << "Chinese"
                                    << "factory-cn";
        QTest::newRow("mobile") << 2 << "English"
                                << "mobile";
        QTest::newRow("live") << 3 << "English"
                              << "live";
        QTest::newRow("easy") << 4 << "English"
                              << "easy";
        QTest::newRow("pro audio") << 5 << "English"
                                   << "pro";
    }

    void pagesRender()
    {
        QFETCH(int, page);
        QFETCH(QString, language);
        QFETCH(QString, name);
        MainWindow_R75 window;
        AppSettingsSubject::instance().changeLanguage(language);
        window.setPage(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        const QImage image = window.grab().toImage();
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(QString::number(colours.size())));
        const QString dir = qEnvironmentVariable("DECKHAND_SHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(image.save(dir + QStringLiteral("/mainwin-") + name + QStringLiteral(".png")));
        }
    }
};

DECKHAND_TEST_MAIN(TstMainWindowLook)
#include "tst_MainWindowLook.moc"
