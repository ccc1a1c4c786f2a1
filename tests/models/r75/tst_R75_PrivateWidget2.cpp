// The scene and user-preset panels: clicks re-emitted under the panel's name and sent
// by a DeviceR75 on the emulated R75, the width rule and the language texts.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "models/r75/R75_PrivateWidget2.h"
#include "models/r75/R75_PrivateWidget5.h"
#include "support/StripBench.h"
#include "widgets/controls/MenuS1M1.h"

#include <QLabel>
#include <QToolButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

// Tests two panels through their common base class: one with scenes and presets, one with presets
// alone. A boolean column picks the panel, and build hands it over with its name and font set. The
// click test adds a bench, so a click can be followed from the tool button through the recorded
// triple to the frame at the device. The width and language tests need no device and read the
// finished widgets.
class TstR75_PrivateWidget2 : public QObject
{
    Q_OBJECT

    static std::unique_ptr<PresetPanelBase> build(bool scene, const QString& name)
    {
        std::unique_ptr<PresetPanelBase> panel;
        if (scene)
            panel = std::make_unique<R75_PrivateWidget2>(nullptr, QString());
        else
            panel = std::make_unique<R75_PrivateWidget5>(nullptr, QString());
        // The panel is built without a name and named here. The name is the first part of its
        // reports, and the device side is tested with the same names in the table below.
        panel->setName(name)->setFont(GlobalFont::font());
        return panel;
    }

private slots:
    void clicksReachTheDevice_data()
    {
        QTest::addColumn<bool>("scene");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("address");
        // The item text serves twice, as the object name used to find the button and as the
        // attribute in the report, so renaming a button also changes what the device receives.
        QTest::newRow("Live Vocal") << true << "ConfigMenuLive" << "Vocal" << 0x4502;
        QTest::newRow("Mobile Chat") << true << "ConfigMenuMble" << "Chat" << 0x4501;
        QTest::newRow("Live Load preset1") << true << "ConfigMenuLive" << "Load preset1" << 0x110E;
        QTest::newRow("Pro Save preset2") << false << "ConfigMenuProf" << "Save preset2" << 0x110B;
        QTest::newRow("Pro Load preset2") << false << "ConfigMenuProf" << "Load preset2" << 0x1112;
    }
    void clicksReachTheDevice()
    {
        QFETCH(bool, scene);
        QFETCH(QString, panel);
        QFETCH(QString, item);
        QFETCH(int, address);
        StripBench bench;
        QVERIFY(bench.startDevice());
        auto widget = build(scene, panel);
        bench.record(widget.get());
        bench.connectToDevice(widget.get(), "in_Others_attributeChanged");
        auto* button = widget->findChild<QToolButton*>(item);
        QVERIFY(button);
        QVERIFY(!button->isCheckable());
        // The table holds the address as an int, and braces do not allow narrowing it silently,
        // hence the cast. The value is 1 for all rows; the address alone tells the actions apart.
        const Frame frame{quint16(address), 1};
        // The second click must give the same report and frame as the first. A checkable button
        // would alternate between true and false, which is why that is ruled out above.
        for (int click = 0; click < 2; ++click) {
            button->click();
            QCOMPARE(bench.triples(), (QList<Triple>{{panel, item, "true"}}));
            QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{frame}));
            bench.clearTriples();
        }
        QVERIFY(!button->isChecked());
        // The scene panel holds one menu for the scenes and one for the presets; the other panel
        // has a single menu.
        QCOMPARE(widget->findChildren<MenuS1M1*>().size(), scene ? 2 : 1);
    }

    void widthFollowsHeight_data()
    {
        QTest::addColumn<bool>("scene");
        QTest::newRow("scene and presets") << true;
        QTest::newRow("presets") << false;
    }
    void widthFollowsHeight()
    {
        QFETCH(bool, scene);
        auto panel = build(scene, QStringLiteral("P"));
        // Starts from a width that breaks the rule, so the panel has to correct it: a height of
        // 600 calls for a third of that, 200.
        panel->resize(300, 600);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        // Polls for the width, as the correction may arrive with a later event and not within the
        // resize call.
        QTRY_COMPARE(panel->width(), 200);
        // The inner panel keeps 53 : 160 and stands centred.
        const QRect inner = panel->innerPanel()->geometry();
        // The ratio is compared by cross-multiplying, which avoids fractions. One pixel of width
        // weighs 160, so the limit allows for rounding: at a height of 600 the ideal width is
        // 198.75, 199 is off by 40 and passes, 197 is off by 280 and fails.
        QVERIFY(qAbs(inner.width() * 160 - inner.height() * 53) <= 160);
        // 100 and 300 are the centre of the 200 by 600 panel; two pixels of play cover rounding in
        // the layout.
        QVERIFY(qAbs(inner.center().x() - 100) <= 2);
        QVERIFY(qAbs(inner.center().y() - 300) <= 2);
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sceneTitle");
        QTest::addColumn<QString>("presetsTitle");
        QTest::addColumn<QString>("vocal");
        QTest::newRow("Chinese") << "Chinese" << QStringLiteral("场景") << QStringLiteral("用户配置")
                                 << QStringLiteral("唱歌");
        // An unknown language leaves the texts from construction in place, and those are English.
        QTest::newRow("other value changes nothing") << "German" << "Scene" << "User presets" << "Vocal";
    }
    void languageTexts()
    {
        QFETCH(QString, language);
        R75_PrivateWidget2 panel(nullptr, QStringLiteral("ConfigMenuLive"));
        panel.appSettingChanged(QString(), QStringLiteral("Language"), language);
        QStringList labels;
        // The titles are searched by their text among all labels, so the test does not depend on
        // the labels' object names.
        for (QLabel* label : panel.findChildren<QLabel*>())
            labels << label->text();
        QFETCH(QString, sceneTitle);
        QFETCH(QString, presetsTitle);
        QVERIFY2(labels.contains(sceneTitle), qPrintable(labels.join('|')));
        QVERIFY2(labels.contains(presetsTitle), qPrintable(labels.join('|')));
        // The button is found by its object name, which has to stay "Vocal" in all languages; only
        // the visible text is translated.
        QTEST(panel.findChild<QToolButton*>("Vocal")->text(), "vocal");
    }
};

DECKHAND_TEST_MAIN(TstR75_PrivateWidget2)
#include "tst_R75_PrivateWidget2.moc"
