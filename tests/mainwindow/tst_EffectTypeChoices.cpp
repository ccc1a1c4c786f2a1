// The user's choice of an effect type, against the emulated devices, on every page that
// shows an effect whose values are kept per type (the R75's Mobile blocks and Live panel,
// the ZT40's effects page), for the noise reduction and the reverb: a chosen type shows the
// values kept for it, the workspace file keeps each type's own, the device receives them
// after the type, and the next step of a dial changes the value the user sees. Bypass
// returns to the type chosen or reported before it, also after another workspace was opened
// and this one again.
#include "mainwindow/PageRig.h"

#include "support/TestMain.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QPushButton>
#include <QWheelEvent>

#include <limits>

namespace {

// One dial the user turns: its workspace keys under the types A and B, the address that
// carries its value, and how many wheel notches it is turned under A and under B.
struct Turn
{
    const char* dial;
    const char* keyA;
    const char* keyB;
    quint16 address;
    int notchesA;
    int notchesB;
};

struct Effect
{
    WindowPage page;
    const char* panel; // object name, also the workspace group
    const char* buttonA;
    const char* typeA; // as the workspace and the attribute name it
    qint32 codeA;      // as the device holds it
    const char* buttonB;
    const char* bypassButton;
    qint32 bypassCode;
    const char* typeKey;
    quint16 typeAddress;
    QList<Turn> turns; // the first is the one stepped once at the end
};

const QList<Turn> r75Noise{{"dialNoiseReduction", "NoiseReductionNC2", "NoiseReductionNC1", 0x4406, 5, -3}};
const QList<Turn> r75Reverb{{"dialDryWet", "DryWetHall", "DryWetStudio", 0x4408, 5, -3},
                            {"dialRoom", "ReverbHall", "ReverbStudio", 0x4409, 1, -1}};

QList<std::pair<const char*, Effect>> effects()
{
    return {
        {"R75 Mobile noise reduction",
         {WindowPage::R75Mobile, "Effect_NC", "pushButtonNC2", "NC2", 30, "pushButtonNC1", "pushButtonBypassNoise", 0,
          "NoiseReductionType", 0x4407, r75Noise}},
        {"R75 Mobile reverb",
         {WindowPage::R75Mobile, "Effect_Reverb", "pushButtonReverbHall", "HALL", 4, "pushButtonReverbStudio",
          "pushButtonBypassReverb", 1, "ReverbType", 0x440B, r75Reverb}},
        {"R75 Live noise reduction",
         {WindowPage::R75Live, "Effect_Integration", "pushButtonNC2", "NC2", 30, "pushButtonNC1",
          "pushButtonBypassNoise", 0, "NoiseReductionType", 0x4407, r75Noise}},
        {"R75 Live reverb",
         {WindowPage::R75Live, "Effect_Integration", "pushButtonReverbHall", "HALL", 4, "pushButtonReverbStudio",
          "pushButtonBypassReverb", 1, "ReverbType", 0x440B, r75Reverb}},
        {"ZT40 reverb",
         {WindowPage::ZT40Prof,
          "Effect_Integration",
          "btnReverbHall",
          "Hall",
          4,
          "btnReverbStudio",
          "btnReverbBypass",
          1,
          "ReverbType",
          0x8601,
          {{"dialDryWet", "DryWetHall", "DryWetStudio", 0x8603, 5, 2},
           {"dialRoom", "RoomHall", "RoomStudio", 0x8602, 1, -1}}}},
    };
}

constexpr qint32 kNothing = std::numeric_limits<qint32>::min();

class Rig : public PageRig
{
public:
    Rig(const Effect& effect) : PageRig(effect.page), mEffect(effect) {}

