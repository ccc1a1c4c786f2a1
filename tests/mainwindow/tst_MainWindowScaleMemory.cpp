// The first scale announcement of a process keeps the remembered page layout only when it
// was made for the announced scale. A process has one first announcement, so this case has
// a test program of its own (a layout of the same scale: tst_MainWindowPages).
#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"

using namespace MainWindowFixture;

class TstMainWindowScaleMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    // A layout kept at 1.5 while the scale became 1 with no R75 window listening (another
    // model's window, or the settings edited): the first announcement of 1 lays the page out
    // anew for 1, forgets the other pages' layouts and remembers the new scale.
    void firstAnnouncementDropsLayoutOfAnotherScale()
    {
        resetEachTest(QStringLiteral("1"));
        AppSettings settings;
        settings.setValue(QStringLiteral("R75/PageScaleFactor"), QStringLiteral("1.5"));
        settings.setValue(QStringLiteral("R75/PageLiveWidth"), 1650);
        settings.setValue(QStringLiteral("R75/PageMbleWidth"), 1080);
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        QCOMPARE(window.height(), 645);

        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1"));
        QCOMPARE(window.width(), 1100);
        QCOMPARE(settings.value(QStringLiteral("R75/PageLiveWidth")).toInt(), 1100);
        QVERIFY(!settings.contains(QStringLiteral("R75/PageMbleWidth")));
        QCOMPARE(settings.value(QStringLiteral("R75/PageScaleFactor")).toDouble(), 1.0);

        // Later announcements discard the layout as before, whatever the scale.
        settings.setValue(QStringLiteral("R75/PageMbleWidth"), 800);
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1"));
        QVERIFY(!settings.contains(QStringLiteral("R75/PageMbleWidth")));
        QCOMPARE(window.width(), 1100);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowScaleMemory)
#include "tst_MainWindowScaleMemory.moc"
