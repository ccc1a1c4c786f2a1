// Reactions of the R75 window between its widgets on the Live and Pro audio pages: the
// IN 1/IN 2 balance relay, the dialogs the input and output strips open and switch, the
// compressor block and dialog following each other, the ducking switch, the settings
// button of the logo headers, splitter keys, closing, and the workspace announcements.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "mainwindow/SplitterStates.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldHeadS1M2.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M2.h"
#include "strips/input/InputS1M4.h"
#include "strips/input/InputS1M5.h"
#include "strips/mixer/MixerS1M3.h"
#include "strips/origin/OutputS1M4.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

using namespace MainWindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

// Looks for the first group class and falls back to the second, since a strip may carry either. A
// strip with neither gives "no group", so a comparison with "0" or "1" fails with readable text
// instead of dereferencing null.
QString buttonState(QWidget* strip, const QString& button)
{
    if (auto* group = strip->findChild<PushButtonGroupS1M11*>())
        return group->getButtonState(button);
    if (auto* group = strip->findChild<PushButtonGroupS1M12*>())
        return group->getButtonState(button);
    return QStringLiteral("no group");
}

// Counts the recorded emissions whose second argument, the attribute name, matches. The arguments
// are object name, attribute and value, hence index 1; other attributes on the same signal are
// ignored.
int countAttribute(const QSignalSpy& spy, const QString& attribute)
{
    int count = 0;
    for (const QList<QVariant>& call : spy)
        if (call.value(1).toString() == attribute)
            ++count;
    return count;
}

} // namespace