    QWidget* panel() const { return object(mEffect.panel); }
    QWidget* dial(const char* name) const { return panel()->findChild<QWidget*>(QString::fromLatin1(name)); }
    void click(const char* button) const { panel()->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    bool bypassed() const
    {
        return panel()->findChild<QPushButton*>(QString::fromLatin1(mEffect.bypassButton))->isChecked();
    }

    double shown(const char* name) const
    {
        QWidget* d = dial(name);
        if (auto* picture = qobject_cast<DialS1M5*>(d))
            return picture->getValue();
        if (auto* flat = qobject_cast<DialS1M1*>(d))
            return flat->getValue();
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Wheel notches on a dial, as the user turns it.
    void turn(const char* name, int notches) const
    {
        QWidget* d = dial(name);
        const QPointF centre = QRectF(d->rect()).center();
        QWheelEvent event(centre, d->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(d, &event);
    }

    // A choice in the page's workspace menu.
    void workspaceMenu(const QString& attribute, const QString& name) const
    {
        emit pageWidget()
            ->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))
            ->attributeChanged(QStringLiteral("Workspace"), attribute, name);
    }

    // Everything the window queued has been written, and the device's answers taken.
    bool settle() { return heartBeatWritten() && synced() && noneHeld(); }

    qint32 held(quint16 address) const { return device->registerValue(address, kNothing); }

    // What the effect's dials show, the file holds under types A and B and the device
    // holds, one line per dial, and its type in the file and on the device.
    QStringList seen()
    {
        const WorkspaceFileReader file = boundFileAsWritten();
        const QString group = QLatin1String(mEffect.panel) + QLatin1Char('/');
        QStringList lines;
        lines << QStringLiteral("type: file %1, device %2")
                     .arg(file.value(group + QLatin1String(mEffect.typeKey)).toString())
                     .arg(held(mEffect.typeAddress));
        for (const Turn& t : mEffect.turns)
            lines << QStringLiteral("%1: shows %2, file %3 %4, %5 %6, device %7")
                         .arg(QLatin1String(t.dial))
                         .arg(shown(t.dial))
                         .arg(QLatin1String(t.keyA))
                         .arg(file.value(group + QLatin1String(t.keyA)).toDouble())
                         .arg(QLatin1String(t.keyB))
                         .arg(file.value(group + QLatin1String(t.keyB)).toDouble())
                         .arg(held(t.address));
        return lines;
    }

    // The same lines as they should read.
    QStringList expected(const QString& type, qint32 code, const QList<double>& shownA, const QList<double>& fileB,
                         const QList<double>& device) const
    {
        QStringList lines;
        lines << QStringLiteral("type: file %1, device %2").arg(type).arg(code);
        for (int i = 0; i < mEffect.turns.size(); ++i) {
            const Turn& t = mEffect.turns.at(i);
            lines << QStringLiteral("%1: shows %2, file %3 %4, %5 %6, device %7")
                         .arg(QLatin1String(t.dial))
                         .arg(shownA.at(i))
                         .arg(QLatin1String(t.keyA))
                         .arg(shownA.at(i))
                         .arg(QLatin1String(t.keyB))
                         .arg(fileB.at(i))
                         .arg(qint32(device.at(i)));
        }
        return lines;
    }

private:
    const Effect& mEffect;
};

} // namespace

class TstEffectTypeChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void chosenTypeShowsAndSendsItsValues_data() { addEffects(); }

    // Values set under A, then B chosen and set, then A chosen again.
    void chosenTypeShowsAndSendsItsValues()
    {
        QFETCH(int, row);
        const Effect effect = effects().at(row).second;
        PageRig::freshWorld(effect.page);
        Rig rig(effect);
        QVERIFY(rig.open());

        rig.click(effect.buttonA);
        QList<double> a;
        for (const Turn& t : effect.turns) {
            rig.turn(t.dial, t.notchesA);
            a << rig.shown(t.dial);
        }
        rig.click(effect.buttonB);
        QList<double> b;
        for (const Turn& t : effect.turns) {
            rig.turn(t.dial, t.notchesB);
            b << rig.shown(t.dial);
        }
        rig.click(effect.buttonA);
        QVERIFY(rig.settle());
        for (int i = 0; i < a.size(); ++i)
            QVERIFY2(a.at(i) != b.at(i), "the row sets one value under both types");
        QCOMPARE(rig.seen(), rig.expected(effect.typeA, effect.codeA, a, b, a));

        // The next step of the dial changes A's value by one step.
        const Turn& first = effect.turns.first();
        rig.turn(first.dial, 1);
        QVERIFY(rig.settle());
        a.first() += 1;
        QCOMPARE(rig.seen(), rig.expected(effect.typeA, effect.codeA, a, b, a));
    }

