// The R75 device settings page against a DeviceR75 on the emulated R75: user choices
// become frames, device reports move the controls silently, and the factory-reset box.
#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "dialogs/ScrollArea.h"
#include "models/r75/R75_PrivateWidget7.h"
#include "support/ModalBoxDriver.h"
#include "support/StripBench.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

class TstR75_PrivateWidget7 : public QObject
{
    Q_OBJECT

    struct Page
    {
        StripBench bench;
        // The holder is the page's parent and so deletes it; the raw pointer below owns nothing.
        // Being declared after the bench, holder and page are gone before the bench is.
        std::unique_ptr<QWidget> holder = std::make_unique<QWidget>();
        R75_PrivateWidget7* page = nullptr;

        Page()
        {
            if (!bench.startDevice())
                qFatal("no emulated device");
            page = new R75_PrivateWidget7(holder.get(), QString());
            page->setName(QStringLiteral("SettingsDevice"));
            page->setFont(GlobalFont::font());
            // The tests pick items by their English text, so the language has to be set before
            // choose() is used.
            page->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
            bench.record(page);
            bench.connectToDevice(page, "in_Others_attributeChanged");
        }
        ComboBoxS1M3* combo(const char* name) { return page->findChild<ComboBoxS1M3*>(name); }
        QPushButton* button(const char* name) { return page->findChild<QPushButton*>(name); }
        // The user picks the item shown with this text.
        void choose(const char* comboName, const QString& shown)
        {
            ComboBoxS1M3* box = combo(comboName);
            const int index = box->findText(shown);
            // A failure here returns from choose() only. The test is marked as failed but its next
            // lines still run.
            QVERIFY2(index >= 0, qPrintable(shown));
            box->setCurrentIndex(index);
            // QComboBox emits activated() only for a choice by the user, not for
            // setCurrentIndex(), so it is emitted by hand. It also comes when the shown item is
            // picked again.
            emit box->activated(index);
        }
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
    };

private slots:
    void init()
    {
        // Runs before each test and each data row. The settings object is shared by the whole
        // program, and resetBox relies on there being no main window.
        AppSettingsSubject::instance().mMainWindow = nullptr;
    }

