/*
 * Drives one equalizer band row, and an editor holding many of them, through their child controls,
 * and checks what comes out as signals. A test plays the user by setting a control and emitting
 * its signal, then reads a QSignalSpy on the row or the editor. The record in the signal carries a
 * bit mask of what the edit changed, and the editor turns it into name, attribute and value
 * triples. Calls made by code, such as setData and setAttribute, go the other way: they move the
 * controls and the kept record but must leave the spies untouched.
 */
#include "support/TestMain.h"

#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "widgets/controls/ComboBoxS1M3.h"
#include "widgets/gauges/DialS1M5.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>

// The band row and the band editor: what a user's edit reports, and what the silent
// setters show and keep.
class TstEqBandEditor : public QObject
{
    Q_OBJECT

private:
    // The user's actions on a row's controls.
    static void chooseType(EqWidgetIem& row, int item)
    {
        // setCurrentIndex does not emit activated, which a combo box keeps for user choices, so
        // the signal is emitted by hand.
        auto* box = row.findChild<ComboBoxS1M3*>("comboBoxType");
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    // Emits the value read back from the dial, not the argument, so the row is given what the dial
    // holds after setValue.
    static void turnDial(EqWidgetIem& row, const char* name, float value)
    {
        auto* dial = row.findChild<DialS1M5*>(name);
        dial->setValue(value);
        emit dial->valueChanged(dial->getValue());
    }
    static DialS1M5* dial(EqWidgetIem& row, const char* name) { return row.findChild<DialS1M5*>(name); }

    // Leaves the changed mask at its default; tests that need a mask set it afterwards.
    static EqWidgetItemData record(int index, const QString& type, float gain, float freq, float q, bool on)
    {
        EqWidgetItemData data;
        data.index = index;
        data.type = type;
        data.gain = gain;
        data.freq = freq;
        data.q = q;
        data.enabled = on;
        return data;
    }

private slots:
    // Pins both ends and the middle of each list. Frequencies have 102 entries, so mid(96) is the
    // last six; Q has 47, so index 23 is the exact middle. The lists are compared element by
    // element with plain float equality.
    void valueLists()
    {
        const QList<float> freq = EqWidgetIem::frequencyList();
        QCOMPARE(freq.size(), 102);
        QCOMPARE(freq.mid(0, 11), (QList<float>{20, 21, 23, 25, 26, 28, 30, 32, 35, 37, 40}));
        QCOMPARE(freq.at(50), 632.0f);
        QCOMPARE(freq.mid(96), (QList<float>{15172, 16257, 17419, 18665, 20000, 22000}));
        const QList<float> q = EqWidgetIem::qList();
        QCOMPARE(q.size(), 47);
        QCOMPARE(q.at(23), 0.707f);
        QCOMPARE(q.last(), 15.0f);
    }

    // A row made with a number and no data must already agree with itself: record, dials, check
    // box and label are each read separately. Q starts at 0.7, which is not the 0.707 in the
    // middle of the Q list.
    void freshRow()
    {
        EqWidgetIem row(3);
        const EqWidgetItemData data = row.getData();
        QCOMPARE(data.index, 3);
        QCOMPARE(data.type, QString("0"));
        // The record and the controls start as the band a first load stores: off, 632 Hz, Q 0.7.
        QCOMPARE(data.freq, 632.0f);
        QCOMPARE(data.q, 0.7f);
        QVERIFY(!data.enabled);
        QCOMPARE(dial(row, "dialFreq")->getValue(), 632.0f);
        QCOMPARE(dial(row, "dialQ")->getValue(), 0.7f);
        QCOMPARE(dial(row, "dialQ")->valueText(), QString("0.700"));
        QVERIFY(!row.findChild<QCheckBox*>("checkBoxSwitch")->isChecked());
        QCOMPARE(row.findChild<QLabel*>("label")->text(), QString("3"));
    }

    // The changed mask adds 1 for the type and 2 for the gain. The row starts at 6 dB, so choosing
    // lowpass changes both and reports 1 + 2 = 3.
    void typeChoices()
    {
        EqWidgetIem row(2);
        row.setData(record(2, "0", 6, 632, 0.707f, true));
        QSignalSpy spy(&row, &EqWidgetIem::dataChanged);

        // Lowpass drops the gain to 0 and locks the dial.
        chooseType(row, 1);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        auto data = spy.at(0).at(1).value<EqWidgetItemData>();
        QCOMPARE(data.type, QString("1"));
        QCOMPARE(data.gain, 0.0f);
        QCOMPARE(int(data.changed), 3);
        QCOMPARE(dial(row, "dialGain")->getValue(), 0.0f);
        QVERIFY(!dial(row, "dialGain")->isEnabled());
        // The mask belongs to the emitted copy only; the record the row keeps has it back at 0, so
        // the next edit starts from nothing changed.
        QCOMPARE(int(row.getData().changed), 0);

        // The same type again still reports, with nothing changed.
        chooseType(row, 1);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(int(spy.at(1).at(1).value<EqWidgetItemData>().changed), 0);

        // Back to peaking: the gain dial is free again at 0 dB.
        chooseType(row, 0);
        // The earlier 6 dB is not brought back. The gain stays at 0, so only the type bit is set.
        QCOMPARE(spy.size(), 3);
        data = spy.at(2).at(1).value<EqWidgetItemData>();
        QCOMPARE(int(data.changed), 1);
        QVERIFY(dial(row, "dialGain")->isEnabled());
    }

    // The other mask bits, one edit each: gain 2, frequency 4, Q 8, switch 16. The second half
    // checks that code may change the same values without a single further signal.
    void dialsAndSwitch()
    {
        EqWidgetIem row(1);
        QSignalSpy spy(&row, &EqWidgetIem::dataChanged);
        turnDial(row, "dialGain", -3.5f);
        turnDial(row, "dialFreq", 1026);
        turnDial(row, "dialQ", 2.0213f);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(int(spy.at(0).at(1).value<EqWidgetItemData>().changed), 2);
        QCOMPARE(spy.at(0).at(1).value<EqWidgetItemData>().gain, -3.5f);
        QCOMPARE(spy.at(1).at(1).value<EqWidgetItemData>().freq, 1026.0f);
        QCOMPARE(int(spy.at(1).at(1).value<EqWidgetItemData>().changed), 4);
        QCOMPARE(int(spy.at(2).at(1).value<EqWidgetItemData>().changed), 8);

        auto* box = row.findChild<QCheckBox*>("checkBoxSwitch");
        // A real click goes through the check box's own signals, so nothing needs to be emitted by
        // hand here.
        box->click();
        QCOMPARE(spy.size(), 4);
        const auto data = spy.at(3).at(1).value<EqWidgetItemData>();
        QVERIFY(data.enabled);
        QCOMPARE(int(data.changed), 16);

        // Setters are silent; the record keeps what the row shows (a value held to its dial).
        row.setAttribute("Switch", "1");
        QVERIFY(box->isChecked());
        row.setAttribute("Switch", "0");
        QVERIFY(!box->isChecked());
        row.setAttribute("Freq", "1000");
        QCOMPARE(dial(row, "dialFreq")->getValue(), 1000.0f);
        QCOMPARE(row.getData().freq, 1000.0f);
        // The gain dial ends at 12, so 20 is held there, and the record takes the held value and
        // not the 20 it was given.
        row.setAttribute("Gain", "20");
        QCOMPARE(dial(row, "dialGain")->getValue(), 12.0f);
        QCOMPARE(row.getData().gain, 12.0f);
        // Unlike a user's choice of a type without gain, a type set by code locks the dial but
        // keeps the gain: 12 stays in the record.
        row.setAttribute("Type", "2");
        QVERIFY(!dial(row, "dialGain")->isEnabled());
        QCOMPARE(row.getData().gain, 12.0f);
        // An attribute name the row does not know is ignored; the count of 4 below also covers
        // this call.
        row.setAttribute("Volume", "3");
        QCOMPARE(spy.size(), 4);

        // The record takes the new index 9 while the label keeps the number the row was built
        // with. Reports therefore follow the record, not the label.
        row.setData(record(9, "2", 5, 632, 0.707f, true));
        QCOMPARE(dial(row, "dialGain")->getValue(), 5.0f);
        QVERIFY(!dial(row, "dialGain")->isEnabled());
        QCOMPARE(row.getData().index, 9);
        QCOMPARE(row.findChild<QLabel*>("label")->text(), QString("1"));
        QCOMPARE(spy.size(), 4);
    }

    // Equality leaves out the index and the changed mask: a and b differ in both and still match.
    // A Q of 1.0001 against 1 is already a difference.
    void recordEquality()
    {
        EqWidgetItemData a = record(1, "3", 2, 100, 1, true);
        EqWidgetItemData b = record(7, "3", 2, 100, 1, true);
        b.changed = 31;
        QVERIFY(a == b);
        b.q = 1.0001f;
        QVERIFY(a != b);
        // The mask 2 | 16 picks gain and switch, and the pairs come in the fixed order type, gain,
        // frequency, Q, switch.
        a.changed = 2 | 16;
        a.gain = -3.5f;
        QCOMPARE(a.changedAttributes(), (QList<QPair<QString, QString>>{{"Gain", "-3.5"}, {"Switch", "1"}}));
        EqWidgetItemData c = record(1, "0", 1.0f / 3.0f, 15172, 0.1405f, false);
        // 31 is 1 + 2 + 4 + 8 + 16, so all five attributes are listed. Numbers are written with up
        // to six significant digits: a third becomes 0.333333, while 15172 stays whole.
        c.changed = 31;
        QCOMPARE(c.changedAttributes(), (QList<QPair<QString, QString>>{
                                            {"Type", "0"}, {"Gain", "0.333333"}, {"Freq", "15172"}, {"Q", "0.1405"},
                                            {"Switch", "0"}}));
    }

    // An unknown language leaves the row's last texts standing, so Klingon still shows the Chinese
    // ones.
    void rowLanguage()
    {
        EqWidgetIem row(1);
        auto* box = row.findChild<ComboBoxS1M3*>("comboBoxType");
        row.setLanguage("Chinese");
        QCOMPARE(box->itemText(4), QString("高架"));
        row.setLanguage("Klingon");
        QCOMPARE(box->itemText(4), QString("高架"));
        row.setLanguage("English");
        QCOMPARE(box->itemText(0), QString("peaking"));
    }

    // The count is held to 0 to 32, and the signal carries the held value: 40 reports 32 and -3
    // reports 0. The four calls give the four signals 32, 10, 4 and 0.
    void itemCount()
    {
        EqualizerControllerS1M1 editor;
        QSignalSpy counts(&editor, &EqualizerControllerS1M1::ItemCountChanged);
        editor.setItemCount(40);
        QCOMPARE(editor.itemCount(), 32);
        editor.setItemCount(10);
        editor.setItemDatas({record(1, "4", 3, 200, 2, true), record(2, "1", 0, 300, 1, true),
                             record(3, "0", -2, 400, 3, false), record(4, "3", 1, 500, 4, true)});
        const QList<EqWidgetItemData> before = editor.getItemDatas().mid(0, 4);
        // Item 4 is the first row to go when the count falls to 4. A QPointer turns null when its
        // object is deleted, and QTRY_VERIFY allows for a deletion that happens only once the
        // event loop runs.
        QPointer<EqWidgetIem> fifth = editor.items().at(4);
        editor.setItemCount(4);
        QCOMPARE(editor.getItemDatas(), before);
        QTRY_VERIFY(fifth.isNull());
        editor.setItemCount(-3);
        QCOMPARE(editor.itemCount(), 0);
        QCOMPARE(counts.size(), 4);
        QCOMPARE(counts.at(0).at(0).toInt(), 32);
        QCOMPARE(counts.at(3).at(0).toInt(), 0);
    }

    // One edit leaves the editor first as a whole record and then as one triple per changed
    // attribute, named after the editor and the band. Both lambdas append to the same list, so
    // their order is checked too.
    void userEditLeavesTwice()
    {
        EqualizerControllerS1M1 editor;
        editor.setName("EQ_HP");
        editor.setItemCount(4);
        QStringList order;
        connect(&editor, &EqualizerControllerS1M1::itemDataChanged, this,
                [&order](const QString& index, const EqWidgetItemData& data) {
                    order << "record " + index + " " + QString::number(data.gain);
                });
        connect(&editor, &EqualizerControllerS1M1::attributeChanged, this,
                [&order](const QString& name, const QString& attribute, const QString& value) {
                    order << name + " " + attribute + " " + value;
                });
        turnDial(*editor.items().at(2), "dialGain", -3.5f);
        QCOMPARE(order, (QStringList{"record 3 -3.5", "EQ_HP@3 Gain -3.5"}));

        order.clear();
        // The gain is already 0 here, so choosing a type without gain sends no Gain triple beside
        // the Type one.
        chooseType(*editor.items().at(0), 2);
        QCOMPARE(order, (QStringList{"record 1 0", "EQ_HP@1 Type 2"}));
    }

    // Triples are named by the index in each record, not by the row's position: the first row
    // holds record 7 and reports as EQ_IN1@7.
    void bandListsAndAttributes()
    {
        EqualizerControllerS1M1 editor;
        editor.setName("EQ_IN1");
        editor.setItemCount(4);
        editor.setItemDatas({record(7, "2", 3, 200, 2, true), record(5, "4", -1, 9000, 0.5f, false)});
        QSignalSpy spy(&editor, &EqualizerControllerS1M1::attributeChanged);
        // Filled directly on the row and silently, then the fourth row is dropped, so
        // sendAllItemData gives 3 rows of 5 attributes, 15 triples.
        editor.items().at(2)->setData(record(3, "0", 0, 632, 0.7f, true));
        editor.setItemCount(3);
        editor.sendAllItemData();
        QCOMPARE(spy.size(), 15);
        const QList<QStringList> expected = {
            {"EQ_IN1@7", "Type", "2"},    {"EQ_IN1@7", "Gain", "3"},    {"EQ_IN1@7", "Freq", "200"},
            {"EQ_IN1@7", "Q", "2"},       {"EQ_IN1@7", "Switch", "1"},  {"EQ_IN1@5", "Type", "4"},
            {"EQ_IN1@5", "Gain", "-1"},   {"EQ_IN1@5", "Freq", "9000"}, {"EQ_IN1@5", "Q", "0.5"},
            {"EQ_IN1@5", "Switch", "0"},  {"EQ_IN1@3", "Type", "0"},    {"EQ_IN1@3", "Gain", "0"},
            {"EQ_IN1@3", "Freq", "632"},  {"EQ_IN1@3", "Q", "0.7"},     {"EQ_IN1@3", "Switch", "1"}};
        for (int i = 0; i < spy.size(); ++i)
            QCOMPARE(QStringList({spy.at(i).at(0).toString(), spy.at(i).at(1).toString(), spy.at(i).at(2).toString()}),
                     expected.at(i));

        // An empty list resets every row to the default record.
        editor.setItemCount(4);
        editor.setItemDatas({});
        const QList<EqWidgetItemData> datas = editor.getItemDatas();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(datas.at(i).index, i + 1);
            // The default record has an empty type, whereas a newly built row reports "0".
            QCOMPARE(datas.at(i).type, QString());
            QCOMPARE(datas.at(i).freq, 632.0f);
            QCOMPARE(datas.at(i).q, 0.7f);
            QVERIFY(!datas.at(i).enabled);
        }

        // Single attributes go to the row at that position; others are ignored.
        for (const char* band : {"0", "5", "x", "-1"})
            editor.setBandAttribute(band, "Gain", "4");
        QCOMPARE(editor.getItemDatas(), datas);
        editor.setBandAttribute("4", "Gain", "4");
        QCOMPARE(editor.getItemDatas().at(3).gain, 4.0f);
        QCOMPARE(spy.size(), 15);
    }

