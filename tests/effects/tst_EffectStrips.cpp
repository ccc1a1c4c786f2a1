// The noise-cancel and reverb strips as an owner would build them: named, labelled and
// flagged in one chain, held by the effect section, registered with the real workspace
// store after the section, and connected string-based to a DeviceR75 on the emulated
// R75 (which maps none of their attributes, so nothing reaches the device).
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "effects/EffectS1M1.h"
#include "effects/EffectS1M2.h"
#include "sections/FieldEffectS1M1.h"
#include "support/LogCapture.h"
#include "support/StripBench.h"
#include "widgets/gauges/DialS1M3.h"

#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include <memory>

using Triple = QStringList;

namespace {
// Set when a frame other than the bench's markers reached the emulated device.
bool gDeviceHeard = false;

const QString kNC = QStringLiteral("Effect_NCStrip");
const QString kReverb = QStringLiteral("Effect_ReverbStrip");

QPushButton* buttonOf(QWidget* strip, const char* group, const QString& text)
{
    for (QPushButton* button : strip->findChild<QWidget*>(QLatin1String(group))->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    qFatal("no button %s", qPrintable(text));
}

// Wheel notches on a dial (positive turns it up); the dial clamps at its ends.
void turn(QWidget* strip, const char* dial, int notches)
{
    QWidget* widget = strip->findChild<QWidget*>(QLatin1String(dial));
    const QPointF centre(5, 5);
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void hoverEnter(QWidget* widget)
{
    QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(widget, &enter);
}

QList<Triple> without(const QList<Triple>& triples, const QString& attribute)
{
    QList<Triple> kept;
    for (const Triple& triple : triples)
        if (triple.at(1) != attribute)
            kept.append(triple);
    return kept;
}
} // namespace

class TstEffectStrips : public QObject
{
    Q_OBJECT

    struct Page
    {
        StripBench bench;
        std::unique_ptr<FieldEffectS1M1> section;
        EffectS1M1* nc = nullptr;
        EffectS1M2* reverb = nullptr;

        explicit Page(bool ncVisible = true, bool reverbVisible = true, bool saveNotify = false, bool hiding = true)
        {
            bench.bind();
            if (!bench.startDevice())
                qFatal("no emulated device");
            nc = new EffectS1M1;
            nc->setName(kNC)->setDefaultName(QStringLiteral("NC"))->setSaveNotify(saveNotify);
            reverb = new EffectS1M2;
            reverb->setName(kReverb)->setDefaultName(QStringLiteral("Reverb"))->setSaveNotify(saveNotify);
            section = std::make_unique<FieldEffectS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldEffect"));
            section->setAdditionVisible(hiding);
            section->setFont(GlobalFont::font());
            section->setWidgetList({nc, reverb});
            QList<StripBase*> visible;
            if (ncVisible)
                visible.append(nc);
            if (reverbVisible)
                visible.append(reverb);
            section->addDefaultVisible(visible);
            bench.observe({section.get(), nc, reverb});
            bench.record(nc);
            bench.record(reverb);
            bench.connectToDevice(nc, "in_fieldEffect_attributeChanged");
            bench.connectToDevice(reverb, "in_fieldEffect_attributeChanged");
        }
        // The triples since the last call; checks that none of them reached the device.
        QList<Triple> take()
        {
            const QList<Triple> triples = bench.triples();
            bench.clearTriples();
            if (!bench.expectNothingSent())
                gDeviceHeard = true;
            return triples;
        }
        QLineEdit* nameField(QWidget* strip) const { return strip->findChild<QLineEdit*>("lineEdit"); }
    };

private slots:
    void init() { gDeviceHeard = false; }
    // No device slot maps these strips' attributes: nothing reaches the device.
    void cleanup() { QVERIFY(!gDeviceHeard); }

    // 12.110 and 12.111: a group without the marker gets its first-use values, and the
    // load sends every device value again (a disabled strip only the silencing values).
    void firstLoad_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<Triple>>("ncSent");
        QTest::addColumn<QList<Triple>>("reverbSent");
        const Triple resize{"Reverb", "Resize", ""};
        QTest::newRow("enabled") << true
                                 << QList<Triple>{{kNC, "NCChannel", "IN1"},
                                                  {kNC, "NCType", "OFF"},
                                                  {kNC, "GAIN", "0"},
                                                  {kNC, "MUTE", "0"}}
                                 << QList<Triple>{resize,
                                                  {kReverb, "ReverbChannel", "NC"},
                                                  {kReverb, "ReverbType", "OFF"},
                                                  {kReverb, "DryWet", "0"},
                                                  {kReverb, "MUTE", "0"},
                                                  {kReverb, "Room", "0"},
                                                  {kReverb, "Decay", "0"}};
        QTest::newRow("disabled") << false << QList<Triple>{{kNC, "GAIN", "0"}, {kNC, "MUTE", "1"}}
                                  << QList<Triple>{resize, {kReverb, "MUTE", "1"}};
    }
    void firstLoad()
    {
        QFETCH(bool, enabled);
        QFETCH(QList<Triple>, ncSent);
        QFETCH(QList<Triple>, reverbSent);
        Page page(enabled, enabled);
        page.bench.load();
        QCOMPARE(page.nc->isChannelEnabled(), enabled);
        QCOMPARE(page.take(), ncSent + reverbSent);

        const QList<std::pair<QString, QVariant>> ncStored{
            {kNC, true}, {"ChannelName", "NC"}, {"NCChannel", "IN1"}, {"NCType", "OFF"}, {"GAIN", 0}, {"MUTE", false}};
        for (const auto& [key, value] : ncStored)
            QCOMPARE(page.bench.stored(kNC, key).toString(), value.toString());
        const QList<std::pair<QString, QVariant>> reverbStored{
            {kReverb, true}, {"ChannelName", "Reverb"}, {"ReverbChannel", "NC"}, {"ReverbType", "OFF"},
            {"DryWet", 0},   {"Room", 0},               {"Decay", 0},           {"MUTE", false},
            {"NavigationDisplayMode", 0}};
        for (const auto& [key, value] : reverbStored)
            QCOMPARE(page.bench.stored(kReverb, key).toString(), value.toString());
        QCOMPARE(page.nameField(page.nc)->text(), QStringLiteral("NC"));
        QCOMPARE(page.reverb->navigationDisplayMode(), 0);
        QCOMPARE(page.reverb->minimumWidth(), 88);
    }

    // 12.101 on a real strip: the setters chain; the enable flag alone sends nothing; the
    // enable switch echoes only with save-notify on and pushes only with sending on.
    void enableAndSendSwitches()
    {
        Page page;
        page.bench.load();
        page.take();
        EffectS1M1* nc = page.nc;
        QCOMPARE(static_cast<QWidget*>(nc->setDefaultName(QStringLiteral("NC"))
                                           ->setSaveNotify(false)
                                           ->setEnableFlag(true)
                                           ->setClosable(true)
                                           ->setSendEnabled(true)
                                           ->setChannelEnabled(true)),
                 static_cast<QWidget*>(nc));
        QCOMPARE(page.take(), QList<Triple>{});

        nc->pushStateToDevice();
        QCOMPARE(page.take(), QList<Triple>{});
        nc->setEnableFlag(false);
        QCOMPARE(page.take(), QList<Triple>{});
        nc->pushStateToDevice();
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "MUTE", "1"}}));
        // Enabling again sends the real MUTE; source and type were last sent unchanged.
        nc->setChannelEnabled(true);
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "MUTE", "0"}}));

        nc->setSendEnabled(false);
        nc->setChannelEnabled(false);
        QCOMPARE(page.take(), QList<Triple>{});
        nc->setSendEnabled(true);
        nc->setSaveNotify(true);
        nc->setChannelEnabled(false);
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "Save_Enable", "0"}, {kNC, "MUTE", "1"}}));

        // Opening the workspace again resends everything.
        nc->setSaveNotify(false);
        nc->setEnableFlag(true);
        page.bench.load();
        QCOMPARE(without(page.take(), "Resize").mid(0, 4), (QList<Triple>{{kNC, "NCChannel", "IN1"},
                                                                          {kNC, "NCType", "OFF"},
                                                                          {kNC, "GAIN", "0"},
                                                                          {kNC, "MUTE", "0"}}));
    }

    // With save-notify on, the load echoes its values in table order before sending, and a
    // user change echoes the stored value before the device value.
    void saveNotifyEchoes()
    {
        Page page(true, true, true);
        page.bench.load();
        const QList<Triple> all = page.take();
        QCOMPARE(all.mid(0, 10), (QList<Triple>{{kNC, "Save_ChannelName", "NC"},
                                                {kNC, "Save_Enable", "1"},
                                                {kNC, "Save_NCChannel", "IN1"},
                                                {kNC, "Save_NCType", "OFF"},
                                                {kNC, "Save_GAIN", "0"},
                                                {kNC, "Save_MUTE", "0"},
                                                {kNC, "NCChannel", "IN1"},
                                                {kNC, "NCType", "OFF"},
                                                {kNC, "GAIN", "0"},
                                                {kNC, "MUTE", "0"}}));
        QCOMPARE(all.mid(10, 10), (QList<Triple>{{"Reverb", "Resize", ""},
                                                 {kReverb, "Save_ChannelName", "Reverb"},
                                                 {kReverb, "Save_Enable", "1"},
                                                 {kReverb, "Save_ReverbChannel", "NC"},
                                                 {kReverb, "Save_ReverbType", "OFF"},
                                                 {kReverb, "Save_DryWet", "0"},
                                                 {kReverb, "Save_Room", "0"},
                                                 {kReverb, "Save_Decay", "0"},
                                                 {kReverb, "Save_MUTE", "0"},
                                                 {kReverb, "Save_NavigationDisplayMode", "0"}}));
        page.nc->setChannelEnabled(true);
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "Save_Enable", "1"}}));
        turn(page.nc, "widgetDial", -5);
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "Save_GAIN", "-5"}, {kNC, "GAIN", "-5"}}));
        page.reverb->findChild<QPushButton*>("pushButtonNavigation")->click();
        QCOMPARE(page.take(), (QList<Triple>{{"Reverb", "Resize", ""}, {kReverb, "Save_NavigationDisplayMode", "1"}}));
    }

    // The noise-cancel strip's controls: choices store and send once, the selected button
    // does nothing, the gain dial sends "-90" at its end, MUTE toggles.
    void noiseCancelControls()
    {
        Page page;
        page.bench.load();
        page.take();
        EffectS1M1* nc = page.nc;
        buttonOf(nc, "widgetPushButtonGroup1", "NC2")->click();
        buttonOf(nc, "widgetPushButtonGroup1", "NC2")->click();
        buttonOf(nc, "widgetPushButtonGroup1", "IN 1")->click();
        buttonOf(nc, "widgetPushButtonGroup1", "IN 1+2")->click();
        turn(nc, "widgetDial", -200);
        buttonOf(nc, "widgetPushButtonGroup2", "MUTE")->click();
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "NCType", "NC2"},
                                             {kNC, "NCChannel", "IN12"},
                                             {kNC, "GAIN", "-90"},
                                             {kNC, "MUTE", "1"}}));
        QCOMPARE(page.bench.stored(kNC, "NCType").toString(), QStringLiteral("NC2"));
        QCOMPARE(page.bench.stored(kNC, "NCChannel").toString(), QStringLiteral("IN12"));
        QCOMPARE(page.bench.stored(kNC, "GAIN").toDouble(), -90.0);
        QCOMPARE(page.bench.stored(kNC, "MUTE").toBool(), true);
    }

    // The reverb strip: room and decay go out as whole numbers (a change inside the same
    // whole number sends nothing), MUTE between dry/wet and the room values.
    void reverbValues()
    {
        Page page;
        page.bench.preset(kReverb, kReverb, true);
        page.bench.preset(kReverb, "ReverbChannel", "IN2");
        page.bench.preset(kReverb, "ReverbType", "HALL");
        page.bench.preset(kReverb, "DryWet", 40.5);
        page.bench.preset(kReverb, "MUTE", true);
        page.bench.preset(kReverb, "Room", 12.7);
        page.bench.preset(kReverb, "Decay", 3.9);
        page.bench.preset(kReverb, "NavigationDisplayMode", 1);
        page.bench.load();
        QCOMPARE(without(page.take(), "Resize").mid(4), (QList<Triple>{{kReverb, "ReverbChannel", "IN2"},
                                                                       {kReverb, "ReverbType", "HALL"},
                                                                       {kReverb, "DryWet", "40.5"},
                                                                       {kReverb, "MUTE", "1"},
                                                                       {kReverb, "Room", "12"},
                                                                       {kReverb, "Decay", "3"}}));
        page.reverb->saveValue(QStringLiteral("Room"), 12.2);
        page.reverb->pushStateToDevice();
        QCOMPARE(page.take(), QList<Triple>{});
        turn(page.reverb, "widgetDialDecay", 2);
        turn(page.reverb, "widgetDialRoom", -1);
        buttonOf(page.reverb, "widgetPushButtonGroup1", "STU")->click();
        buttonOf(page.reverb, "widgetPushButtonGroup1", "HALL")->click();
        buttonOf(page.reverb, "widgetPushButtonGroup1", "HALL")->click();
        QCOMPARE(page.take(), (QList<Triple>{{kReverb, "Decay", "5"},
                                             {kReverb, "Room", "11"},
                                             {kReverb, "ReverbType", "STU"},
                                             {kReverb, "ReverbType", "HALL"}}));
        // Disabled, with MUTE "1" already sent: a dry/wet change is stored and nothing sent.
        page.reverb->setEnableFlag(false);
        turn(page.reverb, "widgetDial", 3);
        QCOMPARE(page.take(), QList<Triple>{});
        QCOMPARE(page.bench.stored(kReverb, "DryWet").toDouble(), 43.5);
    }

    // Every selector button and its stored text, both ways: a load of the text selects the
    // button (a click on it then changes nothing), and a click on it stores and sends the
    // text.
    void selectorButtonsAndStoredTexts_data()
    {
        // key, caption, stored text, and another button of the same key with its text
        QTest::addColumn<bool>("reverb");
        QTest::addColumn<QStringList>("button");
        QTest::newRow("noise cancel IN 1") << false << QStringList{"NCChannel", "IN 1", "IN1", "IN 2", "IN2"};
        QTest::newRow("noise cancel IN 2") << false << QStringList{"NCChannel", "IN 2", "IN2", "IN 1", "IN1"};
        QTest::newRow("noise cancel IN 1+2") << false << QStringList{"NCChannel", "IN 1+2", "IN12", "IN 1", "IN1"};
        QTest::newRow("noise cancel OFF") << false << QStringList{"NCType", "OFF", "OFF", "NC3", "NC3"};
        QTest::newRow("noise cancel NC1") << false << QStringList{"NCType", "NC1", "NC1", "OFF", "OFF"};
        QTest::newRow("noise cancel NC2") << false << QStringList{"NCType", "NC2", "NC2", "OFF", "OFF"};
        QTest::newRow("noise cancel NC3") << false << QStringList{"NCType", "NC3", "NC3", "OFF", "OFF"};
        QTest::newRow("reverb NC") << true << QStringList{"ReverbChannel", "NC", "NC", "IN 1+2", "IN12"};
        QTest::newRow("reverb IN 1") << true << QStringList{"ReverbChannel", "IN 1", "IN1", "NC", "NC"};
        QTest::newRow("reverb IN 2") << true << QStringList{"ReverbChannel", "IN 2", "IN2", "NC", "NC"};
        QTest::newRow("reverb IN 1+2") << true << QStringList{"ReverbChannel", "IN 1+2", "IN12", "NC", "NC"};
        QTest::newRow("reverb OFF") << true << QStringList{"ReverbType", "OFF", "OFF", "HALL", "HALL"};
        QTest::newRow("reverb STU") << true << QStringList{"ReverbType", "STU", "STU", "OFF", "OFF"};
        QTest::newRow("reverb LIVE") << true << QStringList{"ReverbType", "LIVE", "LIVE", "OFF", "OFF"};
        QTest::newRow("reverb HALL") << true << QStringList{"ReverbType", "HALL", "HALL", "OFF", "OFF"};
    }
    void selectorButtonsAndStoredTexts()
    {
        QFETCH(bool, reverb);
        QFETCH(QStringList, button);
        const QString key = button.at(0);
        const QString caption = button.at(1);
        const QString text = button.at(2);
        Page page;
        const QString name = reverb ? kReverb : kNC;
        QWidget* strip = reverb ? static_cast<QWidget*>(page.reverb) : page.nc;
        page.bench.preset(name, name, true);
        page.bench.preset(name, key, text);
        page.bench.load();
        page.take();
        buttonOf(strip, "widgetPushButtonGroup1", caption)->click();
        QCOMPARE(page.take(), QList<Triple>{});
        buttonOf(strip, "widgetPushButtonGroup1", button.at(3))->click();
        buttonOf(strip, "widgetPushButtonGroup1", caption)->click();
        QCOMPARE(page.take(), (QList<Triple>{{name, key, button.at(4)}, {name, key, text}}));
        QCOMPARE(page.bench.stored(name, key).toString(), text);
    }

    // Keys missing from a marked group read as their first-use values, and "nan" reads as
    // no number: what is sent matches the controls, and a second push sends nothing. A
    // text outside the list and a value outside the dial's range are still sent as stored.
    void missingAndDamagedValues()
    {
        Page page;
        page.bench.preset(kNC, kNC, true);
        page.bench.preset(kNC, "GAIN", "nan");
        page.bench.preset(kNC, "NCType", "NC9");
        page.bench.preset(kReverb, kReverb, true);
        page.bench.preset(kReverb, "DryWet", "nan");
        page.bench.preset(kReverb, "Room", "inf");
        page.bench.preset(kReverb, "Decay", 80);
        page.bench.load();
        QCOMPARE(page.reverb->findChild<DialS1M3*>("widgetDialDecay")->getValue(), 25.0f);
        QCOMPARE(without(page.take(), "Resize"), (QList<Triple>{{kNC, "NCChannel", "IN1"},
                                                                {kNC, "NCType", "NC9"},
                                                                {kNC, "GAIN", "0"},
                                                                {kNC, "MUTE", "0"},
                                                                {kReverb, "ReverbChannel", "NC"},
                                                                {kReverb, "ReverbType", "OFF"},
                                                                {kReverb, "DryWet", "0"},
                                                                {kReverb, "MUTE", "0"},
                                                                {kReverb, "Room", "0"},
                                                                {kReverb, "Decay", "80"}}));
        page.nc->pushStateToDevice();
        page.reverb->pushStateToDevice();
        QCOMPARE(page.take(), QList<Triple>{});
        QCOMPARE(page.reverb->navigationDisplayMode(), 0);
    }

    // The name is kept to the longest prefix that fits the strip's minimum width less 6
    // at 5 points, set once: a 32767-character paste does not recurse per character.
    void nameLimit_data()
    {
        QTest::addColumn<bool>("reverbStrip");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("limit");
        QTest::newRow("noise cancel") << false << -1 << 74;
        QTest::newRow("reverb collapsed") << true << 0 << 82;
        QTest::newRow("reverb expanded") << true << 1 << 154;
    }
    void nameLimit()
    {
        QFETCH(bool, reverbStrip);
        QFETCH(int, mode);
        QFETCH(int, limit);
        Page page;
        page.bench.load();
        QWidget* strip = reverbStrip ? static_cast<QWidget*>(page.reverb) : static_cast<QWidget*>(page.nc);
        if (reverbStrip)
            page.reverb->setNavigationDisplayMode(mode);
        page.take();
        QLineEdit* field = page.nameField(strip);
        field->clear();
        field->insert(QString(32767, QLatin1Char('W')));
        const QString shown = field->text();
        QFont small = field->font();
        small.setPointSize(5);
        QVERIFY(!shown.isEmpty());
        QVERIFY(GlobalFont::textFits(small, shown, limit));
        QVERIFY(!GlobalFont::textFits(small, shown + QLatin1Char('W'), limit));
        QMetaObject::invokeMethod(field, "editingFinished");
        QCOMPARE(page.bench.stored(strip->objectName(), "ChannelName").toString(), shown);
        // An emptied name falls back to the default name, stored; the device hears nothing.
        field->clear();
        QMetaObject::invokeMethod(field, "editingFinished");
        const QString label = reverbStrip ? QStringLiteral("Reverb") : QStringLiteral("NC");
        QCOMPARE(field->text(), label);
        QCOMPARE(page.bench.stored(strip->objectName(), "ChannelName").toString(), label);
        QCOMPARE(page.take(), QList<Triple>{});
    }

    // An imported workspace with a huge name loads showing the longest fitting prefix.
    void hugeStoredNameLoads()
    {
        Page page;
        page.bench.preset(kNC, kNC, true);
        page.bench.preset(kNC, "ChannelName", QString(32767, QLatin1Char('M')));
        page.bench.load();
        const QString shown = page.nameField(page.nc)->text();
        QFont small = page.nameField(page.nc)->font();
        small.setPointSize(5);
        QVERIFY(!shown.isEmpty());
        QVERIFY(GlobalFont::textFits(small, shown, 74));
        QVERIFY(!GlobalFont::textFits(small, shown + QLatin1Char('M'), 74));
    }

    // The close button shows on hover only while enabled and closable; its "Hide" report
    // carries the default name, and the section hides and disables the strip.
    void closeButtonHidesTheStrip_data()
    {
        QTest::addColumn<bool>("hiding");
        QTest::newRow("hiding on") << true;
        QTest::newRow("hiding off") << false;
    }
    void closeButtonHidesTheStrip()
    {
        QFETCH(bool, hiding);
        Page page(true, true, false, hiding);
        page.bench.load();
        page.take();
        auto* close = page.nc->findChild<QPushButton*>("pushButtonClose");
        hoverEnter(page.nameField(page.nc));
        if (!hiding) {
            QTest::qWait(300);
            QVERIFY(close->isHidden());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), 5000);
        close->click();
        QVERIFY(close->isHidden());
        QVERIFY(!page.nc->isChannelEnabled());
        QVERIFY(page.nc->isHidden());
        // The section, connected first, disables the strip while the report is delivered.
        QCOMPARE(page.take(), (QList<Triple>{{kNC, "MUTE", "1"}, {"NC", "Hide", "1"}}));
        QCOMPARE(page.bench.stored("FieldEffect", "Visible").toStringList(), QStringList{"Reverb"});
    }

    // The navigation button toggles the right column, stores the mode and sends nothing;
    // a stored mode other than 0 or 1 hides the column and the button does nothing.
    void navigation()
    {
        Page page;
        page.bench.load();
        page.take();
        auto* navigation = page.reverb->findChild<QPushButton*>("pushButtonNavigation");
        auto* room = page.reverb->findChild<QWidget*>("widgetDialRoom");
        QVERIFY(room->isHidden());
        navigation->click();
        QCOMPARE(page.reverb->navigationDisplayMode(), 1);
        QCOMPARE(page.reverb->minimumWidth(), 160);
        QVERIFY(!room->isHidden());
        QCOMPARE(page.bench.stored(kReverb, "NavigationDisplayMode").toInt(), 1);
        navigation->click();
        QCOMPARE(page.reverb->minimumWidth(), 88);
        QVERIFY(room->isHidden());
        QCOMPARE(page.bench.stored(kReverb, "NavigationDisplayMode").toInt(), 0);
        QCOMPARE(page.take(), (QList<Triple>{{"Reverb", "Resize", ""}, {"Reverb", "Resize", ""}}));

        page.reverb->saveValue(QStringLiteral("NavigationDisplayMode"), 5);
        page.bench.load();
        QCOMPARE(page.reverb->navigationDisplayMode(), 5);
        QVERIFY(room->isHidden());
        QVERIFY(navigation->styleSheet().isEmpty());
        navigation->click();
        QCOMPARE(page.reverb->navigationDisplayMode(), 5);
    }

    // Expanded, a strip wider than twice its collapsed width keeps the navigation button
    // at its 8 px minimum inside the strip, and no geometry goes negative.
    void wideExpandedReverbStrip_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("400 x 220") << QSize(400, 220);
        QTest::newRow("400 x 330") << QSize(400, 330);
        QTest::newRow("160 x 220") << QSize(160, 220);
        QTest::newRow("200 x 330") << QSize(200, 330);
    }
    void wideExpandedReverbStrip()
    {
        QFETCH(QSize, size);
        LogCapture log;
        auto strip = std::make_unique<EffectS1M2>();
        strip->setName(QStringLiteral("Effect_ReverbAlone"))->setDefaultName(QStringLiteral("Reverb2"));
        strip->setNavigationDisplayMode(1);
        strip->resize(size);
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
        QCOMPARE(log.warnings(), QStringList{});
        auto* navigation = strip->findChild<QPushButton*>("pushButtonNavigation");
        auto* frameRight = strip->findChild<QWidget*>("frameRight");
        QVERIFY(navigation->width() >= 8);
        QCOMPARE(navigation->width(), std::max(8, int(size.height() / 220.0 * 88 - size.width() / 2)));
        QVERIFY(navigation->geometry().right() < frameRight->width());
        const int rw = size.width() / 2 - navigation->width();
        QCOMPARE(strip->findChild<QWidget*>("widgetDialRoom")->width(), rw);
    }

    // The section's titles.
    void sectionTitles()
    {
        Page page;
        page.section->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(page.section->title(), QStringLiteral("效果"));
        page.section->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(page.section->title(), QStringLiteral("FX"));
    }
};

DECKHAND_TEST_MAIN(TstEffectStrips)
#include "tst_EffectStrips.moc"
