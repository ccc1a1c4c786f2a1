#pragma once

// Device reports that cross a workspace opening, against the emulated R75 and ZT40: one
// table of rows, run in parts by six programs so that they run side by side (the R75's
// and the ZT40's rows with knobs and an answer, every window's rows with a silent device,
// every window's per-type rows, the R75's and the ZT40's rows with an answer that comes
// late or never).
//
// The device takes frames in the order they were sent and answers in that order: until it
// has answered the state request sent after a load, what it reports about the settings the
// load sent may describe it before it took them. The window holds such reports and takes
// the answer when it ends, keeps what the user changed after the request, and drops what
// it holds when no answer comes. An answer that comes after the window stopped waiting
// for it is still the answer to its own request: it neither ends nor feeds a later hold,
// and the user's changes made after that request stand. Each row ends with every workspace
// file read from disk, the value the window shows and the register the device holds
// agreeing with that rule.
#include "mainwindow/EmulatedWindowRig.h"
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "device/GainIndex.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "models/zt40/MainWindow_ZT40.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "sections/FieldHeadS1M3.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "strips/input/StereoInputStrip.h"
#include "support/AppSettings.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace SwitchReportTable {

using namespace MainWindowFixture;

enum class Window
{
    Live,   // the R75 on its Live page
    Mobile, // the R75 on its Mobile page
    ZT40    // the ZT40 on its Prof page
};

enum class Case
{
    KnobNoSwitch,       // a knob turned on the device with no opening
    KnobInFlight,       // a knob's report crosses the opening; the device answers
    RapidSwitches,      // 60 openings 0-5 ms apart, the device echoing what it takes
    TypesAtOnce,        // per-type values: A opened and B straight after, the device echoing
    TypesRapid,         // per-type values: 20 quick openings, the device echoing
    TypeInFlight,       // per-type values: a type set on the device, reported after B is opened
    SilenceTimeout,     // knobs in flight, the device silent: the hold's time runs out
    SilenceClosed,      // the same, then the window is closed
    SilenceUnplugged,   // the same, then the device is unplugged and the window disposed of
    SlowAnswer,         // knobs in flight; the user turns one between the answer and its end
    ChangeBeforeAnswer, // the user turns a knob before the answer is handled
    TypeInAnswer,       // per-type values: the user chooses a type while the answer arrives
    LateAnswerChange,   // the answer comes after the hold's time ran out and the user's turn
    LateAnswerOpening,  // the answer comes after the hold's time ran out and another opening
    LostAnswer,         // the device comes back without answering; a heart beat tells so
    TypeLateAnswer      // per-type values: the user chooses a type before a late answer
};

// A gain knob of an input strip: where the workspace keeps it and the device holds it.
struct Knob
{
    QString group;
    QString key;
    quint16 address;
    std::function<qint32(float)> toRegister;
    std::function<void(float)> report; // the strip's own report setter: shown and stored
    std::function<void(float)> turn;   // the user's turn of the dial
    std::function<float()> shown;
};

// One per-type value, or a type: its group and key and what workspaces A and B hold.
struct TypedKey
{
    QString group;
    QString key;
    QString a;
    QString b;
};

// What the device holds and what the window shows while A or B is open.
struct TypedState
{
    quint16 address;
    qint32 a;
    qint32 b;
};

inline bool sameValue(const QString& stored, const QString& expected)
{
    bool storedNumber = false;
    bool expectedNumber = false;
    const double s = stored.toDouble(&storedNumber);
    const double e = expected.toDouble(&expectedNumber);
    return storedNumber && expectedNumber ? qFuzzyCompare(1.0 + s, 1.0 + e) : stored == expected;
}

// A window on the emulated device, through the window's own start-up (EmulatedWindowRig),
// on the page of the row's window.
class Rig : public EmulatedWindowRig
{
public:
    explicit Rig(Window kind)
        : EmulatedWindowRig(kind == Window::ZT40 ? EmulatedModel::ZT40 : EmulatedModel::R75,
                            kind == Window::Mobile ? 1 : 2),
          mKind(kind)
    {
    }

    quint16 loadingDone() const { return r75() ? 0x1125 : 0x110A; }
    quint16 heartBeat() const { return heartBeatAddress(); }
    MainWindow_R75* r75Window() const { return qobject_cast<MainWindow_R75*>(window.get()); }
    MainWindow_ZT40* zt40Window() const { return qobject_cast<MainWindow_ZT40*>(window.get()); }

    DeviceType1& frames() const { return windowDevice(); }

