// The R75 window's settings dialog: opened by a header bar, its four tabs and captions,
// the driver poller's reports reaching the Audio page, the About page's update request,
// the scale announcements sizing it, and closing the window hiding it.
#include "mainwindow/MainWindowFixture.h"

#include "app/AutoStartManager.h"
#include "connector/UpdaterSoftware.h"
#include "device/USBAudioManager.h"
#include "dialogs/CustomTabBar.h"
#include "dialogs/WidgetAbout1.h"
#include "dialogs/WidgetAudio1.h"
#include "dialogs/WidgetSytem1.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldHeadS1M1.h"
#include "support/AppSettings.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace MainWindowFixture;

namespace {

// Reads the captions in tab order, so comparing the list with an expected one checks the number
// and order of the tabs as well as their texts.
QStringList captions(TabWidgetS1M1& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.tabBar()->count(); ++i)
        texts << dialog.tabBar()->button(i)->text();
    return texts;
}

// The search starts at the given header because several page headers of one window are examined
// here. The result is used unchecked, so a renamed button ends in a null pointer rather than a
// failed comparison.
QPushButton* settingsButton(FieldHeadS1M1* head)
{
    return head->findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"));
}

// Returns the text as displayed. A header shows the bare number, "96000", where the Audio page's
// box shows "96000 Hz".
QString headRate(FieldHeadS1M1* head)
{
    return head->findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"))->currentText();
}

QString headSize(FieldHeadS1M1* head)
{
    return head->findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"))->currentText();
}

} // namespace

// Each test builds its own window, but the settings, the driver interface, the announcing subjects
// and the emulated device are shared by the whole process. A test that changes one of these has to
// put it back for the tests after it.
class TstMainWindowSettings : public QObject
{
    Q_OBJECT

private:
    // Bound when the test object is constructed, which is before initTestCase() runs.
    USBAudioAPI& api = USBAudioAPI::instance();

private slots:
    // A failure here makes Qt Test skip every test of the class.
    void initTestCase() { QVERIFY(prepareProcess()); }

    // Runs before each test function and before each data row, so every case starts at scale 1.5
    // unless it resets the scale itself.
    void init() { resetEachTest(QStringLiteral("1.5")); }

