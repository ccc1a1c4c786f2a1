// The About page against manifests served on 127.0.0.1: the version rows' states and
// texts, Beta marks, the firmware rule, Retry in the background, and the web-site button.
#include "support/AppSettings.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "dialogs/WidgetAbout1.h"
#include "support/HttpFixture.h"
#include "support/LogCapture.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Tests reroute this same path to change what the next fetch gets, so a new response has to be in
// place before that fetch reaches the server.
const QString kManifestPath = QStringLiteral("/Jsons/UpdaterSeriesR.json");

// A manifest offering a software version and, unless firmware is null, an R75 firmware.
QByteArray manifest(const QString& software, const QString& firmware)
{
    QJsonObject root;
    // A null software version still writes the entry, because QJsonValue turns a null QString into
    // an empty string. "No software offer" is therefore an empty Version, while "no firmware
    // offer" is a missing Device object.
    root.insert(QStringLiteral("Software"),
                QJsonObject{{QStringLiteral("Win"), QJsonObject{{QStringLiteral("Version"), software}}}});
    // The test is isNull, not isEmpty: an empty but non-null firmware string would still produce a
    // Device entry.
    if (!firmware.isNull())
        root.insert(QStringLiteral("Device"),
                    QJsonObject{{QStringLiteral("R75"), QJsonObject{{QStringLiteral("Version"), firmware}}}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Receives what the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Has to be a slot with this exact name, since QDesktopServices calls its handler by method
    // name through the meta-object.
    void open(const QUrl& url) { opened.append(url); }
};

// Counts an updater's answers to manifest fetches as they reach this thread. The updater
// emits them on its own thread: a spy connected there directly would record them on that
// thread while the test reads the record on this one.
class AnswerCounter : public QObject
{
public:
    explicit AnswerCounter(UpdaterBase* updater)
    {
        // Passing this as context makes the connection queued when the signal comes from another
        // thread, so the lambda runs here and needs no lock. The count therefore moves only while
        // this thread's event loop runs, which is why tests read it through QTRY_COMPARE.
        connect(updater, &UpdaterBase::sigFetchUpdateDataFinish, this, [this] { ++count; });
    }
    int count = 0;
};

} // namespace

// Qt Test runs init and cleanup around every data row, so each row gets a fresh page. The updaters
// and the HTTP server outlive the rows: a manifest fetched by one row is still held when the next
// begins, so a test that depends on an offer serves its own first.
class TstWidgetAbout1 : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, and its request count runs on across tests. Tests compare
    // it with a reading taken just before the click, not with a fixed number.
    HttpFixture mHttp;
    std::unique_ptr<WidgetAbout1> page;

    // The name must belong to a QLabel inside the page, as the lookup result is dereferenced at
    // once.
    QString text(const char* name) const { return page->findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* button(const char* name) const { return page->findChild<QPushButton*>(QLatin1String(name)); }

    // Makes the updaters hold this manifest (served, then fetched).
    void serve(const QByteArray& body)
    {
        // One blocking fetch through the software updater serves both rows: the firmware tests
        // also rely on it and never fetch through the firmware updater here. It returns with the
        // manifest already held, so a page shown afterwards starts from it. A failing QVERIFY
        // leaves only this helper, not the calling test.
        HttpFixture::Response response;
        response.body = body;
        mHttp.route(kManifestPath, response);
        QVERIFY(UpdaterSoftware::instance()->fetchUpdateDataBlocking());
    }

    void stall()
    {
        // Only changes the route; the next fetch is the one that hangs. The body offers versions
        // above the installed ones (9.9.9 over 1.8.0, ff over 74), so if it ever got through, a
        // row would turn to state 1 and the tests expecting otherwise would notice.
        HttpFixture::Response response;
        response.body = manifest(QStringLiteral("9.9.9"), QStringLiteral("ff"));
        response.stallAfter = 0;
        mHttp.route(kManifestPath, response);
    }

    void showPage(const QString& language)
    {
        // The language is set before the page is shown, so the texts a test reads first are
        // already in it. Waiting for exposure matters because isVisible on a child is false until
        // its window is shown.
        page->appSettingChanged(QString(), QStringLiteral("Language"), language);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

private slots:
    void initTestCase()
    {
        // The server address is stored before this file first touches an updater, so that fetches
        // go to the local fixture.
        AppSettings().setValue(QStringLiteral("UpdateServer"), mHttp.base());
        // Both updaters are process-wide instances, so these installed versions hold for every
        // test until one changes them; cleanup puts the same values back.
        UpdaterSoftware::instance()->mVersion = QStringLiteral("1.8.0");
        UpdaterFirmwareM1::instance()->mVersion = QStringLiteral("74.02.33.36.22");
    }

    void init()
    {
        // The page is built before a test sets versions or serves a manifest, so the rows must
        // pick those up later, when the page is shown.
        page = std::make_unique<WidgetAbout1>(nullptr, QStringLiteral("SettingsAbout"));
        // This name comes back as the first argument of attributeChanged, which updateIsRequested
        // checks.
        page->setName(QStringLiteral("SettingsAbout"));
        page->setFont(GlobalFont::font());
        page->setModel(QStringLiteral("R75"));
        page->resize(600, 330);
    }

    void cleanup()
    {
        // Does nothing when the test has already released the page, as destroyedWhileFetching
        // does. Cleanup also runs after a failed test, so a version changed by one row cannot leak
        // into the next.
        page.reset();
        UpdaterSoftware::instance()->mVersion = QStringLiteral("1.8.0");
        UpdaterFirmwareM1::instance()->mVersion = QStringLiteral("74.02.33.36.22");
    }

    void softwareRow_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        // 0 means nothing newer is offered, 1 that an update is offered, 2 that the manifest held
        // no usable version.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("value");
        // Compared as text, 1.10.0 would sort before 1.8.0; as numbers, 10 is above 8, so it is an
        // update.
        QTest::newRow("parts compare as numbers") << "1.8.0"
                                                  << "1.10.0" << 1 << "V1.8.0  =>  V1.10.0";
        QTest::newRow("missing part is 0") << "1.8.0"
                                           << "1.8" << 0 << "V1.8.0";
        // In these rows a version whose last part is not 0 is marked Beta: 1.9.1 and 1.8.2 are,
        // 1.8.0 and 1.10.0 are not.
        QTest::newRow("offered Beta") << "1.8.0"
                                      << "1.9.1" << 1 << "V1.8.0  =>  V1.9.1 Beta";
        // The offer is lower than what is installed, so no arrow appears and the button stays
        // hidden.
        QTest::newRow("installed Beta") << "1.8.2"
                                        << "1.8.0" << 0 << "V1.8.2 Beta";
        QTest::newRow("no offer") << "1.8.2" << QString() << 2 << "V1.8.2 Beta  =>  Fetch failed";
    }

    void softwareRow()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(int, state);
        QFETCH(QString, value);
        // Set before showPage, because the page reads the installed version when it refreshes its
        // rows.
        UpdaterSoftware::instance()->mVersion = installed;
        // The firmware offered equals the one installed, which keeps the firmware row at state 0
        // and out of the way.
        serve(manifest(offered, QStringLiteral("74.02.33.36.22")));
        showPage(QStringLiteral("English"));
        QCOMPARE(page->softwareState(), state);
        QCOMPARE(text("labelSoftwareTip"), value);
        QCOMPARE(button("button4")->isVisible(), state != 0);
    }

    void firmwareRow_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered"); // null: the manifest has no "Device" entry
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("warned"); // one warning naming both versions
        QTest::newRow("newer") << "74.02.33.36.22"
                               << "74.02.33.36.23" << 1 << "V74.02.33.36.22  =>  V74.02.33.36.23" << false;
        // Parts are hexadecimal: 2b is 43 and the offered 22 is 34, so the offer is older and the
        // row stays at state 0.
        QTest::newRow("older offer is no update") << "74.02.33.36.2b"
                                                  << "74.02.33.36.22" << 0 << "V74.02.33.36.2b" << false;
        // 30 is 48 in hexadecimal, above 2b at 43, so this is an update even though 2b contains a
        // letter.
        QTest::newRow("hexadecimal part below") << "74.02.33.36.2b"
                                                << "74.02.33.36.30" << 1 << "V74.02.33.36.2b  =>  V74.02.33.36.30"
                                                << false;
        // zz is not a hexadecimal number, so the versions cannot be ordered: the row shows no
        // update and a warning is logged instead. The next row checks the same for the installed
        // side.
        QTest::newRow("part not a number") << "74.02.33.36.22"
                                           << "74.02.33.36.zz" << 0 << "V74.02.33.36.22" << true;
        QTest::newRow("installed part not a number") << "74.02.33.36.zz"
                                                     << "74.02.33.36.23" << 0 << "V74.02.33.36.zz" << true;
        // An empty installed version is not treated as malformed: no warning is logged, and 00.01
        // counts as newer. The value then shows a bare V before the arrow.
        QTest::newRow("nothing reported yet") << ""
                                              << "00.01" << 1 << "V  =>  V00.01" << false;
        QTest::newRow("no Device entry") << "74.02.33.36.22" << QString() << 2 << "V74.02.33.36.22  =>  Fetch failed"
                                         << false;
    }

    void firmwareRow()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(int, state);
        QFETCH(QString, value);
        QFETCH(bool, warned);
        UpdaterFirmwareM1::instance()->mVersion = installed;
        // Must exist before the page is shown, since the warning is logged while the rows refresh.
        LogCapture log;
        serve(manifest(QStringLiteral("1.8.0"), offered));
        showPage(QStringLiteral("English"));
        // Shown again, the page refreshes its rows: the same pair is not warned of twice.
        page->hide();
        page->show();
        QCOMPARE(page->firmwareState(), state);
        QCOMPARE(text("labelFirmwareTip"), value);
        QCOMPARE(button("button3")->isVisible(), state != 0);
        if (state == 2)
            QCOMPARE(button("button3")->text(), QStringLiteral("Retry"));
        // Keeps only the warnings that carry this function's name, so unrelated warnings do not
        // disturb the count.
        const QStringList warnings = log.warnings().filter(QStringLiteral("WidgetAbout1::refreshFirmware"));
        QCOMPARE(warnings.size(), warned ? 1 : 0);
        if (warned) {
            QVERIFY2(warnings.first().contains(installed), qPrintable(warnings.first()));
            QVERIFY2(warnings.first().contains(offered), qPrintable(warnings.first()));
        }
    }

    void textsByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("updateText");
        QTest::addColumn<QString>("retryText");
        QTest::addColumn<QString>("failedValue");
        QTest::newRow("English") << "English"
                                 << QStringList{"Model", "Hardware version", "Firmware version", "Software version",
                                                "Official website"}
                                 << "Update"
                                 << "Retry"
                                 << "V74.02.33.36.22  =>  Fetch failed";
        QTest::newRow("Chinese") << "Chinese"
                                 << QStringList{"设备型号", "设备硬件版本", "设备固件版本", "设备软件版本", "访问官网"}
                                 << "更新"
                                 << "重试"
                                 << "V74.02.33.36.22  =>  获取失败";
        // An unknown language is handled in two ways: the titles fall back to English, the button
        // and failure texts to Chinese. This row pins that mix, so a change to either fallback
        // shows up here.
        QTest::newRow("other language") << "Elvish"
                                        << QStringList{"Model", "Hardware version", "Firmware version",
                                                       "Software version", "Official website"}
                                        << "更新"
                                        << "重试"
                                        << "V74.02.33.36.22  =>  获取失败";
    }

    void textsByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        QFETCH(QString, updateText);
        QFETCH(QString, retryText);
        QFETCH(QString, failedValue);
        // Software offered (state 1), firmware not (state 2).
        serve(manifest(QStringLiteral("1.9.0"), QString()));
        showPage(language);
        QStringList shown;
        // The order must match the titles in the data rows, because the two lists are compared
        // element by element.
        for (const char* name : {"label1", "label2", "label3", "label4", "label5"})
            shown << text(name);
        QCOMPARE(shown, titles);
        QCOMPARE(button("button4")->text(), updateText);
        QCOMPARE(button("button3")->text(), retryText);
        QCOMPARE(text("labelFirmwareTip"), failedValue);
        // Switching the language in state 1 changes only the button; the value stays.
        page->setLanguage(QStringLiteral("Chinese"));
        QCOMPARE(button("button4")->text(), QStringLiteral("更新"));
        QCOMPARE(text("labelSoftwareTip"), QStringLiteral("V1.8.0  =>  V1.9.0"));
    }

    void modelAndHardware()
    {
        // The page is never shown here: the setters have to update the labels at once, without
        // waiting for a refresh.
        page->setModel(QStringLiteral("R75"));
        page->setHardwareVersion(QStringLiteral("2.01"));
        QCOMPARE(text("labelModel"), QStringLiteral("R75"));
        QCOMPARE(text("labelHard"), QStringLiteral("V2.01"));
        QCOMPARE(page->rowCount(), 5);
    }

    void updateIsRequested_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("firmware") << "button3"
                                  << "UpdateFirmware";
        QTest::newRow("software") << "button4"
                                  << "UpdateSoftware";
    }

    void updateIsRequested()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, attribute);
        // Both offers are newer (2.0.0 over 1.8.0, hexadecimal 99 over 22), so both buttons are in
        // the Update state. In state 2 the same buttons would mean Retry and start a fetch.
        serve(manifest(QStringLiteral("2.0.0"), QStringLiteral("74.02.33.36.99")));
        showPage(QStringLiteral("English"));
        // Attached after the page is shown, so only signals caused by the click are counted.
        QSignalSpy spy(page.get(), &WidgetAbout1::attributeChanged);
        page->findChild<QPushButton*>(buttonName)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"SettingsAbout", attribute, "1"}));
    }

    void retryFetchesInTheBackground_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fetching");
        QTest::newRow("English") << "English"
                                 << "V74.02.33.36.22  =>  Fetching...";
        QTest::newRow("Chinese") << "Chinese"
                                 << "V74.02.33.36.22  =>  获取中...";
    }

    void retryFetchesInTheBackground()
    {
        QFETCH(QString, language);
        QFETCH(QString, fetching);
        serve(manifest(QStringLiteral("1.8.0"), QString()));
        showPage(language);
        QCOMPARE(page->firmwareState(), 2);
        // The new firmware is routed only now. The page still holds the earlier manifest without a
        // Device entry, so only a real fetch can bring the row to state 1.
        HttpFixture::Response response;
        response.body = manifest(QStringLiteral("1.8.0"), QStringLiteral("74.02.33.36.23"));
        mHttp.route(kManifestPath, response);
        const int requests = mHttp.requestCount();
        button("button3")->click();
        // The page is not held up while the fetch runs.
        QCOMPARE(text("labelFirmwareTip"), fetching);
        QCOMPARE(page->firmwareState(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(page->firmwareState(), 1, 10000);
        QCOMPARE(text("labelFirmwareTip"), QStringLiteral("V74.02.33.36.22  =>  V74.02.33.36.23"));
        // One click costs exactly one request.
        QCOMPARE(mHttp.requestCount(), requests + 1);
    }

    void retryAgainstStalledServerFailsAfterTheLimit()
    {
        serve(manifest(QStringLiteral("1.8.0"), QString()));
        showPage(QStringLiteral("English"));
        stall();
        const int requests = mHttp.requestCount();
        QElapsedTimer clock;
        clock.start();
        button("button3")->click();
        // A second click while the fetch is pending does nothing.
        button("button3")->click();
        QCOMPARE(text("labelFirmwareTip"), QStringLiteral("V74.02.33.36.22  =>  Fetching..."));
        // Has to be registered before the warning is printed. It is also a check, since Qt Test
        // fails the test if the expected message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error occurred during get json:")));
        QTRY_COMPARE_WITH_TIMEOUT(text("labelFirmwareTip"), QStringLiteral("V74.02.33.36.22  =>  Fetch failed"), 15000);
        // The lower bound shows that the fetch really waited on the silent server instead of
        // failing at once; the 15 seconds above only cap the wait.
        QVERIFY(clock.elapsed() >= 1900);
        QCOMPARE(page->firmwareState(), 2);
        // Two clicks but a single request, so the second one was ignored.
        QCOMPARE(mHttp.requestCount(), requests + 1);
        // Retry is offered again.
        QCOMPARE(button("button3")->text(), QStringLiteral("Retry"));
    }

    void answerOfAnotherFetchRefreshesFirst()
    {
        // The null software version becomes an empty one in the manifest, which puts the software
        // row in state 2 and makes button4 a Retry button.
        serve(manifest(QString(), QString()));
        showPage(QStringLiteral("English"));
        stall();
        // Connected after serve, so the fetch made there is not counted and the two expected
        // answers are those of the fetches below.
        const AnswerCounter finished(UpdaterSoftware::instance());
        const int requests = mHttp.requestCount();
        button("button4")->click(); // software Retry, held by the stalled server
        // The stalled request must have reached the server before the route changes below;
        // otherwise it could be given the good manifest and nothing would hang.
        QTRY_COMPARE(mHttp.requestCount(), requests + 1);
        QCOMPARE(page->softwareState(), 2);
        // Someone else's fetch on the same updater (the start-up check) answers first: the
        // page takes that answer and stops waiting.
        HttpFixture::Response response;
        response.body = manifest(QStringLiteral("1.9.0"), QString());
        mHttp.route(kManifestPath, response);
        UpdaterSoftware::instance()->fetchUpdateData();
        QTRY_COMPARE(page->softwareState(), 1);
        // The counter gets its answer through its own queued call, possibly after the page has
        // handled it, hence another wait.
        QTRY_COMPARE(finished.count, 1);
        QCOMPARE(text("labelSoftwareTip"), QStringLiteral("V1.8.0  =>  V1.9.0"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error occurred during get json:")));
        // Waiting for the second answer proves that the late failure was delivered before the
        // state is checked, and keeps it from landing in the next test.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count, 2, 15000);
        // The stalled fetch's failure later leaves the manifest, and the row, as they were.
        QCOMPARE(page->softwareState(), 1);
    }

    void destroyedWhileFetching()
    {
        serve(manifest(QStringLiteral("1.8.0"), QString()));
        showPage(QStringLiteral("English"));
        stall();
        // Watches the updater behind button3. It does not depend on the page, so it can still see
        // the fetch end once the page is gone.
        const AnswerCounter finished(UpdaterFirmwareM1::instance());
        button("button3")->click();
        QPointer<WidgetAbout1> watched(page.get());
        // Disposed of the way a window goes when its device leaves.
        page.release()->deleteLater();
        // deleteLater acts only when the event loop runs; this wait drives it and ends when the
        // QPointer turns null. The page was released from the unique_ptr first, so cleanup does
        // not delete it again.
        QTRY_VERIFY(!watched);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error occurred during get json:")));
        // The fetch outlives the page. Waiting for its end makes the answer arrive while the page
        // no longer exists, which would expose a callback still bound to it.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count, 1, 15000);
    }

    void webSiteButtonOpensTheSite()
    {
        UrlCatcher catcher;
        // Takes over https links for the test, so the click is recorded by the catcher and no
        // browser opens.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QCOMPARE(button("button5")->text(), QString::fromLatin1(WidgetAbout1::WebSiteName));
        button("button5")->click();
        // Done before the comparison below, which leaves the function on failure, because the
        // catcher is a local object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QString::fromLatin1(WidgetAbout1::WebSiteUrl))});
    }

    void layoutFollowsTheState()
    {
        // Software is offered (state 1) and firmware is current (state 0), so one page shows both
        // layouts: a row with its button and a row without.
        serve(manifest(QStringLiteral("1.9.0"), QStringLiteral("74.02.33.36.22")));
        showPage(QStringLiteral("English"));
        // The sizes taken from this one row are also used for the software row, so the test
        // expects both rows to be equally large.
        auto* row = page->findChild<QWidget*>(QStringLiteral("widget3"));
        const int w = row->width();
        // Each share is cut to a whole pixel on its own, and the expected values must round the
        // same way as the page does. For a row 600 wide, a is 12, h is 300 and b is 72.
        const int m = int(row->height() * 0.12);
        const int ih = row->height() - 2 * m;
        const int a = int(w * 0.02);
        const int h = int(w * 0.5);
        const int b = int(w * 0.12);
        // The title gets what is left, 600 - 12 - 300 - 72 = 216, so pixels lost to rounding end
        // up there and the right edge stays flush. Without a button, the value runs from 216 for
        // 384 pixels to 600.
        const int t = w - a - h - b;
        // Firmware current: the value takes the button's place too.
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("labelFirmwareTip"))->geometry(), QRect(t, m, h + a + b, ih));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("labelSoftwareTip"))->geometry(), QRect(t, m, h, ih));
        // The button is placed from the right edge: with a width of 600 it starts at 528, which is
        // 216 + 300 plus the gap of 12.
        QCOMPARE(button("button4")->geometry(), QRect(w - b, m, b, ih));
        // Only the beginning is compared, so the rest of the style sheet can change without
        // breaking this test.
        QVERIFY(button("button4")->styleSheet().startsWith(QStringLiteral("background:rgba(67, 207, 124, 1);")));
    }
};

// The moc include that follows is needed because classes with Q_OBJECT are defined in this source
// file and not in a header.
DECKHAND_TEST_MAIN(TstWidgetAbout1)
#include "tst_WidgetAbout1.moc"