    // A new window on the device; true once it has taken an answer to every authentication
    // request it sent and the device's answers to its state requests, and shows the row's page.
    bool open()
    {
        if (!EmulatedWindowRig::open())
            return false;
        const int page = r75() ? int(mKind == Window::Live ? MainWindow_R75::PageLive : MainWindow_R75::PageMble)
                               : int(MainWindow_ZT40::PageProf);
        const int current = r75() ? r75Window()->currentPage() : zt40Window()->currentPage();
        return current == page && settle();
    }

    // Everything the window has queued is written, every frame the device sent until then
    // has reached the window, and no report is held.
    bool settle()
    {
        return written() && received() && QTest::qWaitFor([this] { return window && !window->holdsReports(); }, 30000);
    }

    // Whatever the window queued before has been written once a heart beat queued now is.
    bool written() { return heartBeatWritten(); }

    // The hold's time runs out now, rather than StateAnswerTimeoutMs after its request: the
    // window is given a time that has passed already, and its own time again once the hold
    // has ended, for the holds that follow. True once the hold has ended.
    bool runOutHold()
    {
        const int own = window->stateAnswerTimeout();
        window->setStateAnswerTimeout(0);
        const bool ended = QTest::qWaitFor([this] { return window && !window->holdsReports(); }, 30000);
        if (window)
            window->setStateAnswerTimeout(own);
        return ended;
    }

    // The one row that waits out the hold's own time: the R75 Live window's with auto-save.
    bool waitsOwnTime() const
    {
        return mKind == Window::Live && AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool();
    }

    // The device's answer to a state request, as it would send it: every register, then
    // its loading-finished frame (unless held back).
    void answer(bool finish)
    {
        const QMap<quint16, qint32> registers = device->registers();
        for (auto it = registers.cbegin(); it != registers.cend(); ++it)
            device->sendFrame(it.key(), it.value());
        if (finish)
            device->sendFrame(loadingDone(), 1);
    }