// The tests emit a widget's attributeChanged themselves in place of a user's action, so what is
// checked is how the window reacts to the signal. A spy on that same signal also records the
// test's own emission.
class TstMainWindowReactions : public QObject
{
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(prepareProcess()); }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // inherit one another's settings.
    void init() { resetEachTest(QStringLiteral("1")); }

    // The attribute and value are what the input strip reports; balance is what the pair must then
    // hold on that input's side, and sends tells whether the pair must report it onward.
    void balanceRelay_data()
    {
        QTest::addColumn<bool>("in1");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("balance");
        QTest::addColumn<bool>("sends");
        QTest::newRow("IN 1 move") << true << "Balance"
                                   << "40" << 40 << true;
        QTest::newRow("IN 2 move") << false << "Balance"
                                   << "30" << 30 << true;
        // Rounding half up would give 101, so 100 shows that the fraction is dropped.
        QTest::newRow("fraction truncated") << false << "Balance"
                                            << "100.5" << 100 << true;
        // BalanceLoad takes the value over like Balance does, but the pair must stay quiet about
        // it.
        QTest::newRow("load only stores") << true << "BalanceLoad"
                                          << "25" << 25 << false;
        // Text that is no number counts as 0 and is still sent. As the side starts at 70, ending
        // at 0 shows that the report was acted on, not ignored.
        QTest::newRow("not a number") << true << "Balance"
                                      << "left" << 0 << true;
    }

    void balanceRelay()
    {
        QFETCH(bool, in1);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(int, balance);
        QFETCH(bool, sends);
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        MixerS1M3* pair = window.livePage().mixerIN12;
        // Both sides start at 70, which no row expects as its result, so a side that changed can
        // be told from one that did not. The spy is created afterwards and sees nothing of this
        // setup.
        pair->setBalanceLeft(70, false)->setBalanceRight(70, false);
        QSignalSpy sent(pair, &StripBase::attributeChanged);
        // The cast gives both branches of the conditional the common type StripBase*.
        StripBase* strip = in1 ? static_cast<StripBase*>(window.livePage().in1) : window.livePage().in2;
        emit strip->attributeChanged(strip->objectName(), attribute, value);
        // IN 1 drives the left balance and IN 2 the right. In the "IN 1 move" row left becomes 40
        // while right must keep its 70.
        QCOMPARE(in1 ? pair->balanceLeft() : pair->balanceRight(), balance);
        QCOMPARE(in1 ? pair->balanceRight() : pair->balanceLeft(), 70);
        QCOMPARE(sent.isEmpty(), !sends);
    }

    // The two inputs share one ducking window but have an equalizer each. "Show" toggles in both
    // cases, so the steps depend on what the earlier ones left open.
    void inputStripsOpenAndSwitchTheirDialogs()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        StripBase* in1 = window.livePage().in1;
        StripBase* in2 = window.livePage().in2;
        // Reports under the strip's own object name, as the strip itself would.
        auto say = [](StripBase* strip, const char* attribute, const char* value) {
            emit strip->attributeChanged(strip->objectName(), QLatin1String(attribute), QLatin1String(value));
        };

        say(in1, "DUCKING", "Show");
        QVERIFY(window.duckingWindow().isVisible());
        // The second "Show" comes from the other input and closes the window the first one opened,
        // which proves that both work on the same window.
        say(in2, "DUCKING", "Show");
        QVERIFY(!window.duckingWindow().isVisible());

        // Switching ducking on with send: the window reports the switch, which lights the
        // DUCKING buttons of both inputs.
        say(in1, "DUCKING", "On");
        // The button is read on the input that did not speak, so its state can only have come
        // through the window.
        QCOMPARE(buttonState(window.livePage().in2, "DUCKING"), QStringLiteral("1"));
        say(in2, "DUCKING", "Off");
        QCOMPARE(buttonState(window.livePage().in1, "DUCKING"), QStringLiteral("0"));

        say(in2, "EQ", "Show");
        QVERIFY(window.equalizerIn2().isVisible());
        QVERIFY(!window.equalizerIn1().isVisible());
        // Asking again from the same strip closes its equalizer.
        say(in2, "EQ", "Show");
        QVERIFY(!window.equalizerIn2().isVisible());

        // "On" switches the equalizer with send; its report lights the IN 2 buttons of the
        // Live and Pro pages, silently.
        QSignalSpy eqSent(&window.equalizerIn2(), &EqualizerBase::attributeChanged);
        // The report below comes from the Live strip, so this spy would record only what the Pro
        // strip emits when its button is lit.
        QSignalSpy proSent(window.proPage().in2, &StripBase::attributeChanged);
        say(in2, "EQ", "On");
        QCOMPARE(countAttribute(eqSent, "Switch"), 1);
        QCOMPARE(buttonState(window.livePage().in2, "EQ"), QStringLiteral("1"));
        QCOMPARE(buttonState(window.proPage().in2, "EQ"), QStringLiteral("1"));
        QCOMPARE(buttonState(window.proPage().in1, "EQ"), QStringLiteral("0"));
        QCOMPARE(proSent.count(), 0);

        // Other attributes cause nothing here.
        say(in1, "MUTE", "1");
        // Both were hidden before this step: the second "Show" closed the ducking window and the
        // IN 1 equalizer was never opened. One that is visible now was opened by the mute report.
        QVERIFY(!window.duckingWindow().isVisible());
        QVERIFY(!window.equalizerIn1().isVisible());
    }

    // A switch report counts only when the name it carries belongs to the dialog that emits it.
    void equalizerReportMustNameItsDialog()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageProf);
        // The IN 1 dialog speaks under the IN 2 name. Going by sender alone would light IN 1 and
        // going by name alone would light IN 2; neither may happen.
        emit window.equalizerIn1().attributeChanged(QStringLiteral("EQ_IN2"), QStringLiteral("Switch"),
                                                   QStringLiteral("1"));
        QCOMPARE(buttonState(window.proPage().in1, "EQ"), QStringLiteral("0"));
        QCOMPARE(buttonState(window.proPage().in2, "EQ"), QStringLiteral("0"));
        emit window.equalizerIn1().attributeChanged(QStringLiteral("EQ_IN1"), QStringLiteral("Switch"),
                                                   QStringLiteral("1"));
        QCOMPARE(buttonState(window.proPage().in1, "EQ"), QStringLiteral("1"));
        // The Live strip follows too, although the Pro page is the one selected.
        QCOMPARE(buttonState(window.livePage().in1, "EQ"), QStringLiteral("1"));
    }

    // Gain and switch are followed in both directions: first from the strip to its equalizer, then
    // from the equalizer back to the strip.
    void headphoneStripAndItsEqualizer()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageProf);
        window.show();
        OutputS1M4* hp = window.proPage().outputHp;
        emit hp->attributeChanged(QStringLiteral("Output_HP"), QStringLiteral("GAINLeft"), QStringLiteral("-12"));
        // QCOMPARE wants both sides of one type, hence the cast to double.
        QCOMPARE(double(window.equalizerHp().outputSlider()->getValue()), -12.0);
        emit hp->attributeChanged(QStringLiteral("Output_HP"), QStringLiteral("EQ"), QStringLiteral("Show"));
        QVERIFY(window.equalizerHp().isVisible());
        emit hp->attributeChanged(QStringLiteral("Output_HP"), QStringLiteral("EQ"), QStringLiteral("Show"));
        QVERIFY(!window.equalizerHp().isVisible());

        // Created after the strip's emissions above, so it records only how the strip answers the
        // equalizer's reports.
        QSignalSpy hpSent(hp, &StripBase::attributeChanged);
        emit window.equalizerHp().attributeChanged(QStringLiteral("EQ_HP"), QStringLiteral("GainOutputLeft"),
                                                  QStringLiteral("-20"));
        // -20 differs from the -12 used in the other direction, so a value left over from there
        // cannot pass.
        QCOMPARE(double(hp->findChild<VSliderS1M2*>("widgetLinkedVSlider")->getValue()), -20.0);
        emit window.equalizerHp().attributeChanged(QStringLiteral("EQ_HP"), QStringLiteral("Switch"),
                                                  QStringLiteral("1"));
        QVERIFY(hp->isEqOn());
        // The strip takes over the switch without reporting EQ itself; such a report would go back
        // to the equalizer that caused it.
        QCOMPARE(countAttribute(hpSent, "EQ"), 0);
    }

    // Bypass and Switch are opposites: bypass "1" on the panel means the dialog's switch is off.
    void compressorBlockAndDialogFollowEachOther()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        R75_PrivateWidget3* panel = window.livePage().effect;
        auto* dialogSwitch = window.compressorDialog().findChild<QPushButton*>("Switch");
        auto* panelBypass = panel->findChild<QPushButton*>("compressBypass");
        // The compressor starts switched on so that the bypass below has something to change. The
        // spies come later and do not count this call.
        window.compressorDialog().setSwitch(true, false);

        QSignalSpy panelSent(panel, &StripBase::attributeChanged);
        QSignalSpy dialogSent(&window.compressorDialog(), &CompressorS1M1::attributeChanged);
        emit panel->attributeChanged(QStringLiteral("Effect_Integration"), QStringLiteral("Bypass"),
                                     QStringLiteral("1"));
        QVERIFY(!dialogSwitch->isChecked());
        // The dialog must report the change exactly once; a second report would mean the two
        // widgets answer each other.
        QCOMPARE(countAttribute(dialogSent, "Switch"), 1);
        // The dialog's report sets the panel silently: only the test's own report is seen.
        QVERIFY(panelBypass->isChecked());
        QCOMPARE(panelSent.count(), 1);

        emit panel->attributeChanged(QStringLiteral("Effect_Integration"), QStringLiteral("Threshold"),
                                     QStringLiteral("-20"));
        QCOMPARE(double(window.compressorDialog().findChild<DialS1M5*>("Threshold")->getValue()), -20.0);

        // Here "Show" is the attribute itself and its value is empty, unlike the input strips,
        // where it is the value of DUCKING or EQ.
        emit panel->attributeChanged(QStringLiteral("Effect_Integration"), QStringLiteral("Show"), QString());
        QVERIFY(window.compressorDialog().isVisible());

        // Moving the dialog's curve redraws the panel's small one.
        QWidget* smallCurve = panel->findChild<QWidget*>("widgetCompress");
        // The picture is taken with the threshold at -20, so the move to -40 has to change it. The
        // retry grabs a new picture each time, as the redraw may come later.
        const QImage before = smallCurve->grab().toImage();
        window.compressorDialog().setThreshold(-40, true);
        QTRY_VERIFY_WITH_TIMEOUT(smallCurve->grab().toImage() != before, 10000);

        // Closing the window leaves the compressor dialog open and hides the others.
        window.duckingWindow().show();
        // The dialogs are opened first so that finding them hidden after the close means
        // something. The compressor dialog is still open from its "Show" above.
        window.equalizerHp().show();
        window.equalizerIn1().show();
        window.close();
        QVERIFY(window.compressorDialog().isVisible());
        QVERIFY(!window.duckingWindow().isVisible());
        QVERIFY(!window.equalizerHp().isVisible());
        QVERIFY(!window.equalizerIn1().isVisible());
    }

    void logoHeaderOpensTheSettings()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        // Emitted on the header in the form, as its settings button would report a click.
        emit window.form()->PageTyroFieldHead->attributeChanged(QStringLiteral("SystemSettings"),
                                                               QStringLiteral("Clicked"), QStringLiteral("1"));
        QVERIFY(window.settingsDialog().isVisible());
    }

    // Each row pairs a splitter's object name with the settings key that holds its state. The two
    // Live splitters have separate keys.
    void splittersRememberTheirState_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("splitter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("closed"); // the window goes before the drag has rested
        QTest::newRow("Live inputs") << int(MainWindow_R75::PageLive) << "PageLiveSplitterIE_MLO"
                                     << "R75/PageLiveFactor1" << false;
        QTest::newRow("Live outputs") << int(MainWindow_R75::PageLive) << "PageLiveSplitterL_O"
                                      << "R75/PageLiveFactor2" << false;
        QTest::newRow("Pro") << int(MainWindow_R75::PageProf) << "PageProfSplitterIL_MO"
                             << "R75/PageProfFactor1" << false;
        // Same splitter and key as the first row, but the window is destroyed without waiting, so
        // the pending state must be stored on the way out.
        QTest::newRow("Live inputs, the window closed at once")
            << int(MainWindow_R75::PageLive) << "PageLiveSplitterIE_MLO"
            << "R75/PageLiveFactor1" << true;
    }

    // A drag moves a splitter many times: its state is stored once the drag has rested, or
    // when the window goes, never at each move (each would be a settings write).
    void splittersRememberTheirState()
    {
        QFETCH(int, page);
        QFETCH(QString, splitter);
        QFETCH(QString, key);
        QFETCH(bool, closed);
        // Declared outside the inner block, so it outlives the window and can be compared after
        // the window is destroyed.
        QByteArray state;
        {
            MainWindow_R75 window;
            window.setPage(page);
            window.show();
            auto* widget = window.findChild<QSplitter*>(splitter);
            QVERIFY(widget);
            const QByteArray before = AppSettings().value(key).toByteArray();
            const QList<int> sizes = widget->sizes();
            // Moves 100 pixels from the second pane to the first and keeps their sum. QSplitter
            // does not emit splitterMoved for setSizes, which is why the loop below emits it by
            // hand.
            widget->setSizes({sizes.at(0) + 100, sizes.at(1) - 100});
            state = widget->saveState();
            // Without a difference from the stored value the checks below would prove nothing.
            QVERIFY(state != before);
            for (int move = 0; move < 20; ++move)
                emit widget->splitterMoved(sizes.at(0) + 100, 1);
            // The twenty moves run without returning to the event loop, so no timer can have fired
            // yet. A changed value here would mean a write made directly by a move.
            QCOMPARE(AppSettings().value(key).toByteArray(), before);
            if (!closed)
                QTRY_COMPARE_WITH_TIMEOUT(AppSettings().value(key).toByteArray(), state, 10000);
        }
        // Read after the window is gone. For the closed row this is where the storing is proved;
        // for the others it shows that closing kept the value.
        QCOMPARE(AppSettings().value(key).toByteArray(), state);
    }

    // A drag that goes on longer than the rest is stored once it rests, not while it goes on:
    // the moves come every tenth of the rest, and between two of them what is stored stays.
    // A pause between moves as long as the rest (a loaded machine makes one) may store the
    // state, so no look is made across one.
    void longDragIsStoredOnceItRests()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        QSplitter* splitter = window.form()->PageLiveSplitterIE_MLO;
        const QString key = QStringLiteral("R75/PageLiveFactor1");
        const QByteArray before = AppSettingsSubject::value(key).toByteArray();
        const QList<int> sizes = splitter->sizes();
        // What the previous tick read; a look compares the present value with it.
        QByteArray stored = before;
        int looks = 0;
        QStringList storedInDrag;
        // Stays invalid until the first move, so the first tick makes no look.
        QElapsedTimer sinceMove;
        QElapsedTimer dragging;
        // Declared after the locals its lambda captures, so it is destroyed before them when a
        // check returns early.
        QTimer mover;
        mover.setInterval(SplitterStates::RestMs / 10);
        connect(&mover, &QTimer::timeout, this, [&] {
            const QByteArray now = AppSettingsSubject::value(key).toByteArray();
            // With a rest of 500 ms, for example, ticks come every 50 ms and a look counts only if
            // the last move is less than 450 ms old. The missing tenth is a margin before a store
            // becomes legitimate.
            if (sinceMove.isValid() && sinceMove.elapsed() < SplitterStates::RestMs * 9 / 10) {
                ++looks;
                if (now != stored)
                    storedInDrag << QStringLiteral("%1 ms into the drag").arg(dragging.elapsed());
            }
            // Updated even when no look was made, so a store allowed by a long pause is not blamed
            // on the next look.
            stored = now;
            // The drag lasts three rests, long enough for a timer that moves fail to restart to
            // show itself.
            if (dragging.elapsed() >= 3 * SplitterStates::RestMs) {
                mover.stop();
                return;
            }
            // Every move leaves the panes other than they were before the drag.
            const int step = 10 * int(dragging.elapsed() / 10 % 5 + 1);
            splitter->setSizes({sizes.at(0) + step, sizes.at(1) - step});
            emit splitter->splitterMoved(sizes.at(0) + step, 1);
            sinceMove.start();
        });
        // Started before the mover, since the lambda reads its elapsed time on the first tick.
        dragging.start();
        mover.start();
        QTRY_VERIFY_WITH_TIMEOUT(!mover.isActive(), 60000);
        QVERIFY2(storedInDrag.isEmpty(), qPrintable(QStringLiteral("stored while dragged, seen ") +
                                                     storedInDrag.join(QStringLiteral(", "))));
        // On a machine so slow that every pause was too long, an empty list would prove nothing.
        QVERIFY(looks > 0);
        // Once it rests, the state it rests in is stored.
        QVERIFY(splitter->saveState() != before);
        QTRY_COMPARE_WITH_TIMEOUT(AppSettingsSubject::value(key).toByteArray(), splitter->saveState(), 10000);
    }

    // Opening a workspace announces the load to the device around everything it sends, and
    // then asks for the device's state.
    void workspaceLoadIsAnnounced()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        MainWindow_R75 window;
        // Created before the device is opened, so authSettled can see the reports from the start.
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        // The opening exchange has to be over before the written reports are cleared, or its
        // frames would mix with those of the load.
        QTRY_VERIFY_WITH_TIMEOUT(!window.loadingWindow().isVisible(), 10000);
        device->clearWrittenReports();

        const QString name = AppSettings().value(QStringLiteral("R75/R75_Live_Workspace")).toString();
        QVERIFY(!name.isEmpty());
        // The load is set off through the shared subject, not by a call on the window.
        WorkspaceSubject::instance().modifyWorkspace(name, WorkspaceSubject::EditMode::SaveOnRequest);
        // Sent after the load as an end marker: the frames written before it belong to the load.
        window.device().in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), QStringLiteral("HeartBeat"),
                                                        QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(countAddress(device, HeartBeatAddress) > 0, 10000);
        // The load is written before the marker heart beat; what follows it (the pollers on a
        // slow machine) is no part of the load.
        QList<Frame> frames;
        for (const Frame& frame : device->writtenFrames()) {
            if (frame.address == HeartBeatAddress)
                break;
            frames.append(frame);
        }
        // At least 11 frames: the two announcements and the sync request take three, leaving eight
        // or more for the workspace itself. It also keeps the index size() - 2 below valid.
        QVERIFY(frames.size() > 10);
        QCOMPARE(frames.first(), (Frame{0x1120, 1}));
        // The load ends with the closing announcement and then the sync request, in that order.
        QCOMPARE(frames.at(frames.size() - 2), (Frame{0x1120, 0}));
        QCOMPARE(frames.last(), (Frame{NeedSyncAddress, 1}));
        // With the first and the last but one already checked, a total of two rules out another
        // announcement in between.
        QCOMPARE(frames.count(Frame{0x1120, 1}) + frames.count(Frame{0x1120, 0}), 2);
        QCOMPARE(frames.count(Frame{NeedSyncAddress, 1}), 1);
    }
};

// The test class is declared in this source with Q_OBJECT, so its moc file has to be included here
// as well.
DECKHAND_TEST_MAIN(TstMainWindowReactions)
#include "tst_MainWindowReactions.moc"
