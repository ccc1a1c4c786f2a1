// The auto-gain dialog on its own and run from a Pro-page IN 1 strip in its input section
// against DeviceR75 on the emulated R75. The modal loop is answered from inside.
#include "support/AppSettings.h"
#include "support/TestMain.h"

#include "InputPage.h"
#include "app/AppSettingsSubject.h"
#include "strips/input/AutoGainS1M1.h"
#include "strips/input/AutoGainS1M1_WidgetBase.h"
#include "support/ModalBoxDriver.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/PushButtonGroupS1M15.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/gauges/DialS1M5.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <climits>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// Ends the whole run when the button is missing: returning quietly could leave a modal dialog open
// with nothing to close it.
void press(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button)
        qFatal("no button %s", name);
    button->click();
}

bool waitForPage(AutoGainS1M1& dialog, int page)
{
    return QTest::qWaitFor([&] { return dialog.currentPage() == page; }, 10000);
}

// Starts a measurement on a dialog that is not run modally, feeds samples and waits for
// the result page.
int measure(AutoGainS1M1& dialog, const QList<float>& samples)
{
    // The samples below are added without returning to the event loop, so no timer tick can end
    // the count before the last one is in, even at an interval of 1.
    dialog.setTickInterval(1);
    dialog.setPageDelay(1);
    press(&dialog, "pushButtonStart");
    for (float sample : samples)
        dialog.addSample(sample);
    // Page 2 is the accepted result and page 3 the failure, so waiting for at least 2 covers both.
    // The -1 of a timeout matches no expected page.
    if (!QTest::qWaitFor([&] { return dialog.currentPage() >= 2; }, 10000))
        return -1;
    return dialog.currentPage();
}
} // namespace