    void select(const QString& attribute, const QString& name) const
    {
        QWidget* head = nullptr;
        if (MainWindow_R75* w = r75Window())
            head = mKind == Window::Live ? static_cast<QWidget*>(w->form()->PageLiveFieldHead)
                                         : static_cast<QWidget*>(w->form()->PageMbleFieldHead);
        else
            head = zt40Window()->form()->PageProfFieldHead;
        emit head->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))
            ->attributeChanged(QStringLiteral("Workspace"), attribute, name);
    }

    void openWorkspace(const QString& name) const { select(QStringLiteral("ItemChanged"), name); }

    // Opens a, then b with the device silent; answer: the registers it holds once the load of
    // b has been written, which it will not send by itself.
    bool openSilently(const QString& a, const QString& b, QMap<quint16, qint32>& answer)
    {
        openWorkspace(a);
        if (!settle())
            return false;
        device->setSilent(true);
        openWorkspace(b);
        if (!written())
            return false;
        answer = device->registers();
        return true;
    }

    // The user's click on the reverb's STUDIO button.
    void chooseStudio() const
    {
        QWidget* panel = nullptr;
        if (mKind == Window::ZT40)
            panel = zt40Window()->effectsPage();
        else if (mKind == Window::Mobile)
            panel = r75Window()->mobilePage().reverb;
        else
            panel = r75Window()->livePage().effect;
        const char* name = mKind == Window::ZT40 ? "btnReverbStudio" : "pushButtonReverbStudio";
        panel->findChild<QPushButton*>(QLatin1String(name))->click();
    }

    // The frames of an answer the device composed earlier: the registers it held then, then
    // its loading-finished frame.
    void answer(const QMap<quint16, qint32>& registers) const
    {
        for (auto it = registers.cbegin(); it != registers.cend(); ++it)
            device->sendFrame(it.key(), it.value());
        device->sendFrame(loadingDone(), 1);
    }

    // The two gain knobs of the rows with knobs: AUX and BT on the R75's Live page, IN 1 and
    // IN 2 on the ZT40.
    QList<Knob> knobs() const
    {
        QList<Knob> list;
        if (MainWindow_R75* w = r75Window()) {
            // AUX's gain index reaches above 0 dB, BT's ends there.
            const struct
            {
                int channel;
                quint16 address;
                int (*index)(double);
            } channels[] = {{MainWindow_R75::ChAUX, 0x2304, &gainIndexFromDbBoost},
                            {MainWindow_R75::ChBT, 0x2504, &gainIndexFromDbUnity}};
            for (const auto& [channel, address, index] : channels) {
                auto* strip = qobject_cast<StereoInputStrip*>(w->livePage().inputs[channel]);
                DialS1M6* dial = strip->findChild<DialS1M6*>(QStringLiteral("widgetDial"));
                list.append({strip->objectName(), QStringLiteral("GAIN"), address,
                             [index = index](float dB) { return index(dB); }, [strip](float dB) { strip->setGain(dB); },
                             [dial](float dB) {
                                 dial->setValue(dB);
                                 emit dial->valueChanged(dB);
                             },
                             [dial] { return dial->getValue(); }});
            }
            return list;
        }
        MainWindow_ZT40* w = zt40Window();
        const std::pair<MicInputStrip*, quint16> strips[] = {{w->inputIn1(), 0x2105}, {w->inputIn2(), 0x2205}};
        for (const auto& [strip, address] : strips) {
            DialS1M5* dial = strip->findChild<DialS1M5*>(QStringLiteral("widgetDial"));
            list.append({strip->objectName(), QStringLiteral("GAIN"), address, [](float dB) { return qint32(dB); },
                         [strip](float dB) { strip->setGain(dB); },
                         [dial](float dB) {
                             dial->setValue(dB);
                             emit dial->valueChanged(dB);
                         },
                         [dial] { return dial->getValue(); }});
        }
        return list;
    }

    // Gains of the knob rows: A's, B's, the device's knob in flight, the user's turn.
    float gainA() const { return r75() ? -20 : 20; }
    float gainB() const { return r75() ? -40 : 40; }
    float gainInFlight() const { return r75() ? -30 : 30; }
    float gainUser() const { return r75() ? -10 : 10; }

    // The per-type values of the effects panels, their types among them: the R75's Live
    // panel and the Mobile page's blocks keep reverb and noise reduction per type, the
    // ZT40's effects page its reverb. A holds STUDIO (and NC1), B holds HALL (and NC2).
    QList<TypedKey> typedKeys() const
    {
        const bool zt40 = mKind == Window::ZT40;
        const QString reverb =
            mKind == Window::Mobile ? QStringLiteral("Effect_Reverb") : QStringLiteral("Effect_Integration");
        const QString noise =
            mKind == Window::Mobile ? QStringLiteral("Effect_NC") : QStringLiteral("Effect_Integration");
        const QString room = zt40 ? QStringLiteral("Room") : QStringLiteral("Reverb");
        QList<TypedKey> keys{
            {reverb, QStringLiteral("ReverbType"), zt40 ? QStringLiteral("Studio") : QStringLiteral("STUDIO"),
             zt40 ? QStringLiteral("Hall") : QStringLiteral("HALL")},
            {reverb, QStringLiteral("DryWetStudio"), QStringLiteral("11"), QStringLiteral("31")},
            {reverb, room + QStringLiteral("Studio"), QStringLiteral("2"), QStringLiteral("4")},
            {reverb, QStringLiteral("DecayStudio"), QStringLiteral("13"), QStringLiteral("15")},
            {reverb, QStringLiteral("DryWetHall"), QStringLiteral("21"), QStringLiteral("41")},
            {reverb, room + QStringLiteral("Hall"), QStringLiteral("3"), QStringLiteral("5")},
            {reverb, QStringLiteral("DecayHall"), QStringLiteral("14"), QStringLiteral("16")},
        };
        if (!zt40)
            keys += QList<TypedKey>{
                {noise, QStringLiteral("NoiseReductionType"), QStringLiteral("NC1"), QStringLiteral("NC2")},
                {noise, QStringLiteral("NoiseReductionNC1"), QStringLiteral("21"), QStringLiteral("51")},
                {noise, QStringLiteral("NoiseReductionNC2"), QStringLiteral("22"), QStringLiteral("52")},
            };
        return keys;
    }

    // The device's registers of the current type's values while A or B is open.
    QList<TypedState> typedRegisters() const
    {
        if (mKind == Window::ZT40)
            return {{0x8601, 2, 4}, {0x8603, 11, 41}, {0x8602, 2, 5}, {0x8604, 13, 16}};
        return {{0x440B, 2, 4}, {0x4408, 11, 41}, {0x4409, 2, 5}, {0x440A, 13, 16}, {0x4407, 15, 30}, {0x4406, 21, 52}};
    }

    // What the window shows of the types and the current types' values, and what it should
    // show while A or B is open.
    QStringList typedShown() const
    {
        const auto dial = [](QWidget* panel, const char* name) {
            if (auto* d1 = panel->findChild<DialS1M1*>(QLatin1String(name)))
                return QString::number(d1->getValue());
            if (auto* d5 = panel->findChild<DialS1M5*>(QLatin1String(name)))
                return QString::number(d5->getValue());
            return QStringLiteral("no %1").arg(QLatin1String(name));
        };
        QStringList shown;
        if (mKind == Window::ZT40) {
            ZT40_PrivateWidget1* panel = zt40Window()->effectsPage();
            const auto checked = [panel](const char* name) {
                auto* button = panel->findChild<QPushButton*>(QLatin1String(name));
                return button && button->isChecked();
            };
            shown << (checked("btnReverbStudio") ? QStringLiteral("STUDIO")
                      : checked("btnReverbHall") ? QStringLiteral("HALL")
                                                 : QStringLiteral("other"));
            return shown << dial(panel, "dialDryWet") << dial(panel, "dialRoom") << dial(panel, "dialDecay");
        }
        if (mKind == Window::Mobile) {
            const MainWindow_R75::MobilePage& m = r75Window()->mobilePage();
            return shown << m.reverb->currentType() << dial(m.reverb, "dialDryWet") << dial(m.reverb, "dialRoom")
                         << dial(m.reverb, "dialDecay") << m.noise->currentType()
                         << dial(m.noise, "dialNoiseReduction");
        }
        R75_PrivateWidget3* panel = r75Window()->livePage().effect;
        const auto image = [panel](const char* holder, const QList<std::pair<const char*, const char*>>& types) {
            const QString style = panel->findChild<QWidget*>(QLatin1String(holder))->styleSheet();
            for (const auto& [picture, type] : types)
                if (style.contains(QLatin1String(picture)))
                    return QString::fromLatin1(type);
            return QStringLiteral("other");
        };
        return shown << image("rbWidget", {{"PBG8_1.png", "STUDIO"}, {"PBG8_8.png", "HALL"}})
                     << dial(panel, "dialDryWet") << dial(panel, "dialRoom") << dial(panel, "dialDecay")
                     << image("ncWidget", {{"PBG5_2.png", "NC1"}, {"PBG5_3.png", "NC2"}})
                     << dial(panel, "dialNoiseReduction");
    }

    QStringList typedShownExpected(bool a) const
    {
        QStringList expected{
            a ? QStringLiteral("STUDIO") : QStringLiteral("HALL"), a ? QStringLiteral("11") : QStringLiteral("41"),
            a ? QStringLiteral("2") : QStringLiteral("5"), a ? QStringLiteral("13") : QStringLiteral("16")};
        if (mKind != Window::ZT40)
            expected << (a ? QStringLiteral("NC1") : QStringLiteral("NC2"))
                     << (a ? QStringLiteral("21") : QStringLiteral("52"));
        return expected;
    }

