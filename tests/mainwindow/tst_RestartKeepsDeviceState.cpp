// The emulated application ended and started again, as a user meets it: the device stays
// plugged in and keeps its registers (EmulatedRegisterKeeper, as the launcher keeps them in
// its home), while the window, its device object and the fake bus are made anew. The first
// load after a start takes the effects and the dialogs from the device, so what a user set
// before the end (an effect type and its dials, a compressor, an equalizer) is shown, stored
// and sent after the start only when the device kept it.
#include "mainwindow/PageRig.h"

#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "support/hid/EmulatedRegisterKeeper.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using Frame = EmulatedDevice::Frame;

namespace {

// What a user does: presses a button (a switch pressed only where it is not yet in the state
// asked for), or turns a dial to a value.
struct Action
{
    enum Kind
    {
        Press,
        SwitchOn,
        Turn
    };
    const char* object; // a panel of the page or a dialog of the window, by object name
    const char* child;  // the control inside it by object name; "band N" for an equalizer band's gain
    Kind kind;
    float value = 0;
};

// One value: what its control shows, what the workspace file holds and what the device
// holds.
struct Watch
{
    const char* object;
    const char* child;
    const char* shown; // a number as the control holds it, or "on" / "off"
    const char* group;
    QString key;
    int field; // -1: the whole stored value; else that field of a "|"-joined value
    const char* stored;
    Frame device;
};

struct Row
{
    const char* name;
    WindowPage page;
    QList<Action> actions;
    QList<Watch> watches;
};

Action press(const char* object, const char* child)
{
    return {object, child, Action::Press};
}
Action switchOn(const char* object, const char* child)
{
    return {object, child, Action::SwitchOn};
}
Action turn(const char* object, const char* child, float value)
{
    return {object, child, Action::Turn, value};
}

// ---- The R75. Noise reduction: 0x4407 type (0 Bypass, 15 NC1, 30 NC2), 0x4406 level.
// Reverb: 0x440B type (1 Bypass, 2 STUDIO, 3 LIVE, 4 HALL), 0x4408 dry/wet, 0x4409 room,
// 0x440A decay, 0x440F width x 100. Compressor: 0x4601 bypass, 0x4602 threshold, 0x4606
// gain. Equalizers: 0x9B0F IN 1 on, 0x9103 its band 1 gain x 10; 0xAB0F HP on, 0xA103 its
// band 1 gain x 10.
QList<Action> r75Reverb(const char* panel, const char* typeButton)
{
    return {press(panel, typeButton), turn(panel, "dialDryWet", 45), turn(panel, "dialRoom", 2),
            turn(panel, "dialDecay", 5), turn(panel, "dialWidth", 0.3f)};
}

QList<Watch> r75ReverbWatches(const char* panel, const char* type, const char* typeName, qint32 typeCode)
{
    const auto key = [type](const char* name) { return QLatin1String(name) + QLatin1String(type); };
    return {
        {panel, "pushButtonBypassReverb", "off", panel, QStringLiteral("ReverbType"), -1, typeName, {0x440B, typeCode}},
        {panel, "dialDryWet", "45", panel, key("DryWet"), -1, "45", {0x4408, 45}},
        {panel, "dialRoom", "2", panel, key("Reverb"), -1, "2", {0x4409, 2}},
        {panel, "dialDecay", "5", panel, key("Decay"), -1, "5", {0x440A, 5}},
        {panel, "dialWidth", "0.3", panel, key("Width"), -1, "0.3", {0x440F, 30}}};
}

const QList<Action> r75Compressor{switchOn("Compressor", "Switch"), turn("Compressor", "Threshold", -25),
                                  turn("Compressor", "Gain", 12)};
// The dialog, and the page's own view of the compressor (the Mobile block, the Live panel).
QList<Watch> r75CompressorWatches(const char* view)
{
    return {{"Compressor", "Switch", "on", "Compressor", "Switch", -1, "true", {0x4601, 0}},
            {"Compressor", "Threshold", "-25", "Compressor", "Threshold", -1, "-25", {0x4602, -25}},
            {"Compressor", "Gain", "12", "Compressor", "Gain", -1, "12", {0x4606, 12}},
            {view, "compressBypass", "off", "Compressor", "Switch", -1, "true", {0x4601, 0}},
            {view, "dialThreshold", "-25", "Compressor", "Threshold", -1, "-25", {0x4602, -25}},
            {view, "dialGain", "12", "Compressor", "Gain", -1, "12", {0x4606, 12}}};
}

QList<Action> equalizer(const char* dialog, float gain)
{
    return {switchOn(dialog, "buttonSwitch"), turn(dialog, "band 1", gain)};
}

QList<Watch> equalizerWatches(const char* dialog, const char* gain, quint16 switchAddress, quint16 gainAddress,
                              qint32 gainValue)
{
    return {{dialog, "buttonSwitch", "on", dialog, "Switch", -1, "1", {switchAddress, 1}},
            {dialog, "band 1", gain, dialog, "Eq@1", 1, gain, {gainAddress, gainValue}}};
}

QList<Row> makeRows()
{
    QList<Row> rows;
    rows.append(
        {"R75 Mobile", WindowPage::R75Mobile,
         QList<Action>{press("Effect_NC", "pushButtonNC2"), turn("Effect_NC", "dialNoiseReduction", 35)} +
             r75Reverb("Effect_Reverb", "pushButtonReverbLive") + r75Compressor + equalizer("EQ_IN1", 3),
         QList<Watch>{
             {"Effect_NC", "dialNoiseReduction", "35", "Effect_NC", "NoiseReductionNC2", -1, "35", {0x4406, 35}},
             {"Effect_NC",
              "pushButtonBypassNoise",
              "off",
              "Effect_NC",
              "NoiseReductionType",
              -1,
              "NC2",
              {0x4407, 30}}} +
             r75ReverbWatches("Effect_Reverb", "Live", "LIVE", 3) + r75CompressorWatches("Effect_Compressor") +
             equalizerWatches("EQ_IN1", "3", 0x9B0F, 0x9103, 30)});
    rows.append({"R75 Live", WindowPage::R75Live,
                 QList<Action>{press("Effect_Integration", "pushButtonNC2"),
                               turn("Effect_Integration", "dialNoiseReduction", 35)} +
                     r75Reverb("Effect_Integration", "pushButtonReverbLive") + r75Compressor + equalizer("EQ_IN1", 3),
                 QList<Watch>{{"Effect_Integration",
                               "dialNoiseReduction",
                               "35",
                               "Effect_Integration",
                               "NoiseReductionNC2",
                               -1,
                               "35",
                               {0x4406, 35}},
                              {"Effect_Integration",
                               "pushButtonBypassNoise",
                               "off",
                               "Effect_Integration",
                               "NoiseReductionType",
                               -1,
                               "NC2",
                               {0x4407, 30}}} +
                     r75ReverbWatches("Effect_Integration", "Live", "LIVE", 3) +
                     r75CompressorWatches("Effect_Integration") + equalizerWatches("EQ_IN1", "3", 0x9B0F, 0x9103, 30)});
    rows.append(
        {"R75 Pro", WindowPage::R75Pro, equalizer("EQ_IN1", 3) + equalizer("EQ_HP", 4),
         equalizerWatches("EQ_IN1", "3", 0x9B0F, 0x9103, 30) + equalizerWatches("EQ_HP", "4", 0xAB0F, 0xA103, 40)});
    // The Easy page's effects are its own workspace's: every load sends them.
    rows.append({"R75 Easy",
                 WindowPage::R75Easy,
                 {press("Effect", "buttonNC1"), press("Effect", "buttonLive"), turn("Effect", "DialReverb", 40)},
                 {{"Effect", "buttonNC1", "on", "Effect", "NCType", -1, "NC1", {0x4407, 15}},
                  {"Effect", "buttonLive", "on", "Effect", "ReverbType", -1, "LIVE", {0x440B, 3}},
                  {"Effect", "DialReverb", "40", "Effect", "DryWet", -1, "40", {0x4408, 40}}}});
    // ---- The ZT40. Reverb: 0x8601 type (1 Bypass, 2 Studio, 3 Live, 4 Hall), 0x8602 room,
    // 0x8603 dry/wet, 0x8604 decay, 0x8605 width x 100. Compressor of IN 1: 0x7301 switch
    // (0 on), 0x7302 threshold, 0x7306 gain. Equalizer of IN 1: 0x5B07 on, 0x5103 band 1
    // gain x 10.
    const char* fx = "Effect_Integration";
    rows.append(
        {"ZT40 Pro",
         WindowPage::ZT40Prof,
         {press(fx, "btnReverbLive"), turn(fx, "dialDryWet", 45), turn(fx, "dialRoom", 2), turn(fx, "dialDecay", 5),
          turn(fx, "dialWidth", 0.3f), switchOn("Compressor_IN1", "Switch"), turn("Compressor_IN1", "Threshold", -25),
          turn("Compressor_IN1", "Gain", 12), switchOn("EQ_IN1", "buttonSwitch"), turn("EQ_IN1", "band 1", 3)},
         {{fx, "btnReverbLive", "on", fx, "ReverbType", -1, "Live", {0x8601, 3}},
          {fx, "dialDryWet", "45", fx, "DryWetLive", -1, "45", {0x8603, 45}},
          {fx, "dialRoom", "2", fx, "RoomLive", -1, "2", {0x8602, 2}},
          {fx, "dialDecay", "5", fx, "DecayLive", -1, "5", {0x8604, 5}},
          {fx, "dialWidth", "0.3", fx, "WidthLive", -1, "0.3", {0x8605, 30}},
          {"Compressor_IN1", "Switch", "on", "Compressor_IN1", "Switch", -1, "true", {0x7301, 0}},
          {"Compressor_IN1", "Threshold", "-25", "Compressor_IN1", "Threshold", -1, "-25", {0x7302, -25}},
          {"Compressor_IN1", "Gain", "12", "Compressor_IN1", "Gain", -1, "12", {0x7306, 12}},
          {"EQ_IN1", "buttonSwitch", "on", "EQ_IN1", "Switch", -1, "1", {0x5B07, 1}},
          {"EQ_IN1", "band 1", "3", "EQ_IN1", "Eq@1", 1, "3", {0x5103, 30}}}});
    return rows;
}

const QList<Row>& rows()
{
    static const QList<Row> list = makeRows();
    return list;
}

// ---- The first load on a device whose effects hold values other than the workspace's
// (a new workspace: NC2 level 30, HALL Dry/Wet 30, Room 4, Decay 11, Width 0.7). The device
// answers in address order: the level (0x4406) before its type (0x4407), Dry/Wet, Room and
// Decay (0x4408 to 0x440A) before theirs (0x440B), Width (0x440F) after it.
const QList<Frame> kDeviceEffects{{0x4406, 20}, {0x4407, 30}, {0x4408, 36}, {0x4409, 2},
                                  {0x440A, 5},  {0x440B, 4},  {0x440F, 30}};

QList<Watch> deviceEffectWatches(const char* noise, const char* reverb)
{
    return {
        {noise, "dialNoiseReduction", "20", noise, QStringLiteral("NoiseReductionNC2"), -1, "20", {0x4406, 20}},
        {noise, "pushButtonBypassNoise", "off", noise, QStringLiteral("NoiseReductionType"), -1, "NC2", {0x4407, 30}},
        {reverb, "dialDryWet", "36", reverb, QStringLiteral("DryWetHall"), -1, "36", {0x4408, 36}},
        {reverb, "dialRoom", "2", reverb, QStringLiteral("ReverbHall"), -1, "2", {0x4409, 2}},
        {reverb, "dialDecay", "5", reverb, QStringLiteral("DecayHall"), -1, "5", {0x440A, 5}},
        {reverb, "pushButtonBypassReverb", "off", reverb, QStringLiteral("ReverbType"), -1, "HALL", {0x440B, 4}},
        {reverb, "dialWidth", "0.3", reverb, QStringLiteral("WidthHall"), -1, "0.3", {0x440F, 30}}};
}

// How the page whose first load is watched comes: the window opens on it, or on another page
// and the user goes to it.
enum class Way
{
    Start,
    SettingsMode, // the mode chosen in the settings' device page
    Professional  // the Easy page's "Professional"
};

struct FirstLoadRow
{
    const char* name;
    WindowPage start;
    Way way;
    QList<Watch> watches;
};

QList<FirstLoadRow> firstLoadRows()
{
    const QList<Watch> mobile = deviceEffectWatches("Effect_NC", "Effect_Reverb");
    const QList<Watch> live = deviceEffectWatches("Effect_Integration", "Effect_Integration");
    return {{"Mobile at the start", WindowPage::R75Mobile, Way::Start, mobile},
            {"Live at the start", WindowPage::R75Live, Way::Start, live},
            {"Live, then Mobile from the settings", WindowPage::R75Live, Way::SettingsMode, mobile},
            {"Mobile, then Live from the settings", WindowPage::R75Mobile, Way::SettingsMode, live},
            {"Easy, then Professional", WindowPage::R75Easy, Way::Professional, live}};
}

// One run of the emulated application: a window on a device that keeps its registers in
// the file (with none, in memory only).
class Run : public PageRig
{
public:
    Run(WindowPage page, const QString& registerFile) : PageRig(page)
    {
        if (!registerFile.isEmpty())
            keeper = std::make_unique<EmulatedRegisterKeeper>(device, registerFile);
    }

