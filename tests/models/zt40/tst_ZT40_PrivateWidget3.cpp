// The ZT40 output strip against a DeviceZT40 on the emulated ZT40: the first load, the
// output types behind the type button, the source menu, the buttons, the EQ button's click kinds, the
// disabled strip and the layout at the designed size.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "models/zt40/ZT40_PrivateWidget3.h"
#include "models/zt40/ZT40_PrivateWidget3_1.h"
#include "support/StripBench.h"
#include "support/hid/FrameToString.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

// Builds a strip wired to an emulated device for each case, plays a user's action or a reported
// change on it, and compares what comes out on three levels: the stored values, the triples the
// strip emits and the frames that reach the device. Page holds the wiring and gives the cases
// short access to the strip's child widgets. Most cases load first, so that the defaults are
// stored, then settle, so that the traffic of the load is not counted with the action under test.
// The layout and menu font cases need no device and show a bare strip instead.
class TstZT40_PrivateWidget3 : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared before the strip and so destroyed after it: the strip goes away while the bench
        // it is connected to still exists.
        StripBench bench;
        std::unique_ptr<ZT40_PrivateWidget3> strip = std::make_unique<ZT40_PrivateWidget3>(nullptr, QString());

        // Configures the strip before the bench starts recording, so nothing the setters do shows
        // up in the triples. No load happens here; each case calls bench.load() itself, which lets
        // it look at the traffic of the first load or throw it away.
        explicit Page(bool enabled = true)
        {
            bench.bind();
            // qFatal ends the run because a QVERIFY in a constructor would merely return from it,
            // and the case would go on with a half-built page.
            if (!bench.startDevice(EmulatedModel::ZT40))
                qFatal("no emulated device");
            // This name is the first field of the strip's triples and the object under which
            // stored() looks values up, so own(), stored() and the expected lists all depend on
            // it.
            strip->setName(QStringLiteral("Output_HP"));
            strip->setDefaultName(QStringLiteral("HP"));
            strip->setSaveNotify(false);
            strip->setFont(GlobalFont::font());
            strip->setDefaultAudioSource(QStringLiteral("Mix A"))
                ->addAudioSourceMenu(QStringLiteral("Mixer"), {"Mix A", "Mix B", "Mix C", "Mix D"})
                ->setGainRange(0, 0, -99, -99)
                ->setGainDefault(-30)
                ->setChannelNameEditable(false)
                ->setUnmuteOnGainChange(true)
                ->setOverlayVisible(true);
            strip->setChannelEnabled(enabled);
            bench.record(strip.get());
            bench.connectToDevice(strip.get(), "in_fieldOutput_attributeChanged");
            bench.observe({strip.get()});
        }
        // Drops both kinds of record. framesSinceLastCheck() is called for its side effect of
        // starting a new count, and its result is discarded.
        void settle()
        {
            bench.framesSinceLastCheck();
            bench.clearTriples();
        }
        // Triples of the strip itself (the band triples carry longer object names).
        QList<Triple> own() const
        {
            QList<Triple> result;
            // The match is on the whole name, so "Output_HP@EQ@1@1" is left out even though it
            // starts with the strip's name.
            for (const Triple& triple : bench.triples())
                if (triple.at(0) == QLatin1String("Output_HP"))
                    result.append(triple);
            return result;
        }
        QPushButton* button(const char* name) { return strip->findChild<QPushButton*>(name); }
        ZT40_PrivateWidget3_1* selector() { return strip->findChild<ZT40_PrivateWidget3_1*>("pushButtonType"); }
        VSliderS1M2* fader() { return strip->findChild<VSliderS1M2*>("widgetLinkedVSlider"); }
        // Plays a user's fader step: the value is set first and the signal emitted by hand
        // afterwards, so a slot that reads the fader back sees the new value.
        void moveFader(float dB)
        {
            fader()->setValue(dB);
            emit fader()->valueChanged(dB);
        }
        QVariant stored(const QString& key) const { return bench.stored(QStringLiteral("Output_HP"), key); }
    };

    // Sends a lone release with no press before it, since the EQ button's click kinds are told
    // apart by releases. sendEvent delivers synchronously and does not take ownership, so the
    // event can live on the stack.
    static void release(QWidget* widget, Qt::MouseButton button)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), button,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    // A load on empty storage must write a complete set of values for each type prefix, not just
    // for the current type, or a later type switch would find nothing to read.
    void firstLoadWritesEveryTypeAndSends()
    {
        Page page;
        page.bench.load();
        QCOMPARE(page.stored("Output_HP").toBool(), true);
        QCOMPARE(page.stored("ChannelName").toString(), QStringLiteral("HP"));
        QCOMPARE(page.stored("AudioSource").toString(), QStringLiteral("Mix A"));
        // A bit mask in which bit n-1 stands for type n: 30 is binary 11110, so types 2 to 5 are
        // in the click list. The current type starts at 1, which is outside that list.
        QCOMPARE(page.stored("OutputDeviceConfigList").toInt(), 30);
        QCOMPARE(page.stored("OutputDeviceConfig").toInt(), 1);
        QCOMPARE(page.stored("OutputDeviceState").toInt(), 1);
        // The expected gain is read back as text rather than written out, so the comparisons below
        // do not depend on how the number is formatted.
        const QString gain = page.stored("Temp_Gain").toString();
        for (const QString& prefix : ZT40_PrivateWidget3::typePrefixes()) {
            QCOMPARE(page.stored(prefix + "Gain").toString(), gain);
            QCOMPARE(page.stored(prefix + "Mute").toString(), QStringLiteral("0"));
            QCOMPARE(page.stored(prefix + "EqSwitch").toString(), QStringLiteral("0"));
            QCOMPARE(page.stored(prefix + "GainDevice").toString(), QStringLiteral("0"));
            QCOMPARE(page.stored(prefix + "Eq@10").toString(), QStringLiteral("0|0|1000|0.7|1"));
        }

        const QList<Triple> triples = page.bench.triples();
        // Three triples for the strip, then 10 bands with 5 values each. The bands therefore fill
        // indexes 3 to 52, from the first band's Type to the tenth band's Switch. No Mute triple
        // is among them, because an enabled strip loads unmuted.
        QCOMPARE(triples.size(), 3 + 50);
        QCOMPARE(triples.mid(0, 3), (QList<Triple>{{"Output_HP", "AudioSource", "Mix A"},
                                                   {"Output_HP", "GAINLeft", gain},
                                                   {"Output_HP", "GAINRight", gain}}));
        QCOMPARE(triples.at(3), (Triple{"Output_HP@EQ@1@1", "Type", "0"}));
        QCOMPARE(triples.at(52), (Triple{"Output_HP@EQ@1@10", "Switch", "1"}));
        QCOMPARE(page.strip->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("HP"));
    }

    void muteAndGainReachTheDevice()
    {
        Page page;
        page.bench.load();
        page.settle();
        page.button("PushButtonMute")->click();
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "Mute", "1"}}));
        // The value is kept twice: under Temp_ as the working value and under the prefix of the
        // current type, here All_ for type 1.
        QCOMPARE(page.stored("Temp_Mute").toBool(), true);
        QCOMPARE(page.stored("All_Mute").toBool(), true);
        // One Mute triple becomes two frames, and so does the unmute below.
        QCOMPARE(page.bench.framesSinceLastCheck(), (QList<Frame>{{0x3104, 1}, {0x3204, 1}}));

        // A fader step unmutes.
        page.moveFader(-12.0f);
        // The triples have not been cleared since the mute click, so its entry still leads the
        // list, while the frame check below starts after the previous check. The gains must come
        // before the unmute, so that the output does not open at the old level.
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "Mute", "1"},
                                            {"Output_HP", "GAINLeft", "-12"},
                                            {"Output_HP", "GAINRight", "-12"},
                                            {"Output_HP", "Mute", "0"}}));
        QCOMPARE(page.bench.framesSinceLastCheck(),
                 (QList<Frame>{{0x3103, -12}, {0x3203, -12}, {0x3104, 0}, {0x3204, 0}}));
    }

    // Each row starts from a fresh load with type 1 and click list 30, so the clicks visit types
    // 2, 3, 4, 5 and then 2 again. In the output mask Line is 1, 6.35 is 2 and 3.5 is 4, so both
    // headphone outputs give 2 + 4 = 6. When the mask changes, all three outputs are sent,
    // including one whose state stays the same: going from 1 to 2 still sends 3.5 as "0".
    void typeButtonSwitchesOutputs_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QList<Triple>>("outputs");

        QTest::newRow("Line Out: mask unchanged, nothing sent") << 1 << 2 << 1 << QList<Triple>{};
        QTest::newRow("HPA 6.35") << 2 << 3 << 2
                                  << QList<Triple>{{"Output_HP", "OutputDevice@Line", "0"},
                                                   {"Output_HP", "OutputDevice@6.35", "1"},
                                                   {"Output_HP", "OutputDevice@3.5", "0"}};
        QTest::newRow("HPA ALL: LINE off, 6.35 and 3.5 on") << 4 << 5 << 6
                                                            << QList<Triple>{{"Output_HP", "OutputDevice@Line", "0"},
                                                                             {"Output_HP", "OutputDevice@6.35", "1"},
                                                                             {"Output_HP", "OutputDevice@3.5", "1"}};
        QTest::newRow("wraps back to Line Out") << 5 << 2 << 1
                                                << QList<Triple>{{"Output_HP", "OutputDevice@Line", "1"},
                                                                 {"Output_HP", "OutputDevice@6.35", "0"},
                                                                 {"Output_HP", "OutputDevice@3.5", "0"}};
    }
    void typeButtonSwitchesOutputs()
    {
        QFETCH(int, clicks);
        QFETCH(int, type);
        QFETCH(int, mask);
        QFETCH(QList<Triple>, outputs);

        Page page;
        page.bench.load();
        // The earlier clicks only lead up to the state before the last one. Settling after them
        // leaves the triples of the final click alone to be checked.
        for (int i = 0; i < clicks - 1; ++i)
            page.selector()->toolButton()->click();
        page.settle();
        page.selector()->toolButton()->click();
        QCOMPARE(page.strip->currentType(), type);
        QCOMPARE(page.strip->outputDeviceMask(), mask);
        QCOMPARE(page.stored("OutputDeviceConfig").toInt(), type);
        QCOMPARE(page.stored("OutputDeviceState").toInt(), mask);
        QList<Triple> sentOutputs;
        for (const Triple& triple : page.own())
            if (triple.at(1).startsWith("OutputDevice@"))
                sentOutputs.append(triple);
        QCOMPARE(sentOutputs, outputs);
        // The bands always follow a switch, named by the new type.
        QCOMPARE(lastOf(page.bench.triples()), (Triple{QString("Output_HP@EQ@%1@10").arg(type), "Switch", "1"}));
    }

    // Gain and mute belong to the type that was current when they were changed. The values set on
    // type 2 must be absent on type 3 and come back after a full round through the list.
    void eachTypeKeepsItsOwnGainAndMute()
    {
        Page page;
        page.bench.load();
        page.selector()->toolButton()->click(); // type 2
        page.moveFader(-12.0f);
        page.button("PushButtonMute")->click();
        page.selector()->toolButton()->click(); // type 3: its own values
        QVERIFY(!page.strip->workingSet().mute);
        QCOMPARE(page.fader()->getValue(), page.stored("Headphone635_Gain").toFloat());
        // The list holds types 2 to 5, so three clicks from type 3 go 4, 5 and then wrap to 2.
        for (int i = 0; i < 3; ++i)
            page.selector()->toolButton()->click(); // 4, 5, then 2 again
        QCOMPARE(page.strip->currentType(), 2);
        QCOMPARE(page.fader()->getValue(), -12.0f);
        QVERIFY(page.strip->workingSet().mute);
        QCOMPARE(page.stored("Line_Gain").toFloat(), -12.0f);
    }

    // The limit is the range of existing types, 1 to 7, and not the click list. Type 7 loads as
    // itself although its bit, 64, is not set in the default list of 30, while 9, 0 and -3 fall
    // back to 1.
    void storedTypeOutsideTheListLoadsAsFirst_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("9") << 9 << 1;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-3") << -3 << 1;
        QTest::newRow("7") << 7 << 7;
    }
    void storedTypeOutsideTheListLoadsAsFirst()
    {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        Page page;
        page.bench.load();
        // The first load has already written the defaults, so the preset replaces a stored value
        // and the second load has to cope with it. Presetting before the first load would test a
        // different path.
        page.bench.preset("Output_HP", "OutputDeviceConfig", stored);
        page.bench.clearTriples();
        page.bench.load();
        QCOMPARE(page.strip->currentType(), loaded);
        // The strip and its type button each hold a current type. If they differed, the next click
        // would walk on from the wrong place.
        QCOMPARE(page.selector()->currentType(), loaded);
        QCOMPARE(lastOf(page.bench.triples()).value(0), QString("Output_HP@EQ@%1@10").arg(loaded));
    }

    // With mask 1, clearing the Line bit would leave 0, so the click is refused without a triple.
    // Adding 6.35 then gives 1 | 2 = 3, and the whole set of outputs is sent.
    void lastLiveOutputCannotBeSwitchedOff()
    {
        Page page;
        page.bench.load();
        page.settle();
        page.button("PushButtonLine")->click();
        QCOMPARE(page.strip->outputDeviceMask(), 1);
        QVERIFY(page.own().isEmpty());
        page.button("PushButton635")->click();
        QCOMPARE(page.strip->outputDeviceMask(), 3);
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "OutputDevice@Line", "1"},
                                            {"Output_HP", "OutputDevice@6.35", "1"},
                                            {"Output_HP", "OutputDevice@3.5", "0"}}));
        QCOMPARE(page.stored("OutputDeviceState").toInt(), 3);
    }

    // A right click and a double left click both ask for the EQ to be shown, while a single left
    // click toggles it. The strip has to wait before it can tell a single click from a double one,
    // so that outcome is polled.
    void eqButtonClickKinds()
    {
        Page page;
        page.bench.load();
        page.settle();
        QPushButton* eq = page.button("PushButtonEQ");

        release(eq, Qt::RightButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.own(), (QList<Triple>{{"Output_HP", "EQ", "Show"}}), 5000);
        page.settle();

        release(eq, Qt::LeftButton);
        release(eq, Qt::LeftButton);
        // Compared without waiting: the second left release must itself complete the double click.
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "EQ", "Show"}}));
        page.settle();

        // A right release in between breaks the pair, so the two left releases must not be taken
        // for a double click. The expected result is one switch to On and no Show.
        release(eq, Qt::LeftButton);
        release(eq, Qt::RightButton);
        release(eq, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.own(), (QList<Triple>{{"Output_HP", "EQ", "On"}}), 5000);
        QCOMPARE(page.stored("Temp_EqSwitch").toBool(), true);
        QCOMPARE(page.stored("All_EqSwitch").toBool(), true);
    }

    // A disabled strip still sends its gains on load, but it replaces the source with a forced
    // mute. Enabling it makes up for exactly that, source first and unmute last, and does not send
    // the gains again.
    void disabledStripOnlyMutes()
    {
        Page page(false);
        page.bench.load();
        const QString gain = page.stored("Temp_Gain").toString();
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "GAINLeft", gain},
                                            {"Output_HP", "GAINRight", gain},
                                            {"Output_HP", "Mute", "1"}}));
        page.settle();
        page.strip->setChannelEnabled(true);
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "AudioSource", "Mix A"}, {"Output_HP", "Mute", "0"}}));
    }

    // A source chosen in the source button's menu is stored and sent.
    void sourceMenuReachesTheDevice()
    {
        Page page;
        page.bench.load();
        page.settle();
        auto* button = page.strip->findChild<ToolButtonS1M1*>("widgetToolButton");
        QVERIFY(button && button->menu());
        QAction* chosen = nullptr;
        // findChildren searches recursively, so the action is found although the sources sit in
        // the "Mixer" submenu.
        for (QAction* action : button->menu()->findChildren<QAction*>())
            if (action->text() == QLatin1String("Mix C"))
                chosen = action;
        QVERIFY(chosen);
        chosen->trigger();
        QCOMPARE(page.own(), (QList<Triple>{{"Output_HP", "AudioSource", "Mix C"}}));
        QCOMPARE(page.stored("AudioSource").toString(), QStringLiteral("Mix C"));
        QCOMPARE(page.strip->audioSource(), QStringLiteral("Mix C"));
        // A source change takes a single frame, unlike mute and gain, which take two.
        QCOMPARE(page.bench.framesSinceLastCheck(), (QList<Frame>{{0x3102, 3}}));
    }

    // These setters take in state that the device already has. They must update storage and the
    // fader, yet send nothing back, or the device and the strip could keep answering each other.
    void reportsAreNotEchoed()
    {
        Page page;
        page.bench.load();
        page.settle();
        page.strip->setMute(true);
        page.strip->setGain(-20);
        page.strip->setEqSwitch(true);
        QCOMPARE(page.stored("Temp_Mute").toBool(), true);
        QCOMPARE(page.stored("All_Gain").toFloat(), -20.0f);
        QCOMPARE(page.fader()->getValue(), -20.0f);
        // A push would send any value the strip still considered unsent, so this also shows that
        // the reported values were noted as the device's own.
        page.strip->pushStateToDevice();
        QVERIFY(page.own().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
    }

    // A language change puts a translated text into the name field for display, but leaves the
    // stored ChannelName alone, which is why the next load brings "HP" back.
    void languageRenamesFieldAndTypesOnly()
    {
        Page page;
        page.bench.load();
        auto* name = page.strip->findChild<QLineEdit*>("lineEdit");
        page.strip->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(name->text(), QString::fromUtf8("模拟输出"));
        // Items count from 0 and types from 1, so index 4 is type 5 and index 6 below is type 7.
        QCOMPARE(page.selector()->items().at(4).checkBox->text(), QString::fromUtf8("耳放全部"));
        page.strip->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(name->text(), QStringLiteral("Analog"));
        QCOMPARE(page.selector()->items().at(6).checkBox->text(), QStringLiteral("Line+HP6.35"));
        QCOMPARE(page.stored("ChannelName").toString(), QStringLiteral("HP"));
        page.bench.load();
        QCOMPARE(name->text(), QStringLiteral("HP"));
    }

    // The rectangles are in strip coordinates and are not meant to be disjoint: the source button
    // ends at y 54 while the group below it starts at 51, and the overlay covers exactly the area
    // of the name field.
    void layoutAtTheDesignedSize_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("lineEdit") << "lineEdit" << QRect(0, 0, 154, 24);
        QTest::newRow("pushButtonType") << "pushButtonType" << QRect(116, 4, 32, 16);
        QTest::newRow("widgetToolButton") << "widgetToolButton" << QRect(0, 30, 154, 24);
        QTest::newRow("widgetPushButtonGroup2") << "widgetPushButtonGroup2" << QRect(23, 51, 107, 32);
        QTest::newRow("widgetLinkedMeterLeft") << "widgetLinkedMeterLeft" << QRect(7, 81, 49, 187);
        QTest::newRow("widgetLinkedVSlider") << "widgetLinkedVSlider" << QRect(60, 68, 33, 199);
        QTest::newRow("widgetLinkedMeterRight") << "widgetLinkedMeterRight" << QRect(97, 81, 49, 187);
        QTest::newRow("widgetPushButtonGroup1") << "widgetPushButtonGroup1" << QRect(4, 265, 144, 60);
        QTest::newRow("widgetOverlay") << "widgetOverlay" << QRect(0, 0, 154, 24);
    }
    void layoutAtTheDesignedSize()
    {
        QFETCH(QString, child);
        QFETCH(QRect, geometry);
        ZT40_PrivateWidget3 strip(nullptr, QStringLiteral("Output_HP"));
        strip.setFont(GlobalFont::font());
        strip.resize(154, 302);
        // A hidden widget gets no resize event, so the children have their final places only once
        // the strip is shown.
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QWidget* widget = strip.findChild<QWidget*>(child);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(strip.findChild<QWidget*>("frame")->styleSheet().contains("border-radius: 9px;"));
        // QFont::pointSize() returns -1 for a font sized in pixels, so this proves that the field
        // was given a real point size.
        QVERIFY(strip.findChild<QLineEdit*>("lineEdit")->font().pointSize() >= 1);
    }

    // The output-type menu (right click on the type button) takes the strip font's size
    // less 2 points, also when the font is sized in pixels as the application font is.
    void typeMenuLabelsAreReadable_data()
    {
        QTest::addColumn<int>("pixelSize"); // 0: the font is sized in points
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QSize>("size");
        QTest::newRow("application font, scale 1") << 16 << 0 << QSize(154, 302);
        // Both sides of the strip grow by 1.5, yet the expected label size stays the same: it
        // follows the font and not the strip.
        QTest::newRow("application font, scale 1.5") << 16 << 0 << QSize(231, 453);
        QTest::newRow("font in points") << 0 << 12 << QSize(154, 302);
    }
    void typeMenuLabelsAreReadable()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, pointSize);
        QFETCH(QSize, size);
        QFont font = GlobalFont::font();
        if (pixelSize > 0)
            font.setPixelSize(pixelSize);
        else
            font.setPointSize(pointSize);
        // QFontInfo gives a point size for a font set in pixels too, where QFont itself would
        // answer -1. At 96 dpi, 16 pixels are 12 points, so 10 is expected.
        const int expected = QFontInfo(font).pointSize() - 2;
        // Guards the test's own premise: on a screen whose resolution makes the base font tiny,
        // the comparisons below would prove nothing about readability.
        QVERIFY(expected >= 8);

        ZT40_PrivateWidget3 strip(nullptr, QStringLiteral("Output_HP"));
        strip.setFont(font);
        strip.resize(size);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        auto* selector = strip.findChild<ZT40_PrivateWidget3_1*>("pushButtonType");
        QVERIFY(selector);
        QCOMPARE(selector->menu()->font().pointSize(), expected);
        QVERIFY(!selector->items().isEmpty());
        for (const ZT40_PrivateWidget3_1::OutputTypeItem& item : selector->items()) {
            QCOMPARE(item.checkBox->font().pointSize(), expected);
            // The label fits its row.
            QVERIFY(QFontMetrics(item.checkBox->font()).height() <= item.checkBox->parentWidget()->minimumHeight());
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included at the
// end, after the full class definition.
DECKHAND_TEST_MAIN(TstZT40_PrivateWidget3)
#include "tst_ZT40_PrivateWidget3.moc"