    void bypassReturnsToTheTypeBeforeItAfterALoad_data() { addEffects(); }

    // A chosen and set, then Bypass; another workspace opened and this one again; Bypass off.
    void bypassReturnsToTheTypeBeforeItAfterALoad()
    {
        QFETCH(int, row);
        const Effect effect = effects().at(row).second;
        PageRig::freshWorld(effect.page);
        Rig rig(effect);
        QVERIFY(rig.open());
        const QString name = EmulatedWindowRig::openName();

        rig.click(effect.buttonA);
        QList<double> a;
        QList<double> b;
        for (const Turn& t : effect.turns) {
            rig.turn(t.dial, t.notchesA);
            a << rig.shown(t.dial);
        }
        QVERIFY(rig.settle());
        for (const Turn& t : effect.turns)
            b << boundFileAsWritten().value(QLatin1String(effect.panel) + QLatin1Char('/') + t.keyB).toDouble();
        rig.click(effect.bypassButton);
        QVERIFY(rig.bypassed());

        rig.workspaceMenu(QStringLiteral("NewItem"), QStringLiteral("Other"));
        rig.workspaceMenu(QStringLiteral("ItemChanged"), QStringLiteral("Other"));
        QVERIFY(rig.settle());
        QCOMPARE(EmulatedWindowRig::openName(), QStringLiteral("Other"));
        rig.workspaceMenu(QStringLiteral("ItemChanged"), name);
        QVERIFY(rig.settle());
        QCOMPARE(EmulatedWindowRig::openName(), name);

        // Bypassed, the disabled dials show A's values, which the load sent after the type.
        QVERIFY(rig.bypassed());
        for (const Turn& t : effect.turns)
            QVERIFY2(!rig.dial(t.dial)->isEnabled(), t.dial);
        QCOMPARE(rig.seen(), rig.expected(QStringLiteral("Bypass"), effect.bypassCode, a, b, a));

        rig.click(effect.bypassButton);
        QVERIFY(rig.settle());
        QVERIFY(!rig.bypassed());
        for (const Turn& t : effect.turns)
            QVERIFY2(rig.dial(t.dial)->isEnabled(), t.dial);
        QCOMPARE(rig.seen(), rig.expected(effect.typeA, effect.codeA, a, b, a));
    }

    void reportedTypeIsTheOneBypassReturnsTo_data() { addEffects(); }

    // The device sets A; Bypass on and off returns to A. A click on the type shown sends
    // nothing.
    void reportedTypeIsTheOneBypassReturnsTo()
    {
        QFETCH(int, row);
        const Effect effect = effects().at(row).second;
        PageRig::freshWorld(effect.page);
        Rig rig(effect);
        QVERIFY(rig.open());
        QVERIFY(rig.deviceReports({{effect.typeAddress, effect.codeA}}));
        rig.click(effect.bypassButton);
        rig.click(effect.bypassButton);
        QVERIFY(rig.settle());
        QCOMPARE(rig.held(effect.typeAddress), effect.codeA);
        QCOMPARE(boundFileAsWritten().value(QLatin1String(effect.panel) + QLatin1Char('/') + effect.typeKey).toString(),
                 QString::fromLatin1(effect.typeA));

        rig.device->clearWrittenReports();
        rig.click(effect.buttonA);
        QVERIFY(rig.sentTo(effect.typeAddress).isEmpty());
        for (const Turn& t : effect.turns)
            QVERIFY2(rig.sentTo(t.address).isEmpty(), t.dial);
    }

private:
    static void addEffects()
    {
        QTest::addColumn<int>("row");
        const auto list = effects();
        for (int i = 0; i < list.size(); ++i)
            QTest::newRow(list.at(i).first) << i;
    }
};

DECKHAND_TEST_MAIN(TstEffectTypeChoices)
#include "tst_EffectTypeChoices.moc"