    void choicesBecomeFrames_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("frameValue");
        // The text shown, the value reported and the number sent are three different things: "Off"
        // is reported as "Disabled" and sent as 3 for USB-C, but as "0" and 0 for the OTG
        // direction.
        QTest::newRow("USB-C shown Off") << "comboBox4" << "Off" << "UsbCCharging" << "Disabled" << 0x111C << 3;
        QTest::newRow("USB-C Charge") << "comboBox4" << "Charge" << "UsbCCharging" << "Charge" << 0x111C << 1;
        QTest::newRow("brightness") << "comboBox2" << "Bright" << "Brightness" << "Bright" << 0x1104 << 2;
        QTest::newRow("OTG Off") << "comboBox3" << "Off" << "OtgDirection" << "0" << 0x111B << 0;
        QTest::newRow("single click") << "comboBox8" << "No function" << "MainButtonSingle" << "13" << 0x1122 << 13;
        QTest::newRow("double click") << "comboBox9" << "Mute HP Out" << "MainButtonDouble" << "2" << 0x1123 << 2;
    }
    void choicesBecomeFrames()
    {
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(int, address);
        QFETCH(int, frameValue);
        Page p;
        // A choice of the item already shown is reported again.
        for (int i = 0; i < 2; ++i) {
            p.choose(qPrintable(combo), shown);
            QCOMPARE(p.bench.triples(), (QList<Triple>{{"SettingsDevice", attribute, value}}));
            // The cast is needed because a braced list does not allow narrowing from an int
            // variable. Reading the frames uses them up, while the triples have to be cleared by
            // hand for the second round.
            QCOMPARE(p.frames(), (QList<Frame>{{quint16(address), frameValue}}));
            p.bench.clearTriples();
        }
    }

    void deviceReportsThenUserChanges()
    {
        Page p;
        p.page->setOtgDirection(false);
        QCOMPARE(p.combo("comboBox3")->currentText(), QStringLiteral("Off"));
        // button6 works the other way round: it is unchecked while auto power-off is on. The click
        // further down checks it, which reports AutoPoweroff as "0" and sends 0 to 0x111E.
        p.page->setAutoPowerOff(true);
        QVERIFY(!p.button("button6")->isChecked());
        p.page->setBluetooth(true);
        QVERIFY(p.button("button1")->isChecked());
        p.page->setBrightness(QStringLiteral("Normal"));
        p.page->setUsbCCharging(QStringLiteral("Disabled"));
        QCOMPARE(p.combo("comboBox4")->currentText(), QStringLiteral("Off"));
        p.page->setMainButtonDouble(12);
        QVERIFY(p.bench.triples().isEmpty());
        QVERIFY(p.bench.expectNothingSent());

        p.choose("comboBox3", QStringLiteral("Discharge"));
        p.button("button6")->click();
        p.button("button1")->click();
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"SettingsDevice", "OtgDirection", "1"},
                                                   {"SettingsDevice", "AutoPoweroff", "0"},
                                                   {"SettingsDevice", "Bluetooth", "0"}}));
        QCOMPARE(p.frames(), (QList<Frame>{{0x111B, 1}, {0x111E, 0}, {0x111A, 0}}));
    }

    void settersIgnoreUnknownValues()
    {
        Page p;
        // Known values come first, so that an ignored one can be told from a reset: 14 and -1 lie
        // outside the indices 0 to 13 and must leave the box on 5.
        p.page->setMainButtonSingle(5);
        p.page->setBrightness(QStringLiteral("Bright"));
        p.page->setDisplayMode(QStringLiteral("Pro audio mode"));
        p.page->setMainButtonSingle(14);
        p.page->setMainButtonSingle(-1);
        p.page->setBrightness(QStringLiteral("Max"));
        // Names are matched with their case, so "charge" is not "Charge" and the box stays on its
        // first item.
        p.page->setUsbCCharging(QStringLiteral("charge"));
        p.page->setDisplayMode(QStringLiteral("Easy mode"));
        QCOMPARE(p.combo("comboBox8")->currentIndex(), 5);
        QCOMPARE(p.combo("comboBox2")->currentText(), QStringLiteral("Bright"));
        QCOMPARE(p.combo("comboBox4")->currentIndex(), 0);
        QCOMPARE(p.combo("comboBox5")->currentText(), QStringLiteral("Pro audio mode"));
        // The mode is kept apart from its box: the box stays on "Pro audio mode" while the page
        // itself answers "Easy mode".
        QCOMPARE(p.page->displayMode(), QStringLiteral("Easy mode"));
        QVERIFY(p.bench.triples().isEmpty());
    }

    void modeChoiceReportsOnlyChanges()
    {
        Page p;
        p.page->setDisplayMode(QStringLiteral("Live streaming mode"));
        // Picking the mode that is already set reports nothing, unlike the boxes in
        // choicesBecomeFrames, which report a repeated choice again.
        p.choose("comboBox5", QStringLiteral("Live streaming mode"));
        QVERIFY(p.bench.triples().isEmpty());
        p.choose("comboBox5", QStringLiteral("Pro audio mode"));
        p.choose("comboBox5", QStringLiteral("Live streaming mode"));
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"SettingsDevice", "DisplayMode", "Pro audio mode"},
                                                   {"SettingsDevice", "DisplayMode", "Live streaming mode"}}));
        // The device object sends nothing for the mode itself.
        QVERIFY(p.bench.expectNothingSent());
    }

    void languageTexts()
    {
        Page p;
        p.page->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(p.page->findChild<QLabel*>("label2")->text(), QStringLiteral("亮度调节"));
        QCOMPARE(p.combo("comboBox4")->itemText(2), QStringLiteral("关闭"));
        // Only the shown text is translated. The item's data stays "Disabled", so what is reported
        // does not depend on the language.
        QCOMPARE(p.combo("comboBox4")->itemData(2).toString(), QStringLiteral("Disabled"));
        QCOMPARE(p.combo("comboBox9")->itemText(13), QStringLiteral("无功能"));
        QCOMPARE(p.button("button7")->text(), QStringLiteral("恢复出厂"));
        // An unknown language keeps the texts last set, here the Chinese ones, and does not fall
        // back to English.
        p.page->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Klingon"));
        QCOMPARE(p.page->findChild<QLabel*>("label2")->text(), QStringLiteral("亮度调节"));
    }

    void resetBox_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("frameValue");
        // A frameValue of 0 stands for no reset at all: nothing may be reported or sent. Ok sends
        // 1 to keep the configs and 2 to clear them.
        QTest::newRow("Cancel") << "" << "PushButton1" << 0;
        QTest::newRow("title-bar close") << "" << "buttonClose" << 0;
        QTest::newRow("keep configs, Ok") << "" << "PushButton2" << 1;
        QTest::newRow("clear configs, Ok") << "CheckBox2" << "PushButton2" << 2;
    }
    void resetBox()
    {
        QFETCH(QString, choice);
        QFETCH(QString, button);
        QFETCH(int, frameValue);
        Page p;
        p.holder->setGeometry(100, 100, 600, 500);
        p.holder->show();
        QRect boxGeometry;
        // This has to be set up before the click, since the click returns only after the box has
        // closed. For the same reason the lambda may hold the local variables by reference.
        ModalBoxDriver::whenModal([&](QWidget* box) {
            boxGeometry = box->geometry();
            if (!choice.isEmpty())
                box->findChild<QCheckBox*>(choice)->click();
            box->findChild<QPushButton*>(button)->click();
        });
        p.button("button7")->click();
        // Without an authenticated main window the box takes its size from the page's window.
        QCOMPARE(boxGeometry.size(), QSize(int(500 * 0.53), int(500 * 0.4)));
        QVERIFY(qAbs(boxGeometry.center().y() - p.holder->geometry().center().y()) <= 1);
        if (frameValue == 0) {
            QVERIFY(p.bench.triples().isEmpty());
            QVERIFY(p.bench.expectNothingSent());
        } else {
            QCOMPARE(p.bench.triples(),
                     (QList<Triple>{{"SettingsDevice", "RestoreDefault", QString::number(frameValue)}}));
            QCOMPARE(p.frames(), (QList<Frame>{{0x1121, frameValue}}));
        }
        // The closed box may be deleted only later from the event loop, so its removal is polled.
        QTRY_VERIFY_WITH_TIMEOUT(p.page->findChildren<QDialog*>().isEmpty(), 5000);
    }

    void pageGoneWhileBoxOpen()
    {
        Page p;
        p.holder->show();
        QPointer<R75_PrivateWidget7> page = p.page;
        QSignalSpy spy(p.page, &R75_PrivateWidget7::attributeChanged);
        // Deletes the page while its own click handler is still waiting for the box. When the box
        // closes, the handler must notice this and neither touch the page nor report. p.page
        // dangles from here on, so the check below uses the QPointer.
        ModalBoxDriver::whenModal([&](QWidget*) { p.holder.reset(); });
        p.button("button7")->click();
        QVERIFY(!page);
        QVERIFY(spy.isEmpty());
    }

    void scrollHolderMakesRoomForNineRows()
    {
        auto* page = new R75_PrivateWidget7(nullptr, QStringLiteral("SettingsDevice"));
        QCOMPARE(page->rowCount(), 9);
        ScrollArea<R75_PrivateWidget7> area(nullptr, page);
        area.resize(400, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The area is 200 high, so the page must grow to 290: the 200 plus three times 0.15 * 200
        // = 30.
        QTRY_COMPARE(page->height(), int(200 + 0.15 * 200 * 3));
    }
};

DECKHAND_TEST_MAIN(TstR75_PrivateWidget7)
#include "tst_R75_PrivateWidget7.moc"
