// The compact origin input strips (InputS2M1, InputS2M2) as the column section builds
// them, loaded from the real workspace store and connected to a DeviceR75 on the
// emulated R75.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "device/DeviceType1.h"
#include "sections/FieldOriginS2M1.h"
#include "strips/origin/InputS2M1.h"
#include "strips/origin/InputS2M2.h"
#include "support/StripBench.h"
#include "widgets/gauges/HSliderS2M1.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;
// Drives the column's strips by hand and checks each step at three places: the attribute triples a
// strip emits, the frames the emulated device receives and the values left in the store. Column
// starts the device first, then builds the section, records its strips and connects them to the
// device. A test then names and enables a strip before calling load, because the name picks both
// the store group and the device row. Frames and triples pile up on the shared bench, so traffic
// from an earlier step has to be dropped before the next one is compared.
Q_DECLARE_METATYPE(EmulatedDevice::Frame)

class TstInputS2Strips : public QObject
{
    Q_OBJECT

    struct Column
    {
        // Declared first so that it is destroyed last: the section and its strips go while the
        // bench that records them still exists.
        StripBench bench;
        std::unique_ptr<FieldOriginS2M1> section;
        // Borrowed pointers; the section's container is the parent. The tests rely on the order: 0
        // is the microphone strip, 1 a microphone strip without its source buttons, 2 the line
        // strip.
        QList<OriginInputStrip*> strips;

        // A missing device ends the program through qFatal, since a QVERIFY here would merely
        // return from the constructor and let the test go on with a half-built column.
        Column()
        {
            bench.bind();
            if (!bench.startDevice())
                qFatal("no emulated device");
            section = std::make_unique<FieldOriginS2M1>(nullptr, QString());
            // The empty name matches any object name, and the direct-children option keeps out
            // strips nested deeper, which would shift the indices the tests use.
            strips = section->container()->findChildren<OriginInputStrip*>(QString(), Qt::FindDirectChildrenOnly);
            for (OriginInputStrip* strip : strips) {
                bench.record(strip);
                bench.connectToDevice(strip, "in_fieldInput_attributeChanged");
            }
        }
        // Reading consumes: a second call returns just the frames that came after the first, so a
        // test calls it once per step and compares the whole result.
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Called after load to drop the initial full send, so that the next comparison sees
        // nothing but the step under test.
        void settle()
        {
            frames();
            bench.clearTriples();
        }
        // A strip as a named, enabled channel, so that it reaches a device row.
        OriginInputStrip* named(int index, const QString& name)
        {
            OriginInputStrip* strip = strips.at(index);
            strip->setName(name);
            strip->setChannelEnabled(true);
            return strip;
        }
        // Renames and enables strip 0 on the way, so it has to be called before load. The cast
        // gives null if the section ever puts another strip type first.
        InputS2M1* namedMic() { return qobject_cast<InputS2M1*>(named(0, "Input_IN1")); }
    };

    // Looks the button up by object name at any depth; the names "Mic1", "Mic35" and "MicHP" are
    // also the values stored and sent under MIC.
    static QPushButton* source(OriginInputStrip* strip, const char* name)
    {
        return strip->findChild<QPushButton*>(name);
    }