    void settingsButtonShowsTheDialog()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        TabWidgetS1M1& dialog = window.settingsDialog();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.objectName(), QStringLiteral("Settings"));
        QCOMPARE(dialog.parentWidget(), &window);
        QVERIFY(!dialog.isResizable());
        settingsButton(window.form()->PageLiveFieldHead)->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(captions(dialog), (QStringList{"System", "Device", "ASIO", "About"}));
        QCOMPARE(dialog.stackedWidget()->count(), 4);
        // The pages by name, each in its own scroll area.
        const QStringList names{"SettingsSystem", "SettingsDevice", "SettingsAudio", "SettingsAbout"};
        // The pages stand in the order of the captions, which is why index 3 serves as the About
        // tab in the update test.
        for (int i = 0; i < 4; ++i) {
            auto* area = qobject_cast<QScrollArea*>(dialog.stackedWidget()->widget(i));
            QVERIFY(area);
            QCOMPARE(area->widget()->objectName(), names.at(i));
        }
        // A second click shows it still: the report shows, it does not toggle.
        settingsButton(window.form()->PageLiveFieldHead)->click();
        QVERIFY(dialog.isVisible());
        // The stored "launch at start-up" choice is applied when the window is built.
        QVERIFY(QFile::exists(AutoStartManager::entryPath()));
    }

    // The System page shows what the application uses: a damaged or missing setting reads
    // as the application reads it (a scale of 1.5, a switch on), not as 0 % or off.
    void systemPageShowsWhatTheApplicationUses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: the key is missing
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown"); // the scale's data, or a switch as 1 / 0
        QTest::newRow("damaged scale") << "ScaleFactor" << "1,5x" << "comboBox2" << "1.5";
        QTest::newRow("scale of 0") << "ScaleFactor" << "0" << "comboBox2" << "1.5";
        QTest::newRow("stored scale") << "ScaleFactor" << "2" << "comboBox2" << "2";
        // QString() is null, which removes the key. An empty but non-null string would be stored
        // as a value instead.
        QTest::newRow("follow-system switch missing") << "FollowSystemScale" << QString() << "button3" << "1";
        QTest::newRow("auto-save switch missing") << "AutoSaveWorkspace" << QString() << "button4" << "1";
        QTest::newRow("update-check switch missing") << "AutoCheckForUpdates" << QString() << "button6" << "1";
        QTest::newRow("update-check switch off") << "AutoCheckForUpdates" << "false" << "button6" << "0";
    }
    void systemPageShowsWhatTheApplicationUses()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        AppSettings settings;
        // An invalid QVariant records that the key was missing, so that restoring removes it again
        // instead of storing an empty value.
        const QVariant kept = settings.value(key);
        if (stored.isNull())
            settings.remove(key);
        else
            settings.setValue(key, stored);
        // Stays empty if no control of either kind has the given name. No row expects an empty
        // text, so the final comparison then fails.
        QString got;
        {
            // Built only after the setting is written, since nothing in this test announces the
            // change to a window that already exists.
            MainWindow_R75 window;
            auto* page = window.settingsDialog().findChild<WidgetSytem1*>(QStringLiteral("SettingsSystem"));
            QVERIFY(page);
            // The kind of control found decides how it is read: a combo box gives its item data,
            // independent of the caption, and a button its checked state, which QString::number()
            // turns into "1" or "0".
            if (auto* combo = page->findChild<ComboBoxS1M3*>(control))
                got = combo->currentData().toString();
            else if (auto* button = page->findChild<QPushButton*>(control))
                got = QString::number(button->isChecked());
        }
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the damaged value to later tests.
        if (kept.isValid())
            settings.setValue(key, kept);
        else
            settings.remove(key);
        QCOMPARE(got, shown);
    }

    void captionsFollowTheLanguage()
    {
        MainWindow_R75 window;
        // The dialog has not been shown at this point, so its captions must follow the language
        // while it is hidden.
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("Chinese"));
        QCOMPARE(captions(window.settingsDialog()), (QStringList{"系统设置", "设备设置", "ASIO设置", "关于"}));
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("English"));
        QCOMPARE(captions(window.settingsDialog()), (QStringList{"System", "Device", "ASIO", "About"}));
    }

    void pollerReportsFillTheAudioPage()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(api.setDeviceToActiveByName(QStringLiteral("R75")));
        QVERIFY(api.setSampleRateOfActiveDevice(96000));
        QVERIFY(api.setBufferSizeOfActiveDevice(512));
        QVERIFY(api.setSafeModeOfActiveDevice(false));
        MainWindow_R75 window;
        auto* audio = window.findChild<WidgetAudio1*>(QStringLiteral("SettingsAudio"));
        QVERIFY(audio);
        auto* rate = audio->findChild<ComboBoxS1M3*>(QStringLiteral("comboBox1"));
        auto* size = audio->findChild<ComboBoxS1M3*>(QStringLiteral("comboBox2"));
        auto* safe = audio->findChild<QPushButton*>(QStringLiteral("button3"));
        const QList<FieldHeadS1M1*> heads{window.form()->PageMbleFieldHead, window.form()->PageLiveFieldHead,
                                          window.form()->PageProfFieldHead};

        // Emitted by hand in place of the poller. The report names only the sample rate, yet the
        // buffer size of 512 must appear too, so this report refreshes both from the driver.
        emit USBAudioManager::instance().attributeChanged(QStringLiteral("SampleRate"), QStringLiteral("96000"));
        for (FieldHeadS1M1* head : heads) {
            QCOMPARE(headRate(head), QStringLiteral("96000"));
            QCOMPARE(headSize(head), QStringLiteral("512"));
        }
        QCOMPARE(rate->count(), 3);
        QCOMPARE(rate->currentText(), QStringLiteral("96000 Hz"));
        QCOMPARE(size->currentText(), QStringLiteral("512"));

        // "BufferSize" refreshes the buffer sizes only; "SafeMode" only the switch.
        QVERIFY(api.setSampleRateOfActiveDevice(44100));
        QVERIFY(api.setBufferSizeOfActiveDevice(128));
        emit USBAudioManager::instance().attributeChanged(QStringLiteral("BufferSize"), QStringLiteral("128"));
        QCOMPARE(size->currentText(), QStringLiteral("128"));
        QCOMPARE(headSize(heads.at(1)), QStringLiteral("128"));
        // The driver is at 44100 by now, but no "SampleRate" report has said so. The old 96000
        // shows that the rate was left alone.
        QCOMPARE(rate->currentText(), QStringLiteral("96000 Hz"));
        // Set without a report of its own: if the "SafeMode" report refreshed the sizes as well,
        // 1024 would replace the 128 expected below.
        QVERIFY(api.setBufferSizeOfActiveDevice(1024));
        QVERIFY(api.setSafeModeOfActiveDevice(true));
        emit USBAudioManager::instance().attributeChanged(QStringLiteral("SafeMode"), QStringLiteral("1"));
        QVERIFY(safe->isChecked());
        QCOMPARE(rate->currentText(), QStringLiteral("96000 Hz"));
        QCOMPARE(size->currentText(), QStringLiteral("128"));
        QCOMPARE(headRate(heads.at(0)), QStringLiteral("96000"));
        QCOMPARE(headSize(heads.at(2)), QStringLiteral("128"));
        // The driver interface outlives this test, so the switch is turned off again.
        QVERIFY(api.setSafeModeOfActiveDevice(false));
        FakeHid::reset();
    }

    void softwareUpdateGoesToTheConnector()
    {
        HttpFixture http;
        HttpFixture::Response response;
        response.body = R"({"Software":{"Win":{"Version":"99.0.0"}},"Device":{"R75":{"Version":"00"}}})";
        http.route(QStringLiteral("/Jsons/UpdaterSeriesR.json"), response);
        AppSettings().setValue(QStringLiteral("UpdateServer"), http.base());
        // Fetched before the window exists, so the version data is already there when the About
        // page is built.
        QVERIFY(UpdaterSoftware::instance()->fetchUpdateDataBlocking());

        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        // Created after the page is set and shown, to leave out their reports. The exact list
        // below then also proves that opening the dialog and changing tabs report nothing.
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        settingsButton(window.form()->PageLiveFieldHead)->click();
        window.settingsDialog().tabBar()->button(3)->click();
        auto* about = window.findChild<WidgetAbout1*>(QStringLiteral("SettingsAbout"));
        // The state may arrive through the event loop, and the button is clicked only once it is
        // there.
        QTRY_COMPARE(about->softwareState(), 1);
        about->findChild<QPushButton*>(QStringLiteral("button4"))->click();
        QCOMPARE(triples(spy), (QList<Triple>{{"R75", "UpdateSoftware", ""}}));
        // The address belongs to the local server, which ends with this test.
        AppSettings().remove(QStringLiteral("UpdateServer"));
    }

    void scaleAnnouncementsSizeTheDialog()
    {
        // Replaces the 1.5 set by init(), so that the size checked below belongs to another scale.
        resetEachTest(QStringLiteral("1.25"));
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        // The announcement made when the device authenticates.
        QTRY_VERIFY_WITH_TIMEOUT(triples(spy).contains(success()), 10000);
        // Both sizes in this test fit a base of 482 x 330. At 1.25 that gives 602.5 x 412.5, with
        // the fractions dropped, and at 2 it gives 964 x 660.
        QCOMPARE(window.settingsDialog().size(), QSize(602, 412));
        QCOMPARE(window.settingsDialog().minimumSize(), QSize(602, 412));
        // And every later one, such as a choice on the System page.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("2"));
        // Compared without waiting: the announcement resizes the dialog before changeScaleFactor()
        // returns.
        QCOMPARE(window.settingsDialog().size(), QSize(964, 660));
        FakeHid::reset();
    }

    // Last: without a tray icon the close also ends the application's event loops.
    void closingTheWindowHidesTheDialog()
    {
        // Qt Test runs the slots in the order of their declaration, so new tests belong above this
        // one.
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        settingsButton(window.form()->PageLiveFieldHead)->click();
        QVERIFY(window.settingsDialog().isVisible());
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.settingsDialog().isVisible());
    }
};

DECKHAND_TEST_MAIN(TstMainWindowSettings)
#include "tst_MainWindowSettings.moc"