    // Each row takes its width plus a gap of 5: 54 + 5 = 59, so row i starts at 59 * i. The
    // scrolled width of 590 is ten such steps, the last gap included.
    void placement()
    {
        EqualizerControllerS1M1 editor;
        editor.resize(1000, 300);
        editor.setItemCount(10);
        editor.setScaleFactor(1.0);
        const QList<EqWidgetIem*> rows = editor.items();
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i)->width(), 54);
            QCOMPARE(rows.at(i)->x(), 59 * i);
        }
        auto* area = editor.findChild<QScrollArea*>();
        QCOMPARE(area->widget()->width(), 590);
        QCOMPARE(area->widget()->height(), 300 - 12);
        editor.setScaleFactor(2.0);
        // The gap does not grow with the scale: 2 * 54 + 5 = 113.
        QCOMPARE(rows.at(1)->x(), 113);
    }

    // Only direct children are searched, which keeps the rows' own labels out, and the texts are
    // sorted so that the order of creation does not matter. For an unknown language the headings
    // go empty, while a row keeps its last texts.
    void headerLanguage()
    {
        EqualizerControllerS1M1 editor;
        editor.setItemCount(2);
        editor.setLanguage("Chinese");
        QStringList texts;
        for (QLabel* label : editor.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            texts << label->text();
        texts.sort();
        QCOMPARE(texts, (QStringList{"Q值", "增益", "类型", "频率"}));
        QCOMPARE(editor.items().at(1)->findChild<ComboBoxS1M3*>()->itemText(1), QString("低通"));
        editor.setLanguage("French");
        for (QLabel* label : editor.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(label->text(), QString());
    }
};

// The test class is declared in this source file, so the moc file must be included after it for
// its slots and signals to be defined.
DECKHAND_TEST_MAIN(TstEqBandEditor)
#include "tst_EqBandEditor.moc"