    // The application ends: the window goes, with its device object and its threads; the
    // keeper writes what it has not yet written; the bus is emptied.
    void quit()
    {
        close();
        keeper.reset();
        FakeHid::reset();
    }

    QWidget* control(const char* objectName, const char* child) const
    {
        QWidget* host = object(objectName);
        // A panel of a page the window switched to after it opened.
        if (!host)
            host = window->findChild<QWidget*>(QString::fromLatin1(objectName));
        if (!host)
            return nullptr;
        const QByteArray name(child);
        if (name.startsWith("band ")) {
            auto* eq = qobject_cast<EqualizerDialog*>(host);
            const int band = name.mid(5).toInt() - 1;
            if (!eq || band < 0 || band >= eq->panel()->form().widgetController->items().size())
                return nullptr;
            return eq->panel()->form().widgetController->items().at(band)->findChild<DialS1M5*>("dialGain");
        }
        return host->findChild<QWidget*>(QString::fromLatin1(child));
    }

    // What a control shows; "?" when it is not found.
    QString shown(const char* objectName, const char* child) const
    {
        QWidget* c = control(objectName, child);
        if (auto* button = qobject_cast<QAbstractButton*>(c))
            return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        if (auto* dial = qobject_cast<DialS1M5*>(c))
            return QString::number(double(dial->getValue()), 'g', 6);
        if (auto* dial = qobject_cast<DialS1M1*>(c))
            return QString::number(double(dial->getValue()), 'g', 6);
        return QStringLiteral("?");
    }

