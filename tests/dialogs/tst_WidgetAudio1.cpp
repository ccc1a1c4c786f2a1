// The audio page against the driver stand-in: picks reach the driver and are reported,
// refusals show the driver's value again, and the program's setters stay silent.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/USBAudioAPI.h"
#include "dialogs/WidgetAudio1.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/AttributeTriples.h"
#include "support/hid/FakeHid.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Reports = QList<QStringList>;

// Gives the texts in item order, so one comparison covers the order, the wording and the dropping
// of duplicates.
QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// What a user's pick in the popup does: the item becomes current and activated follows.
void pick(QComboBox* combo, const QString& data)
{
    // QVERIFY returns from pick() alone when no item carries the data: the test is marked as
    // failed, yet its caller runs on.
    const int index = combo->findData(data);
    QVERIFY(index >= 0);
    // setCurrentIndex() never emits activated, which Qt keeps for user input, so the signal is
    // emitted by hand afterwards. Picking the item that is already current changes no index, but
    // activated still goes out.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

// The page is rebuilt for each test, while the driver and the API are process-wide instances whose
// values outlive it. init() therefore puts those values back before the page is built. The tests
// then act on the page's child widgets and compare three things: the driver's call log, the value
// the API reads back and the attributeChanged reports.
class TstWidgetAudio1 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WidgetAudio1> page;
    LinuxUsbAudioDriver& driver = LinuxUsbAudioDriver::instance();
    USBAudioAPI& api = USBAudioAPI::instance();

    // Children are found by object name and type together; findChild() gives null if either one
    // changes in the page.
    ComboBoxS1M3* rates() const { return page->findChild<ComboBoxS1M3*>(QStringLiteral("comboBox1")); }
    ComboBoxS1M3* sizes() const { return page->findChild<ComboBoxS1M3*>(QStringLiteral("comboBox2")); }
    QPushButton* safeMode() const { return page->findChild<QPushButton*>(QStringLiteral("button3")); }

    // Does the program's part of the work: reads the supported values and the current one through
    // the API and hands them to the page's setters.
    void fillFromDriver()
    {
        page->setSampleRateList(api.getSampleRateOfActiveDeviceSupported(), api.getSampleRateOfActiveDevice());
        page->setBufferSizeList(api.getBufferSizeOfActiveDeviceSupported(), api.getBufferSizeOfActiveDevice());
        page->setSafeMode(api.getSafeModeOfActiveDevice());
    }

private slots:
    void initTestCase()
    {
        driver.restoreDefaults();
        FakeHid::reset();
        // The emulated R75 is plugged in before Init(), and the ids are set before the device is
        // chosen by name. What follows works on the active device, so a failure here stops the
        // run.
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(api.Init());
        api.setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
        QVERIFY(api.setDeviceToActiveByName(QStringLiteral("R75")));
    }

    void init()
    {
        // Known start values for each data row, whatever the row before left in the driver: 48000,
        // 256 and safe mode off. The expected values of refused picks are these.
        QVERIFY(api.setSampleRateOfActiveDevice(48000));
        QVERIFY(api.setBufferSizeOfActiveDevice(256));
        QVERIFY(api.setSafeModeOfActiveDevice(false));
        page = std::make_unique<WidgetAudio1>(nullptr, QStringLiteral("SettingsAudio"));
        page->setName(QStringLiteral("SettingsAudio"));
        fillFromDriver();
        // Cleared last, so that calls logged during the setup do not count: one test expects
        // exactly one call, another an empty log.
        driver.clearCallLog();
    }

    void cleanup() { page.reset(); }

    void picksReachTheDriverAndAreReported_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("failing"); // the driver function that refuses; empty: none
        QTest::addColumn<QString>("shown");   // the combo's data afterwards
        QTest::addColumn<unsigned>("driverValue");
        QTest::newRow("rate") << "SampleRate"
                              << "96000" << QString() << "96000" << 96000u;
        // A pick of the value already set is not filtered out: it still makes one driver call and
        // one report.
        QTest::newRow("current rate again") << "SampleRate"
                                            << "48000" << QString() << "48000" << 48000u;
        // 96000 is asked for and refused, so the driver, the combo and the report all end at the
        // 48000 set in init().
        QTest::newRow("rate refused") << "SampleRate"
                                      << "96000"
                                      << "TUSBAUDIO_SetSampleRate"
                                      << "48000" << 48000u;
        QTest::newRow("size") << "BufferSize"
                              << "1024" << QString() << "1024" << 1024u;
        QTest::newRow("size refused") << "BufferSize"
                                      << "64"
                                      << "TUSBAUDIO_SetASIOBufferPreferredSize"
                                      << "256" << 256u;
    }

    void picksReachTheDriverAndAreReported()
    {
        QFETCH(QString, row);
        QFETCH(QString, data);
        QFETCH(QString, failing);
        QFETCH(QString, shown);
        QFETCH(unsigned, driverValue);
        // The row text serves twice: it selects the combo and is also the attribute name expected
        // in the report.
        const bool rate = row == QLatin1String("SampleRate");
        ComboBoxS1M3* combo = rate ? rates() : sizes();
        if (!failing.isEmpty()) {
            // The refusal is armed before the pick. ignoreMessage() also demands the warning: the
            // test fails if no matching message comes.
            driver.failNextCalls(failing);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("USBAudioAPI::set.*//failed")));
        }
        // Created after init() has filled the page, so it records only what the pick causes.
        QSignalSpy spy(page.get(), &WidgetAudio1::attributeChanged);
        pick(combo, data);
        // A refused call is logged too, so the count is one in both cases and also shows that a
        // refusal is not tried again.
        QCOMPARE(driver.callLog().count(rate ? QStringLiteral("TUSBAUDIO_SetSampleRate")
                                             : QStringLiteral("TUSBAUDIO_SetASIOBufferPreferredSize")),
                 1);
        QCOMPARE(rate ? api.getSampleRateOfActiveDevice() : api.getBufferSizeOfActiveDevice(), driverValue);
        QCOMPARE(combo->currentData().toString(), shown);
        // The report follows the call, refused or not, with the value the page shows
        // afterwards: a refused pick reports the driver's value.
        QCOMPARE(AttributeTriples::of(spy), (Reports{{"SettingsAudio", row, shown}}));
    }

    void safeModeSwitch_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }

    void safeModeSwitch()
    {
        QFETCH(bool, refused);
        if (refused) {
            // Safe mode is refused through the buffer size function: when that call fails,
            // setSafeModeOfActiveDevice() warns and the mode stays off.
            driver.failNextCalls(QStringLiteral("TUSBAUDIO_SetASIOBufferPreferredSize"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setSafeModeOfActiveDevice //")));
        }
        QSignalSpy spy(page.get(), &WidgetAudio1::attributeChanged);
        // The switch starts off, so the click asks for on. Accepted, it stays checked and reports
        // 1; refused, it falls back to unchecked and reports 0.
        safeMode()->click();
        QCOMPARE(api.getSafeModeOfActiveDevice(), !refused);
        QCOMPARE(safeMode()->isChecked(), !refused);
        QCOMPARE(AttributeTriples::of(spy), (Reports{{"SettingsAudio", "SafeMode", refused ? "0" : "1"}}));
    }

    void settersStaySilent()
    {
        QSignalSpy spy(page.get(), &WidgetAudio1::attributeChanged);
        // The repeated 48000 is listed once. The unit belongs to the item text only; the item data
        // stays the bare number.
        page->setSampleRateList({44100, 48000, 48000}, 48000);
        QCOMPARE(itemTexts(rates()), (QStringList{"44100 Hz", "48000 Hz"}));
        QCOMPARE(rates()->currentData().toString(), QStringLiteral("48000"));
        // A current value that is not listed leaves the first item current.
        page->setBufferSizeList({128, 512, 128}, 333);
        QCOMPARE(itemTexts(sizes()), (QStringList{"128", "512"}));
        QCOMPARE(sizes()->currentIndex(), 0);
        // An empty list removes the old items, even though a current value of 128 is passed with
        // it.
        page->setBufferSizeList({}, 128);
        QCOMPARE(sizes()->count(), 0);
        page->setSafeMode(true);
        QVERIFY(safeMode()->isChecked());
        page->setSafeMode(false);
        QVERIFY(!safeMode()->isChecked());
        // Covers the setters above together: neither the lists nor the two changes of the switch
        // made a driver call.
        QCOMPARE(driver.callLog(), QStringList());
        QVERIFY(spy.isEmpty());
    }

    void captions_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("initial") << QStringList() << QStringList{"Sample Rate", "Buffer Size", "Safe mode"};
        QTest::newRow("Chinese") << QStringList{"Chinese"} << QStringList{"采样率", "缓冲区大小", "安全模式"};
        QTest::newRow("back to English") << QStringList{"Chinese", "English"}
                                         << QStringList{"Sample Rate", "Buffer Size", "Safe mode"};
        QTest::newRow("unknown language ignored")
            << QStringList{"Chinese", "German"} << QStringList{"采样率", "缓冲区大小", "安全模式"};
    }

    void captions()
    {
        QFETCH(QStringList, languages);
        QFETCH(QStringList, expected);
        // The languages are applied in order and only the final captions are compared. German
        // after Chinese must therefore leave the Chinese captions, not bring back the English
        // ones.
        for (const QString& language : languages)
            page->appSettingChanged(QString(), QStringLiteral("Language"), language);
        QStringList texts;
        for (const char* name : {"label1", "label2", "label3"})
            texts << page->findChild<QLabel*>(QLatin1String(name))->text();
        QCOMPARE(texts, expected);
    }

    void rowsAreLaidOutFromTheFirstRow()
    {
        QCOMPARE(page->rowCount(), 3);
        page->setFont(GlobalFont::font());
        page->resize(600, 300);
        page->show();
        // The geometry is read only once the window is exposed, when the resize has reached the
        // rows.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* row1 = page->findChild<QWidget*>(QStringLiteral("widget1"));
        auto* row3 = page->findChild<QWidget*>(QStringLiteral("widget3"));
        // The row's size is measured and the rest derived from it, with fractions cut off. For w =
        // 598 and R = 45: m = 5, ih = 35, g = 11. The combo is 119 wide and starts at 479; the
        // label starts at 46, is 422 wide and ends at 468, which leaves the gap of 11.
        const int w = row1->width();
        const int R = row1->height();
        const int m = int(R * 0.12);
        const int ih = R - 2 * m;
        const int g = int(w * 0.02);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("icon1"))->geometry(), QRect(0, m, ih, ih));
        QCOMPARE(rates()->geometry(), QRect(w - int(0.2 * w), m, int(0.2 * w), ih));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label1"))->geometry(),
                 QRect(g + ih, m, w - 2 * g - int(0.2 * w) - ih, ih));
        QCOMPARE(sizes()->width(), int(0.15 * w));
        // The switch ignores the margin m: it fills the row's height, is twice as wide as high and
        // ends at the right edge.
        QCOMPARE(safeMode()->geometry(),
                 QRect(row3->width() - 2 * row3->height(), 0, 2 * row3->height(), row3->height()));
        // The caption font fits 5.3 % of the page height: 15 px at 300.
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label2"))->font().pointSize(),
                 GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 15));
    }
};

DECKHAND_TEST_MAIN(TstWidgetAudio1)
#include "tst_WidgetAudio1.moc"