private:
    Window mKind;
};

// The rows and their run; a program adds the rows of its share and runs each.
class Table
{
public:
    bool prepare() { return prepareProcess(); }

    static void init()
    {
        resetEachTest(QStringLiteral("1"));
        AppSettings().remove(QStringLiteral("ZT40"));
    }

    // The share of rows a program runs.
    enum class Rows
    {
        Answered, // knobs, the device answering (or its answer played by the test)
        Silent,   // knobs, the device silent until the end
        PerType,  // per-type values
        Late      // an answer late (after the hold's time) or lost
    };

    // The rows of the windows given in one share.
    static void addRows(const QList<Window>& windows, Rows rows)
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("rowCase");
        QTest::addColumn<bool>("autoSave");
        const struct
        {
            Case rowCase;
            const char* name;
            QList<Window> windows;
        } cases[] = {
            {Case::KnobNoSwitch, "knob turned with no opening", {Window::Live, Window::ZT40}},
            {Case::KnobInFlight, "knob in flight", {Window::Live, Window::ZT40}},
            {Case::RapidSwitches, "rapid switches with echo", {Window::Live, Window::ZT40}},
            {Case::TypesAtOnce,
             "per-type values, A then B at once with echo",
             {Window::Live, Window::Mobile, Window::ZT40}},
            {Case::TypesRapid,
             "per-type values, 20 quick switches with echo",
             {Window::Live, Window::Mobile, Window::ZT40}},
            {Case::TypeInFlight,
             "per-type values, a type changed on the device in flight",
             {Window::Live, Window::Mobile, Window::ZT40}},
            {Case::SilenceTimeout, "silence, the hold's time runs out", {Window::Live, Window::ZT40}},
            {Case::SilenceClosed, "silence, the window closed", {Window::Live, Window::ZT40}},
            {Case::SilenceUnplugged, "silence, the device unplugged", {Window::Live, Window::ZT40}},
            {Case::SlowAnswer, "the user's change during a slow answer", {Window::Live, Window::ZT40}},
            {Case::ChangeBeforeAnswer, "the user's change before the answer", {Window::Live, Window::ZT40}},
            {Case::TypeInAnswer,
             "per-type values, a type chosen while the answer arrives",
             {Window::Live, Window::Mobile, Window::ZT40}},
            {Case::LateAnswerChange, "a late answer after the user's change", {Window::Live, Window::ZT40}},
            {Case::LateAnswerOpening, "a late answer during a later opening", {Window::Live, Window::ZT40}},
            {Case::LostAnswer, "a lost answer", {Window::Live, Window::ZT40}},
            // The window's drop of a late answer's per-type values: one window is enough.
            {Case::TypeLateAnswer, "per-type values, a type chosen before a late answer", {Window::Live}},
        };
        const char* const windowNames[] = {"R75 Live", "R75 Mobile", "ZT40"};
        for (const auto& c : cases) {
            if (share(c.rowCase) != rows)
                continue;
            for (Window w : c.windows) {
                if (!windows.contains(w))
                    continue;
                for (bool autoSave : {true, false})
                    QTest::addRow("%s, %s, %s", c.name, windowNames[int(w)], autoSave ? "auto-save" : "temporary copy")
                        << int(w) << int(c.rowCase) << autoSave;
            }
        }
    }

    // One row: each file keeps its own values; the open one agrees with what the window
    // shows and the device holds.
    void run()
    {
        QFETCH(int, window);
        QFETCH(int, rowCase);
        QFETCH(bool, autoSave);
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), autoSave);
        const Case c = Case(rowCase);
        Rig rig{Window(window)};
        QVERIFY(rig.open());
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(QRegularExpression("[^A-Za-z0-9]"));
        const QString nameA = QStringLiteral("A") + tag;
        const QString nameB = QStringLiteral("B") + tag;
        if (typed(c))
            typedValues(rig, c, nameA, nameB);
        else
            knobValues(rig, c, nameA, nameB);
    }