// The dialog's pages are 0 start, 1 counting, 2 completed and 3 failed. Tests that open it through
// exec or a strip's AUTO button register their whenModal handler first, because that call does not
// return until the dialog ends. The handlers keep what they see in locals for later checks: a
// failing QVERIFY inside one would leave just the lambda and skip the press that ends the modal
// loop.
class TstAutoGainS1M1 : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test row, so a scale factor written by the size test does not reach the
    // next one.
    void init() { AppSettings().remove(QStringLiteral("ScaleFactor")); }

    // Both limits are inclusive: -6.0 and -70.0 pass, a tenth beyond either fails. Ten samples are
    // the least that give a level, as five are skipped and the next five averaged.
    void acceptedLevels_data()
    {
        QTest::addColumn<QList<float>>("samples");
        QTest::addColumn<int>("page");
        QTest::newRow("-6.0 passes") << QList<float>(10, -6.0f) << 2;
        QTest::newRow("-70.0 passes") << QList<float>(10, -70.0f) << 2;
        QTest::newRow("-5.9 fails") << QList<float>(10, -5.9f) << 3;
        QTest::newRow("-70.1 fails") << QList<float>(10, -70.1f) << 3;
        QTest::newRow("nine samples fail") << QList<float>(9, -20.0f) << 3;
        // The five loudest are skipped as peaks: the mean of the 6th to 10th.
        QTest::newRow("peaks skipped") << QList<float>{-1, -2, -3, -4, -5, -20, -20, -20, -20, -20, -80} << 2;
    }

    void acceptedLevels()
    {
        QFETCH(QList<float>, samples);
        QFETCH(int, page);
        AutoGainS1M1 dialog;
        QCOMPARE(measure(dialog, samples), page);
        // This picks the row with eleven samples. Sorted by loudness, -1 to -5 are dropped and
        // five times -20 is averaged; the -80 in eleventh place is not used. A mean of all eleven
        // would be about -17.7, and one of the six after the peaks would be -30.
        if (page == 2 && samples.size() > 10)
            QCOMPARE(dialog.measuredLevel(), -20.0f);
    }

    // Ten samples of -20 would pass if they counted, so page 3 shows that those added before Start
    // were not kept. Those added after the result must leave the level at 0.
    void samplesOutsideTheCountAreIgnored()
    {
        AutoGainS1M1 dialog;
        for (int i = 0; i < 10; ++i)
            dialog.addSample(-20.0f);
        QCOMPARE(measure(dialog, {}), 3);
        for (int i = 0; i < 10; ++i)
            dialog.addSample(-20.0f);
        QCOMPARE(dialog.measuredLevel(), 0.0f);
    }

    void retryMeasuresAgainWithoutASecondStart()
    {
        AutoGainS1M1 dialog;
        QSignalSpy starts(&dialog, SIGNAL(attributeChanged(QString, QString)));
        QCOMPARE(measure(dialog, {}), 3);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.at(0), (QList<QVariant>{"Start", "1"}));
        // Retry goes straight back to counting with the interval and delay that measure set. The
        // spy still holds one "Start" at the end, so a listener hears it once however often the
        // user retries.
        press(&dialog, "pushButtonRetry");
        QCOMPARE(dialog.currentPage(), 1);
        for (int i = 0; i < 10; ++i)
            dialog.addSample(-30.0f);
        QVERIFY(waitForPage(dialog, 2));
        QCOMPARE(starts.count(), 1);
    }

    void closeDuringTheCountLeavesNoPageSwitch()
    {
        AutoGainS1M1 dialog;
        dialog.setTickInterval(1);
        // The long delay opens a gap between the end of the count and the result page, so that the
        // close can fall into it.
        dialog.setPageDelay(300);
        int pageAfterClose = -1;
        int pageOfSecondRun = -1;
        bool ended = false;
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            press(modal, "pushButtonStart");
            for (int i = 0; i < 10; ++i)
                dialog.addSample(-20.0f);
            // The count has ended and the result page is pending: close now.
            ended = QTest::qWaitFor([&] { return !dialog.isCounting(); }, 10000);
            press(modal, "buttonClose");
        });
        QCOMPARE(dialog.exec(), INT_MIN);
        // Twice the page delay, so a switch still pending after the close would have happened by
        // now. The dialog stays on the counting page, and the second run opens on page 0 and must
        // remain there just as long.
        QTest::qWait(600);
        pageAfterClose = dialog.currentPage();
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            QTest::qWait(600);
            pageOfSecondRun = dialog.currentPage();
            press(modal, "buttonClose");
        });
        QCOMPARE(dialog.exec(), INT_MIN);
        QVERIFY(ended);
        QCOMPARE(pageAfterClose, 1);
        QCOMPARE(pageOfSecondRun, 0);
    }

    // 1.5 times 266 by 260 is 399 by 390, so the expected size involves no rounding.
    void execSizeAndPlaceWithoutAMainWindow_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1.0") << "1.0" << QSize(266, 260);
        QTest::newRow("1.5") << "1.5" << QSize(399, 390);
    }

    void execSizeAndPlaceWithoutAMainWindow()
    {
        QFETCH(QString, scale);
        QFETCH(QSize, size);
        AppSettings().setValue(QStringLiteral("ScaleFactor"), scale.toFloat());
        QVERIFY(AppSettingsSubject::instance().mMainWindow.isNull());
        AutoGainS1M1 dialog;
        QRect geometry;
        QSize minimum;
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            geometry = modal->geometry();
            minimum = modal->minimumSize();
            press(modal, "buttonClose");
        });
        QCOMPARE(dialog.exec(), INT_MIN);
        QCOMPARE(geometry.size(), size);
        QCOMPARE(minimum, size);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // QRect::center works in whole pixels for the dialog and for the screen, so a small offset
        // is accepted.
        QVERIFY2((geometry.center() - centre).manhattanLength() <= 2, "centred on the screen");
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English")
            << "English"
            << QStringList{"Click Start\nto begin autogain match",
                           "(input gain will reset to 0)",
                           "Start",
                           "Detecting IN1 level......\nPlease perform into \nthe microphone.",
                           "Cancel",
                           "Autogain match\nhas been completed",
                           "Back",
                           "Apply",
                           "Autogain detection failed.\nPlease check your device\nconnection and try again",
                           "Retry"};
        QTest::newRow("Chinese") << "Chinese"
                                 << QStringList{QStringLiteral("点击\"开始\"进行自动增益匹配"),
                                                QStringLiteral("(输入增益将重置为0)"),
                                                QStringLiteral("开始"),
                                                QStringLiteral("检测输入1电平中......\n请对麦克风演奏"),
                                                QStringLiteral("取消"),
                                                QStringLiteral("自动增益匹配已完成"),
                                                QStringLiteral("返回"),
                                                QStringLiteral("应用"),
                                                QStringLiteral("自动增益检测失败,\n请检查设备连接并重试"),
                                                QStringLiteral("重试")};
    }

    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        AutoGainS1M1 dialog;
        dialog.setChannelName({{"English", "IN1"}, {"Chinese", QStringLiteral("输入1")}});
        auto shown = [&] {
            QStringList all;
            // The order is page by page with labels before buttons, and the expected lists follow
            // it: 3, 2, 3 and 2 texts, ten in all.
            for (int index = 0; index < 4; ++index) {
                AutoGainS1M1_WidgetBase* page = dialog.page(index);
                for (int i = 0; i < page->labelCount(); ++i)
                    all << page->label(i)->text();
                for (int i = 0; i < page->buttonCount(); ++i)
                    all << page->button(i)->text();
            }
            return all;
        };
        dialog.setLanguage(language);
        QCOMPARE(shown(), texts);
        // An unknown language leaves the texts as they are. The Chinese row shows that there is no
        // fallback to English.
        dialog.setLanguage("German");
        QCOMPARE(shown(), texts);
    }

    void theStripPassesTheLanguageOn()
    {
        InputPage page(PageKind::ZT40, false);
        auto* strip = page.in2;
        strip->appSettingChanged(QString(), "Language", "Chinese");
        QCOMPARE(strip->autoGain().page(1)->label(0)->text(), QStringLiteral("检测输入2电平中......\n请对麦克风演奏"));
        // A change of another setting must not touch the language, so the start button still reads
        // Chinese afterwards.
        strip->appSettingChanged(QString(), "ScaleFactor", "1.5");
        QCOMPARE(strip->autoGain().page(0)->button(0)->text(), QStringLiteral("开始"));
    }

    // AUTO is in group 2 here, but in group 3 on the Pro page. The gain address differs too:
    // 0x2105 carries GAIN on the ZT40 and MUTE on the R75. The strip is not muted, so the run
    // reports just the gain going to 0 and back to 26.
    void zt40AutoSitsWithSoloAndMute()
    {
        InputPage page(PageKind::ZT40);
        page.loadQuietly();
        MicInputStrip* strip = page.in1;
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            press(modal, "pushButtonStart");
            press(modal, "pushButtonCancel");
        });
        InputPage::click<PushButtonGroupS1M15>(strip, "widgetPushButtonGroup2", "AUTO");
        QCOMPARE(InputPage::state<PushButtonGroupS1M15>(strip, "widgetPushButtonGroup2", "AUTO"), QStringLiteral("0"));
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN1", "GAIN", "0"}, {"Input_IN1", "GAIN", "26"}}));
        QCOMPARE(page.frames(), (QList<Frame>{{0x2105, 0}, {0x2105, 26}}));
    }

    // Levels are tenths of a dB. In the first row the five loudest are skipped and -25 to -29
    // average to -27, which gives 22. The rows fit -5 minus the level with the fraction dropped:
    // -30.7 gives 25.7 and so 25, and -6 gives 1.
    void applyThroughTheStrip_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("gain");
        QTest::newRow("-20 ... -29 dB") << QList<int>{-200, -210, -220, -230, -240, -250, -260, -270, -280, -290} << 22;
        QTest::newRow("-30.7 dB") << QList<int>(10, -307) << 25;
        QTest::newRow("-6 dB") << QList<int>(10, -60) << 1;
    }

    void applyThroughTheStrip()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, gain);
        InputPage page(PageKind::Pro);
        page.loadQuietly();
        MicInputStrip* strip = page.in1;
        strip->autoGain().setTickInterval(1);
        strip->autoGain().setPageDelay(1);
        QList<Triple> atStart;
        QVariant storedAtStart;
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            press(modal, "pushButtonStart");
            // Read while the dialog is still open: gain 0 has gone out, but the store keeps 26.
            // The measuring gain is never stored, so the user's own value survives until Apply
            // replaces it.
            atStart = page.bench.sent();
            storedAtStart = page.bench.stored("Input_IN1", "GAIN");
            for (int level : levels)
                strip->setMeterLevel(level);
            waitForPage(strip->autoGain(), 2);
            press(modal, "pushButtonApply");
        });
        InputPage::click<PushButtonGroupS1M12>(strip, "widgetPushButtonGroup3", "AUTO");
        QCOMPARE(atStart, (QList<Triple>{{"Input_IN1", "GAIN", "0"}}));
        QCOMPARE(storedAtStart.toFloat(), 26.0f);
        QCOMPARE(strip->findChild<DialS1M5*>("widgetDial")->getValue(), float(gain));
        QCOMPARE(page.bench.sent().mid(1), (QList<Triple>{{"Input_IN1", "GAIN", QString::number(gain)}}));
        QCOMPARE(page.bench.stored("Input_IN1", "GAIN").toFloat(), float(gain));
        QCOMPARE(InputPage::state<PushButtonGroupS1M12>(strip, "widgetPushButtonGroup3", "AUTO"), QStringLiteral("0"));
        QCOMPARE(page.frames(), (QList<Frame>{{0x2104, 0}, {0x2104, gain}}));
    }

    // Two rows end while the count is running. "Back" needs an accepted level to reach its page,
    // and the last row runs the count out without samples to reach the failure page.
    void endingWithoutApplyRestoresTheGain_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("complete");
        QTest::newRow("Cancel") << "pushButtonCancel" << false;
        QTest::newRow("Back") << "pushButtonBack" << true;
        QTest::newRow("close") << "buttonClose" << false;
        QTest::newRow("close after failure") << "buttonClose" << true;
    }

    void endingWithoutApplyRestoresTheGain()
    {
        QFETCH(QString, button);
        QFETCH(bool, complete);
        InputPage page(PageKind::Pro);
        page.loadQuietly();
        MicInputStrip* strip = page.in1;
        // Muted first so that the measurement has a mute to lift. The reports expected at the end
        // hold no MUTE "1", so the gain is put back but the mute is not.
        InputPage::click<PushButtonGroupS1M3>(strip, "widgetPushButtonGroup2", "MUTE");
        page.frames();
        page.bench.clearTriples();
        // An interval of 1000 keeps the count running when the button is pressed at once; 1 lets
        // it run out in the rows that wait for a result.
        strip->autoGain().setTickInterval(complete ? 1 : 1000);
        strip->autoGain().setPageDelay(1);
        bool reached = true;
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            press(modal, "pushButtonStart");
            if (complete) {
                if (button == "pushButtonBack")
                    for (int i = 0; i < 10; ++i)
                        strip->setMeterLevel(-250);
                reached = QTest::qWaitFor([&] { return strip->autoGain().currentPage() >= 2; }, 10000);
            }
            press(modal, button.toLatin1().constData());
        });
        InputPage::click<PushButtonGroupS1M12>(strip, "widgetPushButtonGroup3", "AUTO");
        QVERIFY(reached);
        QVERIFY(!strip->autoGain().isCounting());
        QCOMPARE(strip->findChild<DialS1M5*>("widgetDial")->getValue(), 26.0f);
        // The measurement unmutes (gain change), then the pre-run gain goes out again.
        QCOMPARE(page.bench.sent(),
                 (QList<Triple>{{"Input_IN1", "GAIN", "0"}, {"Input_IN1", "MUTE", "0"}, {"Input_IN1", "GAIN", "26"}}));
        QCOMPARE(page.bench.stored("Input_IN1", "GAIN").toFloat(), 26.0f);
        QCOMPARE(InputPage::state<PushButtonGroupS1M12>(strip, "widgetPushButtonGroup3", "AUTO"), QStringLiteral("0"));
    }
};

DECKHAND_TEST_MAIN(TstAutoGainS1M1)
#include "tst_AutoGainS1M1.moc"