    // Does what a user does; false when the control is not found.
    bool act(const Action& a)
    {
        QWidget* c = control(a.object, a.child);
        if (!c)
            return false;
        if (a.kind == Action::Turn) {
            if (auto* dial = qobject_cast<DialS1M5*>(c)) {
                dial->setValue(a.value);
                emit dial->valueChanged(a.value);
                return true;
            }
            if (auto* dial = qobject_cast<DialS1M1*>(c)) {
                dial->setValue(a.value);
                emit dial->valueChanged(a.value);
                return true;
            }
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(c);
        if (!button)
            return false;
        if (a.kind == Action::Press || !button->isChecked())
            button->click();
        return true;
    }

    std::unique_ptr<EmulatedRegisterKeeper> keeper;
};

QString storedValue(const WorkspaceFileReader& file, const Watch& w)
{
    QString value = file.value(QLatin1String(w.group) + QLatin1Char('/') + w.key).toString();
    if (w.field >= 0)
        value = value.section(QLatin1Char('|'), w.field, w.field);
    // A number as the views show it: floats are kept widened to doubles.
    bool number = false;
    const double n = value.toDouble(&number);
    return number ? QString::number(n, 'g', 6) : value;
}

// What the views show, the workspace file on disk holds (as auto-save wrote it) and the
// device holds, one line per value.
QStringList state(const Run& run, const QList<Watch>& watches)
{
    const WorkspaceFileReader file = boundFileAsWritten();
    QStringList lines;
    for (const Watch& w : watches) {
        QString line = QStringLiteral("%1/%2:").arg(QLatin1String(w.group), w.key);
        if (*w.child)
            line += QStringLiteral(" shows %1,").arg(run.shown(w.object, w.child));
        line += QStringLiteral(" file %1, device 0x%2 = %3")
                    .arg(storedValue(file, w))
                    .arg(w.device.address, 4, 16, QLatin1Char('0'))
                    .arg(run.device->registerValue(w.device.address, -999999));
        lines.append(line);
    }
    return lines;
}

QStringList expected(const QList<Watch>& watches)
{
    QStringList lines;
    for (const Watch& w : watches) {
        QString line = QStringLiteral("%1/%2:").arg(QLatin1String(w.group), w.key);
        if (*w.child)
            line += QStringLiteral(" shows %1,").arg(QLatin1String(w.shown));
        line += QStringLiteral(" file %1, device 0x%2 = %3")
                    .arg(QLatin1String(w.stored))
                    .arg(w.device.address, 4, 16, QLatin1Char('0'))
                    .arg(w.device.value);
        lines.append(line);
    }
    return lines;
}

// Every value written to a watched address, where it is not the value the watch holds.
QStringList strayFrames(Run& run, const QList<Watch>& watches)
{
    QStringList stray;
    for (const Frame& f : run.writtenUpToMarker())
        for (const Watch& w : watches)
            if (f.address == w.device.address && f.value != w.device.value)
                stray.append(QStringLiteral("0x%1 = %2").arg(f.address, 4, 16, QLatin1Char('0')).arg(f.value));
    return stray;
}

} // namespace

class TstRestartKeepsDeviceState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void settingsKeptAcrossRestart_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }

    void settingsKeptAcrossRestart()
    {
        QFETCH(int, row);
        const Row& r = rows().at(row);
        PageRig::freshWorld(r.page);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString registerFile = home.filePath(QStringLiteral("device.json"));

        // The first run: the user sets the values; screen, file and device agree.
        {
            Run first(r.page, registerFile);
            QVERIFY(first.open());
            for (const Action& a : r.actions)
                QVERIFY2(first.act(a),
                         qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(a.object), QLatin1String(a.child))));
            QTRY_COMPARE_WITH_TIMEOUT(state(first, r.watches), expected(r.watches), 20000);
            first.quit();
        }

        // The next run, on the device as the first left it.
        Run next(r.page, registerFile);
        QCOMPARE(next.keeper->found(), EmulatedRegisterFile::Read::Kept);
        QVERIFY(next.open());
        QCOMPARE(state(next, r.watches), expected(r.watches));
        QCOMPARE(strayFrames(next, r.watches), QStringList());
        next.quit();
    }

    void firstLoadTakesEveryValueTheDeviceHolds_data()
    {
        QTest::addColumn<int>("row");
        const QList<FirstLoadRow> list = firstLoadRows();
        for (int i = 0; i < list.size(); ++i)
            QTest::newRow(list.at(i).name) << i;
    }

    // The device's effect values differ from the workspace's: after the first load every view
    // shows the device's, the workspace keeps them under the reported type's keys, and nothing
    // is sent to the device.
    void firstLoadTakesEveryValueTheDeviceHolds()
    {
        QFETCH(int, row);
        const FirstLoadRow r = firstLoadRows().at(row);
        PageRig::freshWorld(r.start);
        Run run(r.start, QString());
        for (const Frame& f : kDeviceEffects)
            run.device->setRegister(f.address, f.value);
        QVERIFY(run.open());
        if (r.way != Way::Start) {
            // The page left keeps its effects as its own first load took them (the Easy page
            // sends its own); the device holds the values again when the next page opens.
            for (const Frame& f : kDeviceEffects)
                run.device->setRegister(f.address, f.value);
            run.device->clearWrittenReports();
            auto* r75 = static_cast<MainWindow_R75*>(run.window.get());
            if (r.way == Way::Professional) {
                run.object("ConfigMenuTyro")->findChild<QToolButton*>(QStringLiteral("Professional"))->click();
            } else {
                auto* mode = r75->deviceSettingsPage().findChild<QComboBox*>(QStringLiteral("comboBox5"));
                const QString asked = r.start == WindowPage::R75Live ? QStringLiteral("Mobile mode")
                                                                     : QStringLiteral("Live streaming mode");
                const int index = mode->findData(asked);
                QVERIFY(index >= 0);
                mode->setCurrentIndex(index);
                emit mode->activated(index);
            }
            const MainWindow_R75::Page shown = r.watches.first().object == QByteArray("Effect_NC")
                                                   ? MainWindow_R75::PageMble
                                                   : MainWindow_R75::PageLive;
            QTRY_COMPARE_WITH_TIMEOUT(r75->currentPage(), int(shown), 20000);
            QVERIFY(run.heartBeatWritten());
            QVERIFY(run.received());
            QVERIFY(run.noneHeld());
        }
        QCOMPARE(state(run, r.watches), expected(r.watches));
        QStringList sent;
        for (const Frame& f : run.writtenUpToMarker())
            for (const Frame& held : kDeviceEffects)
                if (f.address == held.address)
                    sent.append(QStringLiteral("0x%1 = %2").arg(f.address, 4, 16, QLatin1Char('0')).arg(f.value));
        QCOMPARE(sent, QStringList());
        run.quit();
    }
};

DECKHAND_TEST_MAIN(TstRestartKeepsDeviceState)
#include "tst_RestartKeepsDeviceState.moc"