private:
    static bool typed(Case c)
    {
        return c == Case::TypesAtOnce || c == Case::TypesRapid || c == Case::TypeInFlight || c == Case::TypeInAnswer
               || c == Case::TypeLateAnswer;
    }

    static Rows share(Case c)
    {
        if (c == Case::SilenceTimeout || c == Case::SilenceClosed || c == Case::SilenceUnplugged)
            return Rows::Silent;
        if (c == Case::LateAnswerChange || c == Case::LateAnswerOpening || c == Case::LostAnswer
            || c == Case::TypeLateAnswer)
            return Rows::Late;
        return typed(c) ? Rows::PerType : Rows::Answered;
    }

    // The file at path as it is on disk.
    static QSettings::SettingsMap onDisk(const QString& path) { return WorkspaceFileReader(path).values(); }

    void knobValues(Rig& rig, Case c, const QString& nameA, const QString& nameB)
    {
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QList<Knob> knobs = rig.knobs();
        QCOMPARE(knobs.size(), 2);
        const Knob& turned = knobs.at(1);

        // Both workspaces hold their gains; A is open, and the device holds A's gains.
        for (const auto& [name, gain] : {std::pair{nameA, rig.gainA()}, std::pair{nameB, rig.gainB()}}) {
            rig.select(QStringLiteral("NewItem"), name);
            rig.openWorkspace(name);
            for (const Knob& knob : knobs)
                knob.report(gain);
            store.saveWorkspace();
        }
        rig.openWorkspace(nameA);
        QVERIFY(rig.settle());
        for (const Knob& knob : knobs)
            QCOMPARE(rig.device->registerValue(knob.address, -1), knob.toRegister(rig.gainA()));

        // What A and B should end with, knob by knob; the last workspace opened.
        QList<float> endA{rig.gainA(), rig.gainA()};
        QList<float> endB{rig.gainB(), rig.gainB()};
        QString last = nameB;
        // Every difference from what should be, at each point looked at: the row reports
        // them all at its end.
        QStringList faults;
        // Whether the knobs of a workspace file hold what they should.
        const auto lookFile = [&](const char* when, const QString& name, const QList<float>& stored) {
            const QSettings::SettingsMap file = onDisk(store.workspacePath(name));
            for (int i = 0; i < knobs.size(); ++i) {
                const QString key = knobs.at(i).group + QLatin1Char('/') + knobs.at(i).key;
                if (!qFuzzyCompare(file.value(key).toFloat(), stored.at(i)))
                    faults << QStringLiteral("%1, %2 in %3's file: %4, not %5")
                                  .arg(QLatin1String(when), key, name.left(1), file.value(key).toString())
                                  .arg(stored.at(i));
            }
        };
        // Whether the window (while it exists) shows and the device holds what they should.
        const auto lookOpen = [&](const char* when, const QList<float>& current) {
            for (int i = 0; i < knobs.size(); ++i) {
                const Knob& knob = knobs.at(i);
                const QString key = knob.group + QLatin1Char('/') + knob.key;
                if (rig.window && !qFuzzyCompare(knob.shown(), current.at(i)))
                    faults << QStringLiteral("%1, %2 shown: %3, not %4")
                                  .arg(QLatin1String(when), key)
                                  .arg(knob.shown())
                                  .arg(current.at(i));
                const qint32 held = rig.device->registerValue(knob.address, -1);
                if (held != knob.toRegister(current.at(i)))
                    faults << QStringLiteral("%1, %2 on the device: %3, not %4")
                                  .arg(QLatin1String(when), key)
                                  .arg(held)
                                  .arg(knob.toRegister(current.at(i)));
            }
        };
        // Until the device has answered, B's opening shows and stores B's values, which the
        // device holds (a save writes what the working copy holds).
        const auto holdsB = [&](const char* when) {
            store.saveWorkspace();
            lookFile(when, nameB, endB);
            lookOpen(when, endB);
        };
        // Knobs turned on the device while A is open, reported before B's values reach it.
        const auto knobsInFlight = [&] {
            for (const Knob& knob : knobs)
                rig.device->deviceSideChange(knob.address, knob.toRegister(rig.gainInFlight()));
        };

        switch (c) {
        case Case::KnobNoSwitch: {
            // Stored as it comes. The meters' addresses are none the window sends, so the
            // hold never keeps a meter back.
            const QList<quint16> meters = EmulatedModel::get(rig.device->model()).levelAddresses;
            for (const EmulatedDevice::Frame& frame : rig.device->writtenFrames())
                QVERIFY2(!meters.contains(frame.address), qPrintable(QString::number(frame.address, 16)));
            knobsInFlight();
            QVERIFY(rig.received());
            last = nameA;
            endA = {rig.gainInFlight(), rig.gainInFlight()};
            break;
        }
        case Case::KnobInFlight:
            knobsInFlight();
            rig.openWorkspace(nameB);
            QVERIFY(rig.settle());
            break;
        case Case::RapidSwitches:
            rig.device->setEcho(true);
            // Each choice is saved a moment later, so that what the working copy holds then
            // reaches the file also without auto-save.
            for (int i = 0; i < 60; ++i) {
                last = i % 2 == 0 ? nameB : nameA;
                rig.openWorkspace(last);
                QTest::qWait(i % 6);
                store.saveWorkspace();
            }
            QVERIFY(rig.settle());
            break;
        case Case::SilenceTimeout:
        case Case::SilenceClosed:
        case Case::SilenceUnplugged:
        case Case::SlowAnswer: {
            knobsInFlight();
            rig.device->setSilent(true);
            QElapsedTimer sinceOpening;
            sinceOpening.start();
            rig.openWorkspace(nameB);
            // The knobs' reports have come: nothing of them is shown or stored.
            QVERIFY(rig.written());
            QVERIFY(rig.received());
            holdsB("the knobs' reports handled");
            if (c == Case::SlowAnswer) {
                // The device answers, but its loading-finished frame is still on its way
                // when the user turns a knob.
                rig.answer(false);
                QVERIFY(rig.received());
                holdsB("the answer handled but not ended");
                turned.turn(rig.gainUser());
                endB[1] = rig.gainUser();
                rig.device->sendFrame(rig.loadingDone(), 1);
                QVERIFY(rig.settle());
                break;
            }
            turned.turn(rig.gainUser());
            endB[1] = rig.gainUser();
            QVERIFY(rig.written());
            holdsB("the user's turn");
            if (c == Case::SilenceTimeout && rig.waitsOwnTime()) {
                // No answer: the hold ends when its time runs out (a timer may fire up to 5 %
                // early).
                QTRY_VERIFY_WITH_TIMEOUT(!rig.window->holdsReports(), MainWindow_Base::StateAnswerTimeoutMs + 20000);
                QVERIFY2(sinceOpening.elapsed() >= MainWindow_Base::StateAnswerTimeoutMs - 500,
                         qPrintable(QString::number(sinceOpening.elapsed())));
            } else if (c == Case::SilenceTimeout) {
                QVERIFY(rig.runOutHold());
            } else if (c == Case::SilenceClosed) {
                rig.window.reset();
            } else {
                QSignalSpy reports(rig.window.get(), &MainWindow_Base::attributeChanged);
                rig.device->unplug();
                QTRY_VERIFY_WITH_TIMEOUT(
                    countTriple(reports, {QString(), QStringLiteral("Disconnected"), QStringLiteral("1")}) > 0, 30000);
                holdsB("the device gone");
                // The connector disposes of the window.
                rig.window.reset();
            }
            break;
        }
        case Case::ChangeBeforeAnswer:
            rig.openWorkspace(nameB);
            // Before the device's answer to the opening's state request is handled.
            turned.turn(rig.gainUser());
            endB[1] = rig.gainUser();
            QVERIFY(rig.settle());
            break;
        case Case::LateAnswerChange:
        case Case::LateAnswerOpening: {
            // A slow device: it takes B's values and the request, and its answer comes only
            // after the hold's time has run out.
            rig.device->setSilent(true);
            rig.openWorkspace(nameB);
            QVERIFY(rig.written());
            const QMap<quint16, qint32> answerB = rig.device->registers();
            QVERIFY(rig.runOutHold());
            if (c == Case::LateAnswerChange) {
                // The user turns a knob, which the device takes after its answer.
                turned.turn(rig.gainUser());
                endB[1] = rig.gainUser();
                QVERIFY(rig.written());
                holdsB("the user's turn");
                rig.answer(answerB);
                QVERIFY(rig.received());
                break;
            }
            // The user opens A; B's answer arrives while A's opening waits for its own.
            rig.openWorkspace(nameA);
            last = nameA;
            QVERIFY(rig.written());
            rig.answer(answerB);
            QVERIFY(rig.received());
            if (!rig.window->holdsReports())
                faults << QStringLiteral("B's answer ended A's hold");
            store.saveWorkspace();
            lookFile("B's answer handled", nameA, endA);
            lookOpen("B's answer handled", endA);
            rig.answer(true);
            QVERIFY(rig.settle());
            break;
        }
        case Case::LostAnswer:
            // The device takes B's values and the request, answers nothing, and comes back;
            // meanwhile the user turns a knob.
            rig.device->setSilent(true);
            rig.openWorkspace(nameB);
            QVERIFY(rig.written());
            rig.device->setSilent(false);
            turned.turn(rig.gainUser());
            // Heart beats sent after the request are answered: the device answers in order,
            // so the request's answer never comes.
            QVERIFY(rig.written());
            QVERIFY(rig.written());
            QVERIFY(rig.received());
            // The knob turned on the device now is stored as it comes...
            rig.device->deviceSideChange(turned.address, turned.toRegister(rig.gainInFlight()));
            endB[1] = rig.gainInFlight();
            QVERIFY(rig.received());
            store.saveWorkspace();
            lookFile("the device's turn", nameB, endB);
            lookOpen("the device's turn", endB);
            // ... and the answer to the next opening's request ends that opening's hold.
            rig.openWorkspace(nameA);
            last = nameA;
            QVERIFY(rig.written());
            QVERIFY(rig.received());
            if (rig.window->holdsReports())
                faults << QStringLiteral("A's answer not taken as A's");
            QVERIFY(rig.settle());
            break;
        default:
            QFAIL("not a knob row");
        }

        // A save writes what the workspace holds; each file holds its own values.
        store.saveWorkspace();
        QCOMPARE(store.filePath(), store.workspacePath(last));
        const QList<float>& current = last == nameA ? endA : endB;
        lookFile("at the end", nameA, endA);
        lookFile("at the end", nameB, endB);
        lookOpen("at the end", current);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

    void typedValues(Rig& rig, Case c, const QString& nameA, const QString& nameB)
    {
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QList<TypedKey> keys = rig.typedKeys();
        // Both workspaces hold their per-type values, written before either is opened.
        for (const QString& name : {nameA, nameB}) {
            rig.select(QStringLiteral("NewItem"), name);
            QSettings file(store.workspacePath(name), QSettings::IniFormat);
            for (const TypedKey& key : keys)
                file.setValue(key.group + QLatin1Char('/') + key.key, name == nameA ? key.a : key.b);
            file.sync();
            QCOMPARE(file.status(), QSettings::NoError);
        }
        QString last = nameB;
        if (c == Case::TypeInFlight) {
            // No echo: the device answers the state requests alone. With A open, its reverb
            // type is set on the device (to A's own type), and that report is still on its
            // way when B is opened.
            rig.openWorkspace(nameA);
            QVERIFY(rig.settle());
            const TypedState type = rig.typedRegisters().first();
            rig.device->deviceSideChange(type.address, type.a);
            rig.openWorkspace(nameB);
        } else if (c == Case::TypeInAnswer) {
            // B is opened with the device answering slowly; while its answer arrives (its
            // registers in address order: the reverb's first value before the click, the
            // others after it) the user chooses STUDIO, which the device takes after its
            // answer. The answer's per-type values are B's Hall values: never filed under
            // STUDIO. The choice shows the values B keeps for STUDIO and sends them after the
            // type.
            QMap<quint16, qint32> answer;
            QVERIFY(rig.openSilently(nameA, nameB, answer));
            const quint16 split = rig.r75() ? 0x4409 : 0x8603;
            for (auto it = answer.cbegin(); it != answer.cend() && it.key() < split; ++it)
                rig.device->sendFrame(it.key(), it.value());
            QVERIFY(rig.received());
            rig.chooseStudio();
            QVERIFY(rig.written());
            for (auto it = answer.lowerBound(split); it != answer.cend(); ++it)
                rig.device->sendFrame(it.key(), it.value());
            rig.device->sendFrame(rig.loadingDone(), 1);
        } else if (c == Case::TypeLateAnswer) {
            // The same with an answer that comes after the hold's time has run out and after
            // the user's choice.
            QMap<quint16, qint32> answer;
            QVERIFY(rig.openSilently(nameA, nameB, answer));
            QVERIFY(rig.runOutHold());
            rig.chooseStudio();
            QVERIFY(rig.written());
            rig.answer(answer);
        } else if (c == Case::TypesAtOnce) {
            rig.device->setEcho(true);
            rig.openWorkspace(nameA);
            rig.openWorkspace(nameB);
        } else {
            rig.device->setEcho(true);
            for (int i = 0; i < 20; ++i) {
                last = i % 2 == 0 ? nameA : nameB;
                rig.openWorkspace(last);
                QTest::qWait(i % 6);
                store.saveWorkspace();
            }
        }
        QVERIFY(rig.settle());
        store.saveWorkspace();

        QCOMPARE(store.filePath(), store.workspacePath(last));
        // The type the user chose in B: A's, the first key and register.
        const bool chosen = c == Case::TypeInAnswer || c == Case::TypeLateAnswer;
        QStringList faults;
        for (const QString& name : {nameA, nameB}) {
            const QSettings::SettingsMap file = onDisk(store.workspacePath(name));
            for (const TypedKey& key : keys) {
                const QString path = key.group + QLatin1Char('/') + key.key;
                const QString expected = name == nameA || (chosen && &key == &keys.first()) ? key.a : key.b;
                if (!sameValue(file.value(path).toString(), expected))
                    faults << QStringLiteral("%1 of %2: file %3, not %4")
                                  .arg(path, name.left(1), file.value(path).toString(), expected);
            }
        }
        const bool a = last == nameA;
        const QStringList shown = rig.typedShown();
        QStringList shownExpected = rig.typedShownExpected(a);
        // The reverb's values B keeps for STUDIO (keys 1 to 3), which the user's choice of
        // STUDIO shows and sends.
        const QStringList studioB{keys.at(1).b, keys.at(2).b, keys.at(3).b};
        if (chosen) {
            shownExpected.first() = QStringLiteral("STUDIO");
            for (int i = 0; i < studioB.size(); ++i)
                shownExpected[1 + i] = studioB.at(i);
        }
        if (shown != shownExpected)
            faults << QStringLiteral("shown %1, not %2")
                          .arg(shown.join(QLatin1Char(' ')), shownExpected.join(QLatin1Char(' ')));
        const QList<TypedState> registers = rig.typedRegisters();
        for (int i = 0; i < registers.size(); ++i) {
            const TypedState& state = registers.at(i);
            qint32 expected = a || (chosen && i == 0) ? state.a : state.b;
            if (chosen && i >= 1 && i <= studioB.size())
                expected = studioB.at(i - 1).toInt();
            const qint32 held = rig.device->registerValue(state.address, -1);
            if (held != expected)
                faults << QStringLiteral("device %1: %2, not %3")
                              .arg(state.address, 4, 16, QLatin1Char('0'))
                              .arg(held)
                              .arg(expected);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }
};

} // namespace SwitchReportTable
