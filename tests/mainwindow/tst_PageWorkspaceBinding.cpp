// A page's workspace holds only the groups and keys its page binds, against the emulated R75:
// after the device switches from the Pro audio page to the Live page, the Live workspace
// holds what a Live page alone would have written; a report for a dialog or panel that the
// shown page does not bind moves it, is not stored in that page's workspace and is not undone
// by its next load, and the dialog shows its own page's values when that page is shown again.
// A dialog left open while the device switches to a page that does not bind it closes (on
// both models); one the new page binds stays open and keeps its changes in that page's
// workspace. A strip's auto-gain run open across the switch ends with its page and sets
// nothing on the device, which keeps what the page shown sent; a run open when the window
// goes to the tray ends too, one open when the window is minimised stays.
#include "mainwindow/PageRig.h"

#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "strips/input/AutoGainS1M1.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M5.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>

#include <climits>

#include <memory>

namespace {

// The page a device mode opens, and the page the Live streaming mode remembers.
struct Page
{
    WindowPage page;
    int mode;
    int remembered; // "R75/PageID" before the mode is answered; 0 leaves it
};

const Page kMobile{WindowPage::R75Mobile, 1, 0};
const Page kLive{WindowPage::R75Live, 2, int(MainWindow_R75::PageLive)};
const Page kEasy{WindowPage::R75Easy, 2, int(MainWindow_R75::PageTyro)};
const Page kPro{WindowPage::R75Pro, 3, 0};

// The device answers the authentication again with the page's mode: the window shows that
// page and opens its workspace.
bool show(PageRig& rig, const Page& page)
{
    if (page.remembered)
        AppSettings().setValue(QStringLiteral("R75/PageID"), page.remembered);
    return rig.authenticateAgain(page.mode) && rig.noneHeld();
}

// A dial of a dialog: of its first band for an equalizer.
DialS1M5* dialOf(PageRig& rig, const char* dialog, const char* control)
{
    QWidget* host = rig.object(dialog);
    if (auto* eq = qobject_cast<EqualizerDialog*>(host)) {
        const QList<EqWidgetIem*>& bands = eq->panel()->form().widgetController->items();
        host = bands.isEmpty() ? nullptr : bands.first();
    }
    return host ? host->findChild<DialS1M5*>(QString::fromLatin1(control)) : nullptr;
}

// What a dialog shows of the reported value: a band's gain dial, or a dial of the dialog.
QString shown(PageRig& rig, const char* dialog, const char* control)
{
    DialS1M5* dial = dialOf(rig, dialog, control);
    return dial ? dial->valueText() : QStringLiteral("?");
}

// The user turns a dial by notches of the mouse wheel.
void turn(DialS1M5* dial, int notches)
{
    const QPointF centre = QRectF(dial->rect()).center();
    QWheelEvent event(centre, dial->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dial, &event);
}

// Every key of the file, less the header the store writes.
QSet<QString> workspaceKeys(const WorkspaceFileReader& file)
{
    QSet<QString> keys;
    for (const QString& key : file.keys())
        if (!key.startsWith(QLatin1String("ConfigFileHeader/")))
            keys.insert(key);
    return keys;
}

QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

struct Row
{
    const char* name;
    Page home; // a page that binds the dialog
    Page away; // a page that does not
    const char* dialog;
    const char* control;
    const char* group; // the dialog's workspace group
    quint16 address;
    qint32 homeValue;
    const char* homeShown;
    qint32 awayValue;
    const char* awayShown;
};

// 0xA103 the headphone equalizer's band 1 gain, 0x9103 the IN 1 equalizer's band 1 gain
// (tenths of a dB); 0x4602 the compressor's threshold.
const QList<Row>& rows()
{
    static const QList<Row> list{
        {"HP equalizer on the Live page", kPro, kLive, "EQ_HP", "dialGain", "EQ_HP", 0xA103, 40, "+4.0", 60, "+6.0"},
        {"HP equalizer on the Mobile page", kPro, kMobile, "EQ_HP", "dialGain", "EQ_HP", 0xA103, 40, "+4.0", -30,
         "-3.0"},
        {"IN 1 equalizer on the Easy page", kLive, kEasy, "EQ_IN1", "dialGain", "EQ_IN1", 0x9103, 40, "+4.0", 60,
         "+6.0"},
        {"IN 2 equalizer on the Easy page", kMobile, kEasy, "EQ_IN2", "dialGain", "EQ_IN2", 0x9108, -50, "-5.0", 20,
         "+2.0"},
        {"compressor on the Pro audio page", kLive, kPro, "Compressor", "Threshold", "Compressor", 0x4602, -20, "-20dB",
         -10, "-10dB"},
    };
    return list;
}

// The ZT40: its Prof page binds its dialogs, its HiFi page (mode 3) owns no workspace.
const Page kZT40Prof{WindowPage::ZT40Prof, 1, 0};
const Page kZT40HiFi{WindowPage::ZT40Prof, 3, 0};

struct OpenRow
{
    const char* name;
    Page home;      // the page the dialog is opened on
    Page next;      // the page the device switches to meanwhile
    bool nextBinds; // whether that page binds the dialog
    const char* dialog;
    const char* control;
    const char* key; // the dialog's workspace key the control keeps, in its group
};

const QList<OpenRow>& openRows()
{
    static const QList<OpenRow> list{
        {"HP equalizer, Pro audio to Live", kPro, kLive, false, "EQ_HP", "dialGain", "EQ_HP/Eq@1"},
        {"compressor, Mobile to Pro audio", kMobile, kPro, false, "Compressor", "Threshold", "Compressor/Threshold"},
        {"ducking, Live to Easy", kLive, kEasy, false, "Ducking", "DialThreshold", "Ducking/Threshold"},
        {"IN 2 equalizer, Pro audio to Easy", kPro, kEasy, false, "EQ_IN2", "dialGain", "EQ_IN2/Eq@1"},
        {"IN 1 equalizer, Live to Pro audio", kLive, kPro, true, "EQ_IN1", "dialGain", "EQ_IN1/Eq@1"},
        {"compressor, Live to Mobile", kLive, kMobile, true, "Compressor", "Threshold", "Compressor/Threshold"},
        {"ZT40 HP equalizer, Prof to HiFi", kZT40Prof, kZT40HiFi, false, "EQ_HP", "dialGain", "EQ_HP/Eq@1"},
        {"ZT40 compressor IN 2, Prof to HiFi", kZT40Prof, kZT40HiFi, false, "Compressor_IN2", "Threshold",
         "Compressor_IN2/Threshold"},
        {"ZT40 denoise IN 1, Prof to HiFi", kZT40Prof, kZT40HiFi, false, "Denoise_IN1", "NoiseReduction",
         "Denoise_IN1/NoiseReduction"},
        {"ZT40 ducking, Prof to HiFi", kZT40Prof, kZT40HiFi, false, "Ducking", "DialThreshold", "Ducking/Threshold"},
    };
    return list;
}

// An input strip with an AUTO switch, its auto-gain run left open while the device switches
// to another page that shows its own strip of that input; 0x2104 and 0x2204 the gains of
// IN 1 and IN 2 (dB).
struct AutoRow
{
    const char* name;
    Page home;
    Page next;
    const char* strip;
    quint16 address;
    qint32 homeGain;
    qint32 nextGain;
};

const QList<AutoRow>& autoRows()
{
    static const QList<AutoRow> list{
        {"Live IN 1, Live to Pro audio", kLive, kPro, "Input_IN1", 0x2104, 20, 30},
        {"Mobile IN 2, Mobile to Live", kMobile, kLive, "Input_IN2", 0x2204, 25, 35},
    };
    return list;
}

// A strip of a page of the R75 window, shown or not.
QWidget* stripOn(PageRig& rig, WindowPage page, const char* name)
{
    MainWindow_R75Form* form = static_cast<MainWindow_R75*>(rig.window.get())->form();
    QWidget* pages[] = {form->PageMble, form->PageLive, form->PageTyro, form->PageProf};
    return pages[int(page)]->findChild<QWidget*>(QString::fromLatin1(name));
}

// The gain a strip's dial shows, in whole dB.
int shownGain(QWidget* strip)
{
    auto* dial = strip ? strip->findChild<DialS1M5*>(QStringLiteral("widgetDial")) : nullptr;
    return dial ? qRound(dial->getValue()) : INT_MIN;
}

// Counts the events of one type that reach the objects it filters.
class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, int* count) : mType(type), mCount(count) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == mType)
            ++*mCount;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type mType;
    int* mCount;
};

