// The R75 window's own dialogs: the ducking window, the equalizers and the compressor as
// hidden members, their scale, and the device settings page's mode reaction.
#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "widgets/gauges/DialS1M5.h"

#include <QPushButton>

using namespace MainWindowFixture;

// Drives an R75 window from outside and checks what its dialogs, current page and stored page do
// in response. Each test builds its own window, then shows it, announces a scale, dispatches a
// frame or emits a signal of the settings page. Only the last test opens an emulated device,
// because there the page change has to come from the device's answer. The data slots feed the
// tests of the same name, one run per row.
class TstMainWindowDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; a failure here makes Qt Test skip them all.
    void initTestCase() { QVERIFY(prepareProcess()); }

    // Runs before each test and each data row, so no row depends on what an earlier one left.
    void init() { resetEachTest(QStringLiteral("1")); }

    void dialogsAreHiddenMembers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");

        QTest::newRow("ducking") << "Ducking"
                                 << "R75_PrivateWidget1";
        QTest::newRow("IN 1 equalizer") << "EQ_IN1"
                                        << "EqualizerS1M2";
        QTest::newRow("IN 2 equalizer") << "EQ_IN2"
                                        << "EqualizerS1M2";
        QTest::newRow("HP equalizer") << "EQ_HP"
                                      << "EqualizerS1M1";
        QTest::newRow("compressor") << "Compressor"
                                    << "CompressorS1M1";
    }

    void dialogsAreHiddenMembers()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);

        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        // Searching direct children only means that a count of 1 proves a single dialog parented
        // to the window itself; a same-named widget deeper down is not counted.
        const QList<QWidget*> found = window.findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QCOMPARE(found.size(), 1);
        QWidget* dialog = found.first();
        QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), className);
        QCOMPARE(dialog->parentWidget(), &window);
        QVERIFY(dialog->isWindow());
        QVERIFY(!dialog->isVisible());
    }

    void scaleAnnouncementResizesTheDialogs()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageProf);
        const QList<QWidget*> dialogs{&window.duckingWindow(), &window.equalizerIn1(), &window.equalizerIn2(),
                                      &window.equalizerHp(), &window.compressorDialog()};
        // The sizes must be read before the announcement, as they are the baseline for the growth
        // check. The dialogs are never shown, so the resize has to work on hidden widgets.
        QList<QSize> before;
        for (QWidget* dialog : dialogs)
            before.append(dialog->size());
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("2"));
        for (int i = 0; i < dialogs.size(); ++i) {
            // Both sides must grow by more than half: a width of 400 has to end above 600, so
            // doubling to 800 passes and an unchanged size fails.
            const QSize after = dialogs.at(i)->size();
            // Twice the content, give or take the shadow band around it.
            QVERIFY2(after.width() > before.at(i).width() * 3 / 2 && after.height() > before.at(i).height() * 3 / 2,
                     qPrintable(dialogs.at(i)->objectName()));
            QVERIFY(!dialogs.at(i)->isVisible());
        }
        // The subject outlives the window, so the scale is put back for whatever runs next in the
        // process.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1"));
    }

    void dispatchedReportsReachTheDialogs_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");

        QTest::newRow("IN 1 equalizer on") << 0x9B0F << 1 << "EQ_IN1"
                                           << "buttonSwitch"
                                           << "1";
        QTest::newRow("IN 2 equalizer on") << 0x9B10 << 1 << "EQ_IN2"
                                           << "buttonSwitch"
                                           << "1";
        // Same frame as the first row, read from the other equalizer: its switch must stay off.
        QTest::newRow("IN 1 report leaves IN 2") << 0x9B0F << 1 << "EQ_IN2"
                                                 << "buttonSwitch"
                                                 << "0";
        QTest::newRow("compressor threshold") << 0x4602 << -20 << "Compressor"
                                              << "Threshold"
                                              << "-20";
        // Same value as the threshold row at another address. "default" is a marker for the dial's
        // own default, not a number to compare.
        QTest::newRow("unhandled block") << 0x7602 << -20 << "Compressor"
                                         << "Threshold"
                                         << "default";
    }

    // Reports change the dialogs silently: nothing goes back towards the device.
    void dispatchedReportsReachTheDialogs()
    {
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(QString, dialog);
        QFETCH(QString, control);
        QFETCH(QString, expected);

        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageProf);
        auto* target = window.findChild<QWidget*>(dialog, Qt::FindDirectChildrenOnly);
        QVERIFY(target);
        // The signal is named as text because a plain QWidget pointer has no such member. The text
        // must match the dialogs' signature, as a spy that did not connect counts nothing.
        QSignalSpy sent(target, SIGNAL(attributeChanged(QString, QString, QString)));
        DeviceType1::FrameInfo frame;
        frame.address = address;
        frame.value = value;
        window.dispatchFrame(frame);
        QString shown;
        // Buttons are tried first and read as 0 or 1; a name that matches no button must belong to
        // a dial.
        if (auto* button = target->findChild<QPushButton*>(control)) {
            shown = QString::number(int(button->isChecked()));
        } else {
            auto* dial = target->findChild<DialS1M5*>(control);
            QVERIFY(dial);
            // The marker appears only if the row asks for it and the dial rests at its default. A
            // dial moved to -20 in the unhandled row would give "-20" and fail the comparison.
            shown = dial->getValue() == dial->getDefault() && expected == QLatin1String("default")
                        ? QStringLiteral("default")
                        : QString::number(double(dial->getValue()));
        }
        QCOMPARE(shown, expected);
        QCOMPARE(sent.count(), 0);
    }

    void easyModeSwitchesPageAndClosesSettings()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        // Opened first so that the later hidden check proves the mode change closed it.
        window.settingsDialog().show();
        emit window.deviceSettingsPage().attributeChanged(QStringLiteral("SettingsDevice"),
                                                          QStringLiteral("DisplayMode"), QStringLiteral("Easy mode"));
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageTyro));
        QVERIFY(!window.settingsDialog().isVisible());
        QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), int(MainWindow_R75::PageTyro));
    }

    void otherModeGoesToTheDeviceAndItsAnswerSwitchesPage()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        MainWindow_R75 window;
        // The spy must exist before the device is opened, or reports sent while connecting would
        // be missed.
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        // Fixes the starting page, so that reaching PageProf later is a real change.
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
        emit window.deviceSettingsPage().attributeChanged(
            QStringLiteral("SettingsDevice"), QStringLiteral("DisplayMode"), QStringLiteral("Pro audio mode"));
        // The frame is looked for among all those written, since connecting may write others. The
        // page is then awaited separately, as it follows the device's answer.
        QTRY_VERIFY_WITH_TIMEOUT(device->writtenFrames().contains(EmulatedDevice::Frame{0x111D, 3}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.currentPage(), int(MainWindow_R75::PageProf), 10000);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowDialogs)
#include "tst_MainWindowDialogs.moc"