    // QIcon has no equality operator, so both icons are rendered at the same 8 by 24 size and
    // compared pixel by pixel.
    static bool hasIcon(QPushButton* button, const QString& path)
    {
        const QSize size(8, 24);
        return button->icon().pixmap(size).toImage() == QIcon(path).pixmap(size).toImage();
    }

private slots:
    void enabledStripSendsEverythingOnFirstLoad_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<Triple>>("expected");
        // An unnamed strip reports under its class name, which is why the first column reads
        // InputS2M1 and not a channel name. The list is in sending order: source, mute, phantom
        // switch, gain.
        const QList<Triple> microphone{
            {"InputS2M1", "MIC", "Mic1"}, {"InputS2M1", "MUTE", "0"}, {"InputS2M1", "48V", "0"}, {"InputS2M1", "GAIN", "0"}};
        QTest::newRow("microphone") << 0 << microphone;
        // Without its source buttons the strip still sends its source.
        QTest::newRow("microphone, buttons hidden") << 1 << microphone;
        QTest::newRow("line") << 2 << QList<Triple>{{"InputS2M2", "MUTE", "0"}, {"InputS2M2", "GAIN", "0"}};
    }
    void enabledStripSendsEverythingOnFirstLoad()
    {
        QFETCH(int, index);
        QFETCH(QList<Triple>, expected);
        Column column;
        // Enabling before the load must stay silent; the values go out when the load has filled
        // the controls.
        column.strips[index]->setChannelEnabled(true);
        QVERIFY(column.bench.triples().isEmpty());
        column.bench.load();
        // The other two stay disabled and send nothing at all.
        QCOMPARE(column.bench.triples(), expected);
        // The unnamed strips have no device rows: nothing reaches the device.
        QVERIFY(column.bench.expectNothingSent());
        column.bench.clearTriples();
        // A push sends just what differs from the values last sent. The load has sent the full
        // state, so nothing is left over.
        column.strips[index]->pushStateToDevice();
        QVERIFY(column.bench.triples().isEmpty());
    }

    void disabledStripIsSilent()
    {
        // The strip is named here, so unlike the unnamed ones above its triples arrive as frames:
        // MIC at 0x2102, MUTE at 0x2105, 48V at 0x2103 and GAIN at 0x2104.
        Column column;
        InputS2M1* strip = column.namedMic();
        column.bench.load();
        QCOMPARE(column.frames(), (QList<Frame>{{0x2102, 1}, {0x2105, 0}, {0x2103, 0}, {0x2104, 0}}));
        column.bench.clearTriples();
        // No mute in its place: nothing, and a click while disabled is only stored.
        strip->setChannelEnabled(false);
        strip->findChild<QPushButton*>("buttonMute")->click();
        QVERIFY(column.bench.triples().isEmpty());
        QVERIFY(column.bench.expectNothingSent());
        QCOMPARE(column.bench.stored("Input_IN1", "MUTE").toBool(), true);
        // Enabling sends the difference that built up meanwhile: the device last got MUTE 0, the
        // click stored true, so one triple and one frame with 1 go out and the other three values
        // stay quiet.
        strip->setChannelEnabled(true);
        QCOMPARE(column.bench.triples(), (QList<Triple>{{"Input_IN1", "MUTE", "1"}}));
        QCOMPARE(column.frames(), (QList<Frame>{{0x2105, 1}}));
    }

    void sourceButtonsChooseTheMicrophone()
    {
        Column column;
        InputS2M1* strip = column.namedMic();
        // Switches on the "Save_" echoes, which report a store write in addition to the triple
        // meant for the device.
        strip->setSaveNotify(true);
        column.bench.load();
        column.settle();
        const QString green = QStringLiteral(":/Icon/VerticalRoundedRectGreen.png");
        const QString black = QStringLiteral(":/Icon/VerticalRoundedRectBlack.png");
        QVERIFY(hasIcon(source(strip, "Mic1"), green));

        source(strip, "MicHP")->click();
        // The echo of the store write comes before the device value. On the device the sources are
        // numbered, and MicHP arrives as 3 where Mic1 arrived as 1 on load.
        QCOMPARE(column.bench.triples(), (QList<Triple>{{"Input_IN1", "Save_MIC", "MicHP"}, {"Input_IN1", "MIC", "MicHP"}}));
        QCOMPARE(column.frames(), (QList<Frame>{{0x2102, 3}}));
        QCOMPARE(column.bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("MicHP"));
        QVERIFY(source(strip, "MicHP")->isChecked());
        QVERIFY(hasIcon(source(strip, "MicHP"), green));
        QVERIFY(hasIcon(source(strip, "Mic1"), black));
        QVERIFY(hasIcon(source(strip, "Mic35"), black));

        // The chosen button again: stored (echoed) once more, nothing sent.
        column.bench.clearTriples();
        source(strip, "MicHP")->click();
        QCOMPARE(column.bench.triples(), (QList<Triple>{{"Input_IN1", "Save_MIC", "MicHP"}}));
        QVERIFY(column.bench.expectNothingSent());
    }

    void togglesAndSliderStoreOnceAndPushOnce_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<Frame>("frame");
        // Columns in order: strip index, channel name, control, key, stored value, text sent,
        // device frame. Mute and 48V are stored as booleans but sent as "1"; the gain is sent as
        // its plain number, so -12 goes out as "-12".
        QTest::newRow("48V") << 0 << "Input_IN1" << "button48V" << "48V" << QVariant(true) << "1" << Frame{0x2103, 1};
        QTest::newRow("MUTE") << 0 << "Input_IN1" << "buttonMute" << "MUTE" << QVariant(true) << "1" << Frame{0x2105, 1};
        QTest::newRow("gain") << 0 << "Input_IN1" << "slider" << "GAIN" << QVariant(-12) << "-12" << Frame{0x2104, -12};
        QTest::newRow("line MUTE") << 2 << "Input_AUX" << "buttonMute" << "MUTE" << QVariant(true) << "1"
                                   << Frame{0x2305, 1};
    }
    void togglesAndSliderStoreOnceAndPushOnce()
    {
        QFETCH(int, index);
        QFETCH(QString, channel);
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, sent);
        QFETCH(Frame, frame);
        Column column;
        OriginInputStrip* strip = column.named(index, channel);
        strip->setSaveNotify(true);
        column.bench.load();
        column.settle();
        // The lookup needs both the type and the name to match, so just the "gain" row, whose
        // control is "slider", takes this branch; the button rows get null and are clicked
        // instead.
        if (auto* slider = strip->findChild<HSliderS2M1*>(control)) {
            slider->setValue(-12);
            // The signal is emitted by hand to stand for the user's move. One echo and one send
            // are expected in all, so setValue on its own must not make the strip store.
            emit slider->valueChanged(-12);
        } else {
            strip->findChild<QPushButton*>(control)->click();
        }
        // A true QVariant turns into the text "true", while the echo carries "1", so booleans need
        // their own case.
        const QString echo = stored.typeId() == QMetaType::Bool ? "1" : stored.toString();
        QCOMPARE(column.bench.triples(), (QList<Triple>{{channel, "Save_" + key, echo}, {channel, key, sent}}));
        // Compared as text, so that it does not matter whether the store gives the number back as
        // an integer or as a string.
        QCOMPARE(column.bench.stored(channel, key).toString(), stored.toString());
        QCOMPARE(column.frames(), QList<Frame>{frame});
        column.bench.clearTriples();
        strip->pushStateToDevice();
        QVERIFY(column.bench.triples().isEmpty());
    }

    void longNameLosesItsEnd()
    {
        Column column;
        OriginInputStrip* strip = column.named(2, "Input_AUX");
        column.bench.load();
        auto* name = strip->findChild<QLineEdit*>("lineEdit");
        // Sixty wide letters are meant to overflow the strip, so the cut must happen; a short name
        // would pass the checks below without testing it.
        const QString typed = QString(60, QLatin1Char('W'));
        name->setText(typed);
        // Kept to what fits in the minimum width less 12 pixels at point size 5.
        QFont small = name->font();
        small.setPointSize(5);
        const QFontMetrics metrics(small);
        QVERIFY(name->text().size() < typed.size());
        QVERIFY(typed.startsWith(name->text()));
        QVERIFY(metrics.horizontalAdvance(name->text()) <= strip->minimumWidth() - 12);
        // One more letter would no longer fit, so together with the line above this pins the cut
        // to the exact letter and not just to some shorter text.
        QVERIFY(metrics.horizontalAdvance(name->text() + "W") > strip->minimumWidth() - 12);
        // QLineEdit does not emit this signal on setText, and the name is stored when editing
        // ends, so the test emits it itself. What is stored is the shortened text.
        emit name->editingFinished();
        QCOMPARE(column.bench.stored("Input_AUX", "ChannelName").toString(), name->text());
    }

    void storedValuesComeBackOnLoad()
    {
        Column column;
        InputS2M1* strip = column.namedMic();
        // The key named after its own group marks the group as already written, so the load takes
        // the values below instead of starting from defaults.
        column.bench.preset("Input_IN1", "Input_IN1", true);
        column.bench.preset("Input_IN1", "ChannelName", "Vox");
        column.bench.preset("Input_IN1", "MIC", "Mic35");
        column.bench.preset("Input_IN1", "48V", true);
        column.bench.preset("Input_IN1", "MUTE", false);
        column.bench.preset("Input_IN1", "GAIN", 7);
        column.bench.load();
        // Stored booleans go out as "0" and "1", and the order is that of the strip, not the order
        // in which the values were preset above.
        QCOMPARE(column.bench.triples(), (QList<Triple>{{"Input_IN1", "MIC", "Mic35"},
                                                        {"Input_IN1", "MUTE", "0"},
                                                        {"Input_IN1", "48V", "1"},
                                                        {"Input_IN1", "GAIN", "7"}}));
        QCOMPARE(strip->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("Vox"));
        QVERIFY(strip->findChild<QPushButton*>("button48V")->isChecked());
        QCOMPARE(strip->findChild<HSliderS2M1*>("slider")->getValue(), 7);
    }

    // Both strips made through their meta-objects, as no builder makes them: no parent,
    // no name; once named and enabled they load, store and send like the column's.
    void metaTypeConstructionBuildsAWorkingStrip_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<Frame>>("loaded");
        QTest::addColumn<Frame>("clicked");
        QTest::newRow("InputS2M1") << "InputS2M1" << "Input_IN1" << "button48V" << "48V"
                                   << QList<Frame>{{0x2102, 1}, {0x2105, 0}, {0x2103, 0}, {0x2104, 0}}
                                   << Frame{0x2103, 1};
        // The line input's gain 0 dB is boost index 81 on the device.
        QTest::newRow("InputS2M2") << "InputS2M2" << "Input_AUX" << "buttonMute" << "MUTE"
                                   << QList<Frame>{{0x2305, 0}, {0x2304, 81}} << Frame{0x2305, 1};
    }
    void metaTypeConstructionBuildsAWorkingStrip()
    {
        QFETCH(QString, type);
        QFETCH(QString, channel);
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QList<Frame>, loaded);
        QFETCH(Frame, clicked);
        const QMetaObject& meta = type == QLatin1String("InputS2M1") ? InputS2M1::staticMetaObject
                                                                      : InputS2M2::staticMetaObject;
        // newInstance works only through a constructor marked Q_INVOKABLE and returns null
        // otherwise, which the next check catches. The object has no parent, so the unique_ptr
        // owns it.
        std::unique_ptr<OriginInputStrip> strip(qobject_cast<OriginInputStrip*>(meta.newInstance()));
        QVERIFY(strip);
        QCOMPARE(strip->metaObject()->className(), type.toLatin1());
        QVERIFY(!strip->parent());
        // No name: the workspace group is empty until one is given.
        QVERIFY(strip->observers()->observerName().isEmpty());

        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        // The name has to come before observing and loading, because the store group is taken from
        // it.
        strip->setName(channel);
        strip->setChannelEnabled(true);
        strip->setSaveNotify(true);
        // There is no section here to do the wiring, so the strip's observers are handed to the
        // bench directly.
        bench.observe({strip->observers()});
        bench.record(strip.get());
        bench.connectToDevice(strip.get(), "in_fieldInput_attributeChanged");
        bench.load();
        QCOMPARE(bench.framesSinceLastCheck(), loaded);
        strip->findChild<QPushButton*>(control)->click();
        QCOMPARE(bench.framesSinceLastCheck(), QList<Frame>{clicked});
        QCOMPARE(bench.stored(channel, key).toBool(), true);
    }

    void unknownStoredSourceKeepsTheButtonThatWasOn()
    {
        Column column;
        InputS2M1* strip = column.namedMic();
        column.bench.preset("Input_IN1", "Input_IN1", true);
        // "Mic9" matches none of the three buttons, so the load cannot move the selection away
        // from the first one.
        column.bench.preset("Input_IN1", "MIC", "Mic9");
        column.bench.load();
        // Mic 1 stays on but shows black; its name is sent, the stored text stays.
        QVERIFY(source(strip, "Mic1")->isChecked());
        // All three are black, the checked button included: the icons follow the stored text,
        // while the checked state and the value sent follow the button.
        for (const char* name : {"Mic1", "Mic35", "MicHP"})
            QVERIFY(hasIcon(source(strip, name), ":/Icon/VerticalRoundedRectBlack.png"));
        QCOMPARE(firstOf(column.bench.triples()), (Triple{"Input_IN1", "MIC", "Mic1"}));
        QCOMPARE(column.bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("Mic9"));
    }
};

// The moc include below is needed because the class with Q_OBJECT lives in a source file; without
// it the meta-object code would be missing at link time.
DECKHAND_TEST_MAIN(TstInputS2Strips)
#include "tst_InputS2Strips.moc"