// The auto-gain run the window shows, if any.
AutoGainS1M1* shownAutoGain()
{
    AutoGainS1M1* run = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<AutoGainS1M1*>(top); dialog && dialog->isVisible())
            run = dialog;
    return run;
}

} // namespace

class TstPageWorkspaceBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    // The Live workspace after the Pro audio page holds the keys of a Live page alone: no
    // group of the Pro page's own dialogs, no key of the Pro strips (their ANTI) in the
    // groups the pages share by name.
    void liveWorkspaceAfterProHoldsLiveKeysOnly()
    {
        QSet<QString> liveAlone;
        {
            PageRig::freshWorld(WindowPage::R75Live);
            PageRig rig(WindowPage::R75Live);
            QVERIFY(rig.open());
            QVERIFY(show(rig, kLive));
            liveAlone = workspaceKeys(boundFileAsWritten());
        }
        QVERIFY(liveAlone.contains(QStringLiteral("Input_IN1/GAIN")));

        PageRig::freshWorld(WindowPage::R75Pro);
        PageRig rig(WindowPage::R75Pro);
        QVERIFY(rig.open());
        // A band of the headphone equalizer set on the Pro audio page.
        QVERIFY(rig.deviceReports({{0xA103, 40}}));
        QVERIFY(boundFileAsWritten().contains(QStringLiteral("EQ_HP/Eq@1")));
        QVERIFY(show(rig, kLive));
        QVERIFY(show(rig, kLive));
        const QSet<QString> live = workspaceKeys(boundFileAsWritten());
        const QStringList foreign = sorted(live - liveAlone);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char(' '))));
        QVERIFY(live.contains(QStringLiteral("Input_IN1/GAIN")));
    }

    void unboundDialogReport_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }

    // A report for a dialog the shown page does not bind moves the dialog, is not stored in
    // that page's workspace and is not undone by its next load; the dialog's own page, shown
    // again, shows and sends its own value.
    void unboundDialogReport()
    {
        QFETCH(int, row);
        const Row& r = rows().at(row);
        const QString group = QLatin1String(r.group) + QLatin1Char('/');

        PageRig::freshWorld(r.home.page);
        PageRig rig(r.home.page);
        QVERIFY(rig.open());
        QVERIFY(show(rig, r.home));
        QVERIFY(rig.deviceReports({{r.address, r.homeValue}}));
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.homeShown));
        const QString homeFile = WorkspaceSubject::instance().filePath();
        const QString homeKey =
            r.dialog == QByteArray("Compressor") ? group + QStringLiteral("Threshold") : group + QStringLiteral("Eq@1");
        QVERIFY(boundFileAsWritten().contains(homeKey));

        QVERIFY(show(rig, r.away));
        QVERIFY(rig.deviceReports({{r.address, r.awayValue}}));
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.awayShown));
        const auto strayKeys = [&group] {
            QStringList stray;
            for (const QString& key : boundFileAsWritten().keys())
                if (key.startsWith(group))
                    stray.append(key);
            return stray;
        };
        QVERIFY2(strayKeys().isEmpty(), qPrintable(strayKeys().join(QLatin1Char(' '))));

        // The away page's next load neither stores it nor takes it back.
        QVERIFY(show(rig, r.away));
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.awayShown));
        QVERIFY2(strayKeys().isEmpty(), qPrintable(strayKeys().join(QLatin1Char(' '))));
        QVERIFY(WorkspaceSubject::instance().filePath() != homeFile);

        // Its own page again: its own value, shown, kept and sent.
        rig.device->clearWrittenReports();
        QVERIFY(show(rig, r.home));
        QCOMPARE(WorkspaceSubject::instance().filePath(), homeFile);
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.homeShown));
        QVERIFY(rig.sentTo(r.address).contains(r.homeValue));
        QVERIFY(!rig.sentTo(r.address).contains(r.awayValue));
    }

    void dialogOpenAcrossPageSwitch_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < openRows().size(); ++i)
            QTest::newRow(openRows().at(i).name) << i;
    }

    // A dialog open while the device switches to a page that does not bind it closes: nothing
    // the user could change in it would be kept (the page's workspace does not take its group,
    // and its own page loads and sends its own values when shown again). A dialog the new page
    // binds stays open, and a change in it is kept in that page's workspace. Either way the
    // change made on the first page is there when that page is shown again.
    void dialogOpenAcrossPageSwitch()
    {
        QFETCH(int, row);
        const OpenRow& r = openRows().at(row);
        const QString key = QString::fromLatin1(r.key);
        const QString group = key.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
        WorkspaceSubject& store = WorkspaceSubject::instance();

        PageRig::freshWorld(r.home.page);
        PageRig rig(r.home.page);
        QVERIFY(rig.open());
        QVERIFY(show(rig, r.home));
        QWidget* dialog = rig.object(r.dialog);
        QVERIFY(dialog);
        dialog->show();
        QTRY_VERIFY(dialog->isVisible());
        DialS1M5* dial = dialOf(rig, r.dialog, r.control);
        QVERIFY(dial);
        const QString before = shown(rig, r.dialog, r.control);
        turn(dial, 3);
        const QString homeShown = shown(rig, r.dialog, r.control);
        QVERIFY2(homeShown != before, qPrintable(homeShown));
        const QString homeFile = store.filePath();
        const QString homeStored = boundFileAsWritten().value(key).toString();
        QVERIFY(!homeStored.isEmpty());

        QVERIFY(show(rig, r.next));
        if (!r.nextBinds) {
            QVERIFY2(!dialog->isVisible(), "left open on a page that does not bind it");
            if (store.filePath() != homeFile) {
                QStringList stray;
                for (const QString& k : boundFileAsWritten().keys())
                    if (k.startsWith(group))
                        stray.append(k);
                QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char(' '))));
            }
        } else {
            QVERIFY(dialog->isVisible());
            QVERIFY(store.filePath() != homeFile);
            turn(dial, -2);
            const QString nextShown = shown(rig, r.dialog, r.control);
            QVERIFY(nextShown != homeShown);
            const QString nextFile = store.filePath();
            const QString nextStored = boundFileAsWritten().value(key).toString();
            QVERIFY(!nextStored.isEmpty());

            // The first page again, then this one: each shows and keeps its own.
            QVERIFY(show(rig, r.home));
            QCOMPARE(shown(rig, r.dialog, r.control), homeShown);
            QVERIFY(show(rig, r.next));
            QCOMPARE(store.filePath(), nextFile);
            QCOMPARE(shown(rig, r.dialog, r.control), nextShown);
            QCOMPARE(boundFileAsWritten().value(key).toString(), nextStored);
        }

        // Its own page again: the change made there is shown and kept.
        QVERIFY(show(rig, r.home));
        QCOMPARE(store.filePath(), homeFile);
        QCOMPARE(shown(rig, r.dialog, r.control), homeShown);
        QCOMPARE(boundFileAsWritten().value(key).toString(), homeStored);
    }

    void autoGainOpenAcrossPageSwitch_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < autoRows().size(); ++i)
            QTest::newRow(autoRows().at(i).name) << i;
    }

    // An auto-gain run open while the device switches to another page ends with its strip's
    // page, and sets nothing: the device keeps the gain the page shown has sent and shows,
    // and each page shows and sends its own gain again when shown.
    void autoGainOpenAcrossPageSwitch()
    {
        QFETCH(int, row);
        const AutoRow& r = autoRows().at(row);

        PageRig::freshWorld(r.home.page);
        PageRig rig(r.home.page);
        QVERIFY(rig.open());
        QVERIFY(show(rig, r.next));
        QVERIFY(rig.deviceReports({{r.address, r.nextGain}}));
        QVERIFY(show(rig, r.home));
        QVERIFY(rig.deviceReports({{r.address, r.homeGain}}));
        QWidget* homeStrip = stripOn(rig, r.home.page, r.strip);
        QWidget* nextStrip = stripOn(rig, r.next.page, r.strip);
        QVERIFY(homeStrip && nextStrip);
        QCOMPARE(shownGain(homeStrip), r.homeGain);
        auto* autoSwitch = homeStrip->findChild<QPushButton*>(QStringLiteral("PushButtonAUTO"));
        QVERIFY(autoSwitch);

        // The run is modal: the device switches while it is open.
        bool opened = false;
        bool switched = false;
        bool endedBySwitch = false;
        QTimer::singleShot(0, this, [&] {
            const QPointer<AutoGainS1M1> run = shownAutoGain();
            opened = run;
            switched = show(rig, r.next);
            endedBySwitch = !run || !run->isVisible();
            // Still open: the user cancels it.
            if (run && run->isVisible())
                run->done(INT_MIN);
        });
        autoSwitch->click();
        QVERIFY(opened);
        QVERIFY(switched);
        QVERIFY2(endedBySwitch, "the run stayed open on a page that does not show its strip");
        QVERIFY(rig.deviceReports({}));
        QCOMPARE(shownGain(nextStrip), r.nextGain);
        QCOMPARE(rig.device->registerValue(r.address, INT_MIN), r.nextGain);

        QVERIFY(show(rig, r.home));
        QCOMPARE(shownGain(homeStrip), r.homeGain);
        QCOMPARE(rig.device->registerValue(r.address, INT_MIN), r.homeGain);
    }

    void autoGainOpenWhileTheWindowGoes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("toTray");
        for (int i = 0; i < autoRows().size(); ++i) {
            const QByteArray name = autoRows().at(i).name;
            QTest::newRow(name + ", window minimised") << i << false;
            QTest::newRow(name + ", window to the tray") << i << true;
        }
    }

    // A minimised window comes back as it was: an auto-gain run open while the window is
    // minimised stays open, though its strip is told it is hidden. A window that goes to the
    // tray (closed while a tray icon is there) ends the run, as leaving the page does.
    void autoGainOpenWhileTheWindowGoes()
    {
        QFETCH(int, row);
        QFETCH(bool, toTray);
        const AutoRow& r = autoRows().at(row);

        PageRig::freshWorld(r.home.page);
        PageRig rig(r.home.page);
        QVERIFY(rig.open());
        QWidget* window = rig.window.get();
        QWidget* strip = stripOn(rig, r.home.page, r.strip);
        QVERIFY(strip && strip->isVisible());
        auto* autoSwitch = strip->findChild<QPushButton*>(QStringLiteral("PushButtonAUTO"));
        QVERIFY(autoSwitch);
        int hides = 0;
        EventCounter counter(QEvent::Hide, &hides);
        strip->installEventFilter(&counter);

        bool opened = false;
        bool stayed = false;
        QTimer::singleShot(0, this, [&] {
            const QPointer<AutoGainS1M1> run = shownAutoGain();
            opened = run;
            // As the platform minimises a window, and as closing it with a tray icon hides it.
            if (toTray)
                window->hide();
            else
                window->setWindowState(Qt::WindowMinimized);
            stayed = run && run->isVisible();
            if (run && run->isVisible())
                run->done(INT_MIN);
        });
        autoSwitch->click();
        strip->removeEventFilter(&counter);
        QVERIFY(opened);
        QVERIFY(hides > 0);
        QCOMPARE(stayed, !toTray);
    }
};

DECKHAND_TEST_MAIN(TstPageWorkspaceBinding)
#include "tst_PageWorkspaceBinding.moc"
