/*
 * Runs whole equalizer dialogs against an emulated device and compares three views of each change:
 * the triples a dialog emits, the frames the device receives and the values in the workspace file.
 * A test plugs in a model, builds dialogs on it and opens a workspace, which loads them and sends
 * their first state. User edits then travel from a control to the device, while reports travel
 * back through the reader thread and must not be sent out again. Frames are counted from the
 * moment of plugging in, so later checks start from the number the load wrote. The workspace store
 * is shared by the tests and is cleared of dialogs around each one.
 */
#include "support/FileChoiceRecorder.h"
#include "support/ListEnds.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "device/DeviceR75.h"
#include "device/DeviceZT40.h"
#include "device/HidDevice.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "equalizer/EqualizerReports.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "equalizer/EqualizerTool.h"
#include "platform/FolderAnswer.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QAbstractSeries>
#include <QChart>
#include <QSignalSpy>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

// The equalizer dialogs as the R75 window builds them: named, given the application
// font and their band count, registered with the workspace store, their triples connected
// to a real device object on the emulated R75, device reports coming back through the
// device's reader thread and the report routes.
class TstEqualizerDialogs : public QObject
{
    Q_OBJECT

private:
    using Frames = QList<QPair<int, int>>;

    // The emulated end of the connection: it records what the program writes and sends reports on
    // request.
    FakeHid::Device mEmulated;
    // Null in tests that need no device, which is why cleanup checks it before stopping the
    // threads.
    std::unique_ptr<DeviceType1> mDevice;
    // The one store of the program. It keeps its observers from test to test unless they are
    // cleared.
    WorkspaceSubject& store = WorkspaceSubject::instance();
    QString mRoot;

    // The emulated device has to be plugged in before the open, which looks for it by its two ids;
    // both models answer to the same pair. The threads start last, on an opened device. Call this
    // before build, which connects to mDevice.
    void startDevice(EmulatedModel::Id model)
    {
        mEmulated = FakeHid::plug(model);
        QVERIFY(HidDevice::open(0x152A, 0x875C));
        if (model == EmulatedModel::ZT40)
            mDevice = std::make_unique<DeviceZT40>();
        else
            mDevice = std::make_unique<DeviceR75>();
        mDevice->startThreads();
    }

    // Registers the dialog last, so that a later open finds it with its name and its bands in
    // place. The string form of connect lets one template serve both dialog types.
    template <typename Dialog>
    void build(Dialog& dialog, const QString& name, int count)
    {
        dialog.hide();
        dialog.setName(name);
        dialog.setFont(GlobalFont::font());
        dialog.setItemCount(count);
        connect(&dialog, SIGNAL(attributeChanged(QString, QString, QString)), mDevice.get(),
                SLOT(in_Equalizer_attributeChanged(QString, QString, QString)), Qt::UniqueConnection);
        store.addObserver(&dialog);
    }

    // Device reports reach the dialogs as the window's frame handler will hand them over.
    void routeOutput(EqualizerBase& dialog)
    {
        // The dialog is the context object, so the lambda runs in the dialog's thread although the
        // frame arrives on the reader thread, and the connection ends with the dialog.
        connect(mDevice.get(), &DeviceType1::newFrameReceived, &dialog, [&dialog](DeviceType1::FrameInfo frame) {
            EqualizerReports::outputR75(dialog, quint16(frame.address), frame.value);
        });
    }

    // Loads the workspace into the registered dialogs. Edit mode 0 saves each change as it is
    // made; 1 leaves it to saveWorkspace.
    void open(const QString& name, int editMode = 0) { store.modifyWorkspace(name, WorkspaceSubject::EditMode(editMode)); }
    QString file(const QString& name) const { return store.workspacePath(name); }

    // Reduces the recorded frames to address and value, the form the expected lists are written
    // in.
    Frames written() const
    {
        Frames frames;
        for (const EmulatedDevice::Frame& f : mEmulated->writtenFrames())
            frames.append({f.address, f.value});
        return frames;
    }

    // Waits for count frames in all, then returns the ones after the first `from`.
    Frames waitFrames(int count, int from = 0)
    {
        // The count is a total since plugging in: waitFrames(106, 104) waits for two more frames
        // after a load and returns those two. On a timeout the pair of -1 and the count reached
        // cannot match an expected list, so the comparison fails and shows how far it got. Frames
        // beyond the count are returned too, so a surplus one also fails.
        if (!mEmulated->waitForWrittenReports(count, 10000))
            return {{-1, mEmulated->writtenReportCount()}};
        return written().mid(from);
    }

    // Reads the file itself, not the store, so changes have to be saved first. A missing key gives
    // an invalid QVariant.
    static QVariant stored(const QString& path, const QString& key)
    {
        QSettings settings(path, QSettings::IniFormat);
        return settings.value(key);
    }

    // Replaces the whole file, so no key of an earlier one survives. The header goes in before
    // beginGroup, which would otherwise put it inside the group, and sync writes the file before
    // the store opens it.
    static void writeIni(const QString& path, const QString& group, const QVariantMap& values)
    {
        QFile::remove(path);
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("ConfigFileHeader/DeviceName", "R75_Prof");
        settings.beginGroup(group);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.endGroup();
        settings.sync();
    }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The frames of freshly loaded bands. Band n lies at base + n * 256, so band 3 of 0xA000 is
    // 0xA300. Type goes out one higher than its number, gain in tenths of a dB, frequency in Hz
    // and Q times 10000, so 0.7 is 7000; the switch comes last. In stereo each frame is followed
    // by its twin five addresses up.
    static Frames bandFrames(int base, int bands, bool stereo)
    {
        Frames frames;
        for (int n = 1; n <= bands; ++n) {
            const int a = base + (n << 8);
            frames << qMakePair(a + 2, 1);
            if (stereo)
                frames << qMakePair(a + 7, 1);
            frames << qMakePair(a + 3, 0);
            if (stereo)
                frames << qMakePair(a + 8, 0);
            frames << qMakePair(a + 4, 632);
            if (stereo)
                frames << qMakePair(a + 9, 632);
            frames << qMakePair(a + 5, 7000);
            if (stereo)
                frames << qMakePair(a + 10, 7000);
            frames << qMakePair(a + 1, 0);
            if (stereo)
                frames << qMakePair(a + 6, 0);
        }
        return frames;
    }

    // Returns a copy, so a curve taken before an edit can still be compared after the tool has
    // drawn it anew.
    static QList<QPointF> combined(EqualizerDialog& dialog)
    {
        return *dialog.panel()->tool()->getCurve("Combined");
    }

    // Adds the bands' own curves at one grid point. The combined curve must equal this sum plus
    // the pre-gain, which lets tests check it without working out filter responses.
    static double bandSum(EqualizerDialog& dialog, int index)
    {
        double sum = 0;
        for (const EqWidgetItemData& data : dialog.panel()->getItemDatas())
            sum += dialog.panel()->tool()->getCurve(QString::number(data.index))->at(index).y();
        return sum;
    }

    // Rows count from 1 here, like the band numbers in the triples. The signal is emitted by hand
    // to make the change a user's edit.
    static void turnGain(EqualizerDialog& dialog, int row, float gain)
    {
        auto* dial =
            dialog.panel()->form().widgetController->items().at(row - 1)->findChild<DialS1M5*>("dialGain");
        dial->setValue(gain);
        emit dial->valueChanged(gain);
    }

    // Matches the text in the language shown at the moment, import menu first, and gives null when
    // neither menu has it.
    static QAction* menuAction(EqualizerDialog& dialog, const QString& text)
    {
        for (QMenu* menu : {dialog.panel()->importMenu(), dialog.panel()->exportMenu()}) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

private slots:
    // Runs once. The HID library opened here is closed in cleanupTestCase, and the settings are in
    // place before the first dialog is built.
    void initTestCase()
    {
        QCOMPARE(HidDevice::init(), 0);
        AppSettingsSubject::instance().initialiseSettings();
        mRoot = QDir::currentPath() + "/Workspace/R75/Prof";
        QVERIFY(QDir().mkpath(mRoot));
    }

    // Language and observers are set back before each test, so one that failed halfway in Chinese
    // does not leave the next looking for menu texts that are not there.
    void init()
    {
        FakeHid::reset();
        store.clearObservers().setWorkspaceInfo("R75", mRoot, "R75_Prof_");
        AppSettingsSubject::instance().changeLanguage("English");
    }

    void cleanup()
    {
        // Taken down from the user to the used: the threads stop while the device object and the
        // HID handle still exist, then the object goes, then the handle, and the emulated device
        // last.
        if (mDevice)
            mDevice->stopThreads();
        mDevice.reset();
        HidDevice::close();
        FakeHid::reset();
        mEmulated.reset();
        store.clearObservers();
    }

    void cleanupTestCase() { HidDevice::exit(); }

    // A workspace without this dialog's values gets the defaults written, and the same defaults go
    // to the device.
    void outputFirstLoad()
    {
        startDevice(EmulatedModel::R75);
        EqualizerS1M1 eq;
        build(eq, "EQ_HP", 10);
        QSignalSpy spy(&eq, &EqualizerBase::attributeChanged);
        open("First");

        const QString path = file("First");
        // Brings the defaults into the file, which the checks below read directly.
        store.saveWorkspace();
        QCOMPARE(stored(path, "EQ_HP/EQ_HP").toBool(), true);
        const QStringList keys = {"EQStateTarget", "EQStateSource",   "EQStateEachFilter", "EQStateCombined",
                                  "EQStateFiltered", "EQFilteredType", "Switch",            "GainInput",
                                  "GainOutput",     "Expanded"};
        // Matched to the keys by position: the combined curve starts shown, the output gain at
        // -50, and the panel expanded.
        const QStringList values = {"0", "0", "0", "1", "0", "0", "0", "0", "-50", "1"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(stored(path, "EQ_HP/" + keys.at(i)).toString(), values.at(i));
        // The fields are type, gain, frequency, Q and switch, parted by bars. The type is still
        // empty, yet it is sent to the device as 1, the same as type 0.
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(stored(path, "EQ_HP/Eq@" + QString::number(n)).toString(), QString("|0|632|0.7|0"));

        // Band triples first, then the switch and the gains.
        QCOMPARE(spy.size(), 50 + 5);
        QCOMPARE(spy.at(50).at(1).toString(), QString("Switch"));
        QCOMPARE(spy.at(54).at(1).toString(), QString("GainOutputRight"));
        QCOMPARE(spy.at(54).at(2).toString(), QString("-50"));
        Frames expected = bandFrames(0xA000, 10, true);
        // The two input gain triples end in one frame, 0xAB14, while the output gain has a frame
        // per side. With 100 band frames this makes 104, the count later tests use as loaded. An
        // output gain of -50 goes out as 21.
        expected << qMakePair(0xAB0F, 0) << qMakePair(0xAB14, 0) << qMakePair(0x6303, 21) << qMakePair(0x6403, 21);
        QCOMPARE(waitFrames(expected.size()), expected);

        // The chart draws what the rows hold; the curve states are restored without a signal.
        QVERIFY(eq.panel()->form().buttonCombined->isChecked());
        QVERIFY(!eq.panel()->form().buttonTarget->isChecked());
        QVERIFY(eq.panel()->form().widgetButtons->isVisibleTo(eq.panel()));
        QCOMPARE(eq.outputSlider()->getValue(), -50.0f);
    }

    // Follows one edit out to the device and several reports in, and counts triples and frames
    // after each group to show that reports are not echoed.
    void userEditsAndReports()
    {
        startDevice(EmulatedModel::R75);
        EqualizerS1M1 eq;
        build(eq, "EQ_HP", 10);
        routeOutput(eq);
        open("Edits");
        // 10 bands of 10 frames and 4 for the switch and gains. Waiting for them first makes later
        // frames the result of the edits alone.
        const int loaded = 104;
        QCOMPARE(waitFrames(loaded).size(), loaded);
        QSignalSpy spy(&eq, &EqualizerBase::attributeChanged);

        turnGain(eq, 3, -3.5f);
        QCOMPARE(eq.loadValue("Eq@3").toString(), QString("|-3.5|632|0.7|0"));
        // -3.5 dB leaves as -35, once for each side. Only the changed attribute is sent, not the
        // whole band.
        QCOMPARE(waitFrames(loaded + 2, loaded), (Frames{{0xA303, -35}, {0xA308, -35}}));

        // Reports: a band switched on at the device, then its gain: the row, the curve and the
        // workspace follow, and nothing goes back to the device.
        mEmulated->sendFrame(0xA601, 1);
        mEmulated->sendFrame(0xA602, 1);
        mEmulated->sendFrame(0xA603, -35);
        mEmulated->sendFrame(0xA604, 1000);
        // A Q of 20000 is read back as 2 and the type 1 as "0", which gives the stored text below.
        // The reports pass through another thread, so the result is waited for.
        mEmulated->sendFrame(0xA605, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(eq.loadValue("Eq@6").toString(), QString("0|-3.5|1000|2|1"), 10000);
        const EqWidgetItemData row6 = eq.panel()->getItemDatas().at(5);
        QCOMPARE(row6.gain, -3.5f);
        QVERIFY(row6.enabled);
        // Peaking -3.5 dB at 1 kHz, Q 2, at 983 Hz (grid index 300).
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(eq.panel()->tool()->getCurve("6")->at(300).y() - -3.4832) < 1e-3, 10000);
        QTRY_VERIFY(std::abs(combined(eq).at(300).y() - bandSum(eq, 300)) < 1e-9);
        // The one triple is the gain turned above; the five reports added none, and the frame
        // count says the same for the device.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(mEmulated->writtenReportCount(), loaded + 2);

        // Switch and gain reports.
        mEmulated->sendFrame(0xAB0F, 1);
        QTRY_VERIFY_WITH_TIMEOUT(eq.form().buttonSwitch->isChecked(), 10000);
        QCOMPARE(eq.loadValue("Switch").toString(), QString("1"));
        // Step 62 is an output gain of -9.5 dB. It is kept with its fraction, unlike a gain set by
        // moving the slider.
        mEmulated->sendFrame(0x6403, 62);
        QTRY_COMPARE_WITH_TIMEOUT(eq.loadValue("GainOutput").toFloat(), -9.5f, 10000);
        QCOMPARE(eq.outputSlider()->getValue(), -9.5f);
        // Taken before the report is sent, since the input gain moves the whole combined curve:
        // from 0 to -12 it drops by 12 everywhere. This gain is reported in plain dB.
        const double before = combined(eq).at(100).y();
        mEmulated->sendFrame(0xAB14, -12);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(combined(eq).at(100).y() - (before - 12)) < 1e-9, 10000);
        QCOMPARE(eq.inputSlider()->getValue(), -12.0f);
        QCOMPARE(eq.loadValue("GainInput").toFloat(), -12.0f);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(mEmulated->writtenReportCount(), loaded + 2);

        // The switch: without send stored only, with send also reported.
        eq.setSwitch(false, false);
        QCOMPARE(eq.loadValue("Switch").toString(), QString("0"));
        eq.setSwitch(true, true);
        QCOMPARE(lastOf(spy), (QList<QVariant>{"EQ_HP", "Switch", "1"}));
        // One new frame for the two calls: switching off without send wrote nothing.
        QCOMPARE(waitFrames(loaded + 3, loaded + 2), (Frames{{0xAB0F, 1}}));
    }

    // The user's gain moves are cut to whole dB towards zero: -12.5 is stored and sent as -12,
    // -20.5 as -20 and 0.5 as 0.
    void gains()
    {
        startDevice(EmulatedModel::R75);
        EqualizerS1M1 eq;
        build(eq, "EQ_HP", 10);
        open("Gains");
        const int loaded = 104;
        QCOMPARE(waitFrames(loaded).size(), loaded);
        // One band is raised and switched on, so that the combined curve has a shape to shift.
        // These two edits write two frames each, which is the loaded + 4 used below.
        turnGain(eq, 1, 6);
        eq.panel()->form().widgetController->items().at(0)->findChild<QCheckBox*>()->click();
        const QList<QPointF> before = combined(eq);
        QSignalSpy spy(&eq, &EqualizerBase::attributeChanged);

        VSliderS1M2* input = eq.inputSlider();
        input->setValue(-12.5f);
        emit input->valueChanged(-12.5f);
        QCOMPARE(eq.loadValue("GainInput"), QVariant(-12));
        // The shift is the stored -12, not the -12.5 the slider was given, and it is the same at
        // each of the three points.
        for (int i : {0, 300, 599})
            QVERIFY(std::abs(combined(eq).at(i).y() - (before.at(i).y() - 12)) < 1e-9);
        VSliderS1M2* output = eq.outputSlider();
        output->setValue(-20.5f);
        emit output->valueChanged(-20.5f);
        QCOMPARE(eq.loadValue("GainOutput"), QVariant(-20));
        input->setValue(0.5f);
        emit input->valueChanged(0.5f);
        QCOMPARE(eq.loadValue("GainInput"), QVariant(0));
        // Each move gives a left and a right triple, three moves making six. In frames the two
        // input moves count one each and the output move two.
        QCOMPARE(spy.size(), 6);
        QCOMPARE(spy.at(0), (QList<QVariant>{"EQ_HP", "GainInputLeft", "-12"}));
        QCOMPARE(spy.at(1), (QList<QVariant>{"EQ_HP", "GainInputRight", "-12"}));
        QCOMPARE(spy.at(2), (QList<QVariant>{"EQ_HP", "GainOutputLeft", "-20"}));
        QCOMPARE(waitFrames(loaded + 8, loaded + 4),
                 (Frames{{0xAB14, -12}, {0x6303, 51}, {0x6403, 51}, {0xAB14, 0}}));

        // A filter file's pre-gain is taken as a move of the input slider.
        const QString filters = QDir(mRoot).filePath("preamp.txt");
        writeFile(filters, "Preamp: -6 dB\nFilter 1: ON PK Fc 632 Hz Gain 20 dB Q 0.707\n");
        spy.clear();
        {
            // Answers the file question with the given path for as long as it exists, so no dialog
            // waits for a user.
            FileChoiceRecorder chooser({filters});
            menuAction(eq, "Import Filters")->trigger();
        }
        QCOMPARE(input->getValue(), -6.0f);
        QCOMPARE(eq.loadValue("GainInput"), QVariant(-6));
        QCOMPARE(eq.panel()->tool()->mPreGain, -6.0);
        // The gain beyond the editor's range is brought to its top.
        QCOMPARE(eq.panel()->getItemDatas().at(0).gain, 12.0f);
        QCOMPARE(eq.loadValue("Eq@1").toString(), QString("0|12|632|0.707|1"));
        // The import sends all ten bands in full although the file names only one, then both input
        // gain triples.
        QCOMPARE(spy.size(), 50 + 2);
        QCOMPARE(spy.at(51), (QList<QVariant>{"EQ_HP", "GainInputRight", "-6"}));
        // The ten bands give 100 frames and the pre-gain one more, which comes last. The held gain
        // of 12 dB leaves as 120.
        const Frames after = waitFrames(loaded + 8 + 100 + 1, loaded + 8);
        QCOMPARE(after.mid(0, 4), (Frames{{0xA102, 1}, {0xA107, 1}, {0xA103, 120}, {0xA108, 120}}));
        QCOMPARE(after.last(), qMakePair(0xAB14, -6));
    }

    // Each row gives stored gains, what the sliders then show, the last four triples (input left
    // and right, output left and right) and the last three frames.
    void storedValues_data()
    {
        QTest::addColumn<QVariantMap>("group");
        QTest::addColumn<float>("inputShown");
        QTest::addColumn<float>("outputShown");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<Frames>("frames");
        // A stored fraction in the output gain is kept on loading: -9.5 is shown, emitted and sent
        // as step 62.
        QTest::newRow("fractional output")
            << QVariantMap{{"EQ_HP", true}, {"GainInput", -12}, {"GainOutput", -9.5}} << -12.0f << -9.5f
            << QStringList{"-12", "-12", "-9.5", "-9.5"}
            << Frames{{0xAB14, -12}, {0x6303, 62}, {0x6403, 62}};
        QTest::newRow("gains missing")
            << QVariantMap{{"EQ_HP", true}} << 0.0f << -50.0f << QStringList{"0", "0", "-50", "-50"}
            << Frames{{0xAB14, 0}, {0x6303, 21}, {0x6403, 21}};
        // "loud" does not convert to a number, while "nan" does convert to a float, so the two
        // need separate handling to reach the same defaults of 0 and -50.
        QTest::newRow("gains not numbers")
            << QVariantMap{{"EQ_HP", true}, {"GainInput", "loud"}, {"GainOutput", "nan"}} << 0.0f << -50.0f
            << QStringList{"0", "0", "-50", "-50"} << Frames{{0xAB14, 0}, {0x6303, 21}, {0x6403, 21}};
        // Gains beyond the sliders are held to their ranges: shown, sent and modelled as held.
        QTest::newRow("gains beyond the sliders")
            << QVariantMap{{"EQ_HP", true}, {"GainInput", 65535}, {"GainOutput", -1000}} << 0.0f << -90.0f
            << QStringList{"0", "0", "-90", "-90"} << Frames{{0xAB14, 0}, {0x6303, 0}, {0x6403, 0}};
        // The input gain falls to the bottom of its range, -60, and the output gain to its top, 9,
        // which is sent as step 99.
        QTest::newRow("gains beyond the sliders' tops")
            << QVariantMap{{"EQ_HP", true}, {"GainInput", -128}, {"GainOutput", 36}} << -60.0f << 9.0f
            << QStringList{"-60", "-60", "9", "9"} << Frames{{0xAB14, -60}, {0x6303, 99}, {0x6403, 99}};
    }

    // Besides the gains of the row, each run loads four band entries: two complete ones, one with
    // too few fields, and Eq@11, which lies beyond the ten bands and must not add a row.
    void storedValues()
    {
        QFETCH(QVariantMap, group);
        QFETCH(float, inputShown);
        QFETCH(float, outputShown);
        QFETCH(QStringList, emitted);
        QFETCH(Frames, frames);
        startDevice(EmulatedModel::R75);
        group.insert("Eq@3", "1|2|3");
        group.insert("Eq@4", "4|5|6|7|1");
        group.insert("Eq@11", "0|6|1000|1|1");
        group.insert("Eq@1", "2|0|50|0.5|1");
        // A workspace of its own per row: values the store already holds for a workspace are
        // not dropped because its file, rewritten from outside, lacks them.
        static int row = 0;
        const QString name = QStringLiteral("Stored%1").arg(++row);
        writeIni(file(name), "EQ_HP", group);
        EqualizerS1M1 eq;
        build(eq, "EQ_HP", 10);
        // Placed before the open, because here the load's own triples are what is checked.
        QSignalSpy spy(&eq, &EqualizerBase::attributeChanged);
        open(name);
        QCOMPARE(eq.inputSlider()->getValue(), inputShown);
        QCOMPARE(eq.outputSlider()->getValue(), outputShown);
        QVERIFY(spy.size() >= 4);
        QStringList gains;
        for (int i = spy.size() - 4; i < spy.size(); ++i)
            gains << spy.at(i).at(2).toString();
        QCOMPARE(gains, emitted);
        const QList<EqWidgetItemData> rows = eq.panel()->getItemDatas();
        QCOMPARE(rows.at(0).type, QString("2"));
        QCOMPARE(rows.at(0).freq, 50.0f);
        QCOMPARE(rows.at(2).freq, 632.0f); // "1|2|3" leaves the fresh row
        QCOMPARE(rows.at(3).type, QString("4"));
        QCOMPARE(rows.size(), 10);
        // The curves include the stored input gain as pre-gain.
        for (int i : {0, 300, 599})
            QVERIFY(std::abs(combined(eq).at(i).y() - (bandSum(eq, i) + inputShown)) < 1e-9);
        // Frames 0 to 99 are the bands and 100 is the switch, so what follows 101 is the input
        // gain and the two output gains.
        QCOMPARE(waitFrames(104).mid(101), frames);
    }

    void curveCopies_data()
    {
        QTest::addColumn<int>("editMode");
        QTest::newRow("auto-save on") << 0;
        QTest::newRow("auto-save off") << 1;
    }

    // A chosen curve file is copied beside the workspace under the dialog's name, and a later load
    // draws the curve from that copy. This has to hold in both edit modes.
    void curveCopies()
    {
        QFETCH(int, editMode);
        startDevice(EmulatedModel::R75);
        const QString copy = QDir(mRoot).filePath("EQ_HP_EQTargetFile.csv");
        const QString sourceCopy = QDir(mRoot).filePath("EQ_HP_EQSourceFile.csv");
        // Copies left by an earlier run would be imported on loading, so both are removed first.
        QFile::remove(copy);
        QFile::remove(sourceCopy);
        const QString first = QDir(mRoot).filePath("first.csv");
        const QString second = QDir(mRoot).filePath("second.csv");
        writeFile(first, "fre(Hz),raw(dB)\n20,1\n20000,1\n");
        writeFile(second, "fre(Hz),raw(dB)\n20,4\n20000,4\n");
        {
            EqualizerS1M1 eq;
            build(eq, "EQ_HP", 10);
            open("Curves", editMode);
            // A missing copy is made empty and nothing is imported.
            QVERIFY(QFile::exists(copy));
            QCOMPARE(QFileInfo(sourceCopy).size(), 0);
            // Handed out in this order, one for each time the menu entry is triggered: first,
            // second, then the copy itself.
            FileChoiceRecorder chooser({first, second, copy});
            QAction* target = menuAction(eq, "Target");
            target->trigger();
            target->trigger();
            QFile f(copy);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The second choice replaces the first completely: nothing of the curve at 1 dB is
            // left.
            QCOMPARE(f.readAll(), QByteArray("fre(Hz),raw(dB)\n20,4\n20000,4\n"));
            // Closed before the entry is triggered again, and because a QFile that is still open
            // cannot be opened a second time.
            f.close();
            // The copy itself chosen: kept as it is.
            target->trigger();
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("fre(Hz),raw(dB)\n20,4\n20000,4\n"));
            // With auto-save off nothing is written without this call. The observers are cleared
            // while the first dialog still exists, so the next load reaches only the new one.
            store.saveWorkspace();
            store.clearObservers();
        }
        EqualizerS1M1 again;
        build(again, "EQ_HP", 10);
        open("Curves", editMode);
        // A level of 4 at a point between the two rows of the file shows that the last chosen
        // curve came back. Source was not chosen, so it stays flat at 0.
        QCOMPARE(again.panel()->tool()->getCurve("Target")->at(100).y(), 4.0);
        QCOMPARE(again.panel()->tool()->getCurve("Source")->at(100).y(), 0.0);
    }

    // The file the user chose is read again for its copy beside the workspace. A share that
    // stops answering in between holds neither the window nor the copy: the older copy stays.
    void curveCopyOfAShareThatStopsAnswering()
    {
        startDevice(EmulatedModel::R75);
        const QString copy = QDir(mRoot).filePath("EQ_HP_EQTargetFile.csv");
        QFile::remove(copy);
        const QString chosen = QDir(mRoot).filePath("share/chosen.csv");
        QVERIFY(QDir().mkpath(QDir(mRoot).filePath("share")));
        writeFile(chosen, "fre(Hz),raw(dB)\n20,3\n20000,3\n");
        // The first read of the chosen file answers; every later one waits for the share.
        struct Share
        {
            // Guards the fields below, which the reading thread and the test thread both use.
            std::mutex mutex;
            std::condition_variable changed;
            // Counts reads of the chosen file only; the comparison comes first in the condition,
            // so other files do not raise it.
            int reads = 0;
            // Reads waiting at this moment. The test ends only when it is back at 0.
            int held = 0;
            bool answers = false;
        };
        // Shared ownership keeps the state alive for a read that is still out when the test
        // function is being left.
        auto share = std::make_shared<Share>();
        FolderAnswer::setRead([share, chosen](const QString& file, qint64 limit) {
            std::unique_lock<std::mutex> lock(share->mutex);
            if (file == chosen && ++share->reads > 1) {
                ++share->held;
                // The wait gives the mutex back while it lasts, so the test can read the counters
                // and set answers. The minute is a limit that keeps a failed test from hanging.
                share->changed.wait_for(lock, std::chrono::minutes(1), [&] { return share->answers; });
                --share->held;
                share->changed.notify_all();
            }
            // Released before the real read, so a slow file does not hold up the counters.
            lock.unlock();
            return FolderAnswer::readHere(file, limit);
        });
        // Runs on each way out, a failed check included. It lets the held read go, waits until
        // none is left and then restores normal reading. It is declared before the dialog and the
        // lock at the end of the test, so it runs after both are gone; the lock has to be released
        // first, as the guard takes the same mutex.
        const auto answering = qScopeGuard([share] {
            std::unique_lock<std::mutex> lock(share->mutex);
            share->answers = true;
            share->changed.notify_all();
            share->changed.wait_for(lock, std::chrono::minutes(1), [&] { return share->held == 0; });
            lock.unlock();
            FolderAnswer::setRead({});
        });

        EqualizerS1M1 eq;
        build(eq, "EQ_HP", 10);
        open("StoppedShare");
        QCOMPARE(QFileInfo(copy).size(), 0);
        QTimer ticking;
        ticking.start(10);
        // Ticks arrive only while the event loop runs, which makes them a measure of whether the
        // window is still alive.
        QSignalSpy ticks(&ticking, &QTimer::timeout);
        LogCapture log;
        FileChoiceRecorder chooser({chosen});
        // Reads the file twice: the first read draws the curve, the second, for the copy, is the
        // one that hangs.
        menuAction(eq, "Target")->trigger();
        // Shown as read, but the copy could not be read: the older one stays, and it is said.
        QCOMPARE(eq.panel()->tool()->getCurve("Target")->at(100).y(), 3.0);
        QCOMPARE(QFileInfo(copy).size(), 0);
        QVERIFY2(log.warningsContaining("EqualizerDialog::copyCurve //the file did not answer") == 1,
                 qPrintable(log.warnings().join('|')));
        // The read is still out, and the window goes on.
        ticks.clear();
        QVERIFY(ticks.wait(10000));
        // The counter is changed under this mutex by the reading thread, so it is read under it as
        // well.
        const std::lock_guard<std::mutex> lock(share->mutex);
        QCOMPARE(share->held, 1);
    }

    // The dialog is set up by hand and not through build, so the store does not know it although a
    // workspace is open. The current folder is checked too, since a bare file name would end up
    // there.
    void noCopyWithoutWorkspace()
    {
        startDevice(EmulatedModel::R75);
        open("Loose");
        EqualizerS1M1 eq;
        eq.setName("EQ_X");
        eq.setItemCount(10);
        const QString first = QDir(mRoot).filePath("loose.csv");
        writeFile(first, "fre(Hz),raw(dB)\n20,1\n20000,1\n");
        FileChoiceRecorder chooser({first});
        menuAction(eq, "Target")->trigger();
        // Shown, but not registered with the store: no copy anywhere.
        QCOMPARE(eq.panel()->tool()->getCurve("Target")->at(100).y(), 1.0);
        QVERIFY(!QFile::exists(QDir(mRoot).filePath("EQ_X_EQTargetFile.csv")));
        QVERIFY(!QFile::exists(QDir::current().filePath("EQ_X_EQTargetFile.csv")));
    }

    // The input dialog has four bands, no input gain and one output gain. Its panel starts
    // collapsed, with the curve buttons out of sight.
    void inputFirstLoad()
    {
        startDevice(EmulatedModel::R75);
        EqualizerS1M2 in1;
        build(in1, "EQ_IN1", 4);
        EqualizerPanelS1M1* panel = in1.panel();
        // The series are told apart by name, the bands by their number. They are checked before
        // any workspace is loaded.
        for (const char* hidden : {"Target", "Source", "Filtered", "1", "2", "3", "4"}) {
            for (QAbstractSeries* s : panel->form().widgetChart->chart()->series()) {
                if (s->name() == hidden)
                    QVERIFY2(!s->isVisible(), hidden);
            }
        }
        QSignalSpy spy(&in1, &EqualizerBase::attributeChanged);
        open("Inputs");
        store.saveWorkspace();
        QCOMPARE(stored(file("Inputs"), "EQ_IN1/GainOutput").toString(), QString("0"));
        QCOMPARE(stored(file("Inputs"), "EQ_IN1/Expanded").toString(), QString("0"));
        QCOMPARE(stored(file("Inputs"), "EQ_IN1/Eq@4").toString(), QString("|0|632|0.7|0"));
        // The input gain is not even stored as a zero: the key is absent.
        QVERIFY(!stored(file("Inputs"), "EQ_IN1/GainInput").isValid());
        // Four bands of five attributes, then the switch and a single Gain triple in place of the
        // left and right pairs.
        QCOMPARE(spy.size(), 20 + 2);
        QCOMPARE(spy.at(21), (QList<QVariant>{"EQ_IN1", "Gain", "0"}));
        Frames expected;
        for (int n = 1; n <= 4; ++n) {
            const int a = 0x9000 + (n << 8);
            expected << qMakePair(a + 2, 1) << qMakePair(a + 3, 0) << qMakePair(a + 4, 632) << qMakePair(a + 5, 7000)
                     << qMakePair(a + 1, 0);
        }
        // One Gain triple gives two frames: 0x9B0D takes a linear factor with 2 to the power 25
        // standing for 0 dB, and 0x9B12 the gain in dB. At -20 dB the factor is a tenth, so
        // 33554432 becomes 3355443, the fraction cut.
        expected << qMakePair(0x9B0F, 0) << qMakePair(0x9B0D, 33554432) << qMakePair(0x9B12, 0);
        QCOMPARE(waitFrames(expected.size()), expected);
        QVERIFY(!panel->form().widgetButtons->isVisibleTo(panel));

        VSliderS1M1* slider = in1.outputSlider();
        slider->setValue(-20);
        emit slider->valueChanged(-20);
        QCOMPARE(lastOf(spy), (QList<QVariant>{"EQ_IN1", "Gain", "-20"}));
        QCOMPARE(in1.loadValue("GainOutput"), QVariant(-20));
        QCOMPARE(waitFrames(expected.size() + 2, expected.size()), (Frames{{0x9B0D, 3355443}, {0x9B12, -20}}));

        // A report of the output gain moves the slider and stores what it shows, without
        // sending it back; the input gain it has none of.
        spy.clear();
        // Cut towards zero like the other gains, so -12.7 is shown and stored as -12.
        in1.setGainOutputLeft(-12.7f);
        QCOMPARE(slider->getValue(), -12);
        QCOMPARE(in1.loadValue("GainOutput"), QVariant(-12));
        in1.setGainInputLeft(-30);
        QVERIFY(!in1.loadValue("GainInput").isValid());
        QCOMPARE(spy.size(), 0);

        // A filter file changes the four bands (stored, sent); its pre-gain stays off the curves.
        const QString filters = QDir(mRoot).filePath("in.txt");
        writeFile(filters, "Preamp: -6 dB\nFilter 2: ON HSC Fc 8000 Hz Gain 3 dB Q 0.707\n");
        {
            FileChoiceRecorder chooser({filters});
            menuAction(in1, "Import Filters")->trigger();
        }
        QCOMPARE(in1.loadValue("Eq@2").toString(), QString("4|3|8000|0.707|1"));
        QCOMPARE(in1.loadValue("GainOutput"), QVariant(-12));
        QCOMPARE(panel->tool()->mPreGain, 0.0);
        // Only the bands are sent, four times five triples. The file's preamp of -6 changes
        // neither the curves nor the stored output gain.
        QCOMPARE(spy.size(), 20);
        const Frames after = waitFrames(expected.size() + 2 + 20, expected.size() + 2);
        // Band 1 takes the first five frames, so entry 5 starts band 2: type 4 goes out as 5 and 3
        // dB as 30.
        QCOMPARE(after.mid(5, 2), (Frames{{0x9202, 5}, {0x9203, 30}}));
    }

    // Both inputs share one block of addresses, and one route sorts the frames between the two
    // dialogs. Within band 2, offset 8 belongs to the second input; within band 3, offset 3
    // belongs to the first.
    void inputReports()
    {
        startDevice(EmulatedModel::R75);
        EqualizerS1M2 in1;
        EqualizerS1M2 in2;
        build(in1, "EQ_IN1", 4);
        build(in2, "EQ_IN2", 4);
        connect(mDevice.get(), &DeviceType1::newFrameReceived, this, [&in1, &in2](DeviceType1::FrameInfo frame) {
            EqualizerReports::inputsR75(in1, in2, quint16(frame.address), frame.value);
        });
        open("InputReports");
        QSignalSpy spy1(&in1, &EqualizerBase::attributeChanged);
        QSignalSpy spy2(&in2, &EqualizerBase::attributeChanged);
        mEmulated->sendFrame(0x9208, -40);
        mEmulated->sendFrame(0x9303, 55);
        // The second input's gain sits one above the first one's 0x9B12.
        mEmulated->sendFrame(0x9B13, -12);
        mEmulated->sendFrame(0x9B0F, 1);
        // Frames are handled in the order they were sent, so once the last one shows, the three
        // before it have been applied and need no waiting.
        QTRY_VERIFY_WITH_TIMEOUT(in1.form().buttonSwitch->isChecked(), 10000);
        QCOMPARE(in2.outputSlider()->getValue(), -12);
        QVERIFY(!in2.form().buttonSwitch->isChecked());
        QCOMPARE(in2.panel()->getItemDatas().at(1).gain, -4.0f);
        QCOMPARE(in1.panel()->getItemDatas().at(2).gain, 5.5f);
        QCOMPARE(in2.loadValue("Eq@2").toString(), QString("|-4|632|0.7|0"));
        QCOMPARE(spy1.size() + spy2.size(), 0);
    }

    // The device repeats its switch state with every state dump: a repeat changes nothing,
    // a real change (either way) is shown and stored, and the chart keeps following the
    // bands reported around the repeats.
    void repeatedSwitchReports()
    {
        startDevice(EmulatedModel::R75);
        EqualizerS1M1 eq;
        build(eq, "EQ_HP", 10);
        open("SwitchReports");
        const int loaded = 104;
        QCOMPARE(waitFrames(loaded).size(), loaded);
        QSignalSpy spy(&eq, &EqualizerBase::attributeChanged);

        // Calls the route directly, without the device or its thread, so buttons and stored values
        // can be checked at once. Only the curves still have to be waited for.
        const auto report = [&eq](int address, int value) { EqualizerReports::outputR75(eq, quint16(address), value); };
        for (int i = 0; i < 3; ++i)
            report(0xAB0F, 1);
        QVERIFY(eq.form().buttonSwitch->isChecked());
        QCOMPARE(eq.loadValue("Switch").toString(), QString("1"));

        // Peaking -3.5 dB at 1 kHz, Q 2 (as in userEditsAndReports), between repeated switch reports.
        report(0xA601, 1);
        report(0xA602, 1);
        report(0xAB0F, 1);
        report(0xA603, -35);
        report(0xA604, 1000);
        report(0xA605, 20000);
        report(0xAB0F, 1);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(eq.panel()->tool()->getCurve("6")->at(300).y() - -3.4832) < 1e-3, 10000);
        QVERIFY(std::abs(combined(eq).at(300).y() - bandSum(eq, 300)) < 1e-9);

        // Switched off by the user, on again by the device, then repeated.
        eq.form().buttonSwitch->click();
        QCOMPARE(eq.loadValue("Switch").toString(), QString("0"));
        QCOMPARE(spy.size(), 1);
        report(0xAB0F, 1);
        QVERIFY(eq.form().buttonSwitch->isChecked());
        QCOMPARE(eq.loadValue("Switch").toString(), QString("1"));
        report(0xAB0F, 1);
        report(0xAB0F, 0);
        QVERIFY(!eq.form().buttonSwitch->isChecked());
        QCOMPARE(eq.loadValue("Switch").toString(), QString("0"));

        // A band edit reported after a real switch change is drawn as well.
        report(0xAB0F, 1);
        // 60 is 6 dB. Close to the band's centre the curve comes near that, hence the limit of
        // 5.9.
        report(0xA603, 60);
        QTRY_VERIFY_WITH_TIMEOUT(eq.panel()->tool()->getCurve("6")->at(300).y() > 5.9, 10000);
        QVERIFY(std::abs(combined(eq).at(300).y() - bandSum(eq, 300)) < 1e-9);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(waitFrames(loaded + 1, loaded), (Frames{{0xAB0F, 0}}));
    }

    // The same dialogs on the other model: the device object alone decides the addresses, and the
    // band number stays in the same place, so 0x6203 is band 2.
    void zt40Addresses()
    {
        startDevice(EmulatedModel::ZT40);
        EqualizerS1M1 eq;
        EqualizerS1M2 in1;
        build(eq, "EQ_HP", 10);
        build(in1, "EQ_IN1", 4);
        open("Zt40");
        // The input dialog writes 22 frames here, not the 23 of the R75: its output gain has a
        // single frame, in plain dB.
        const int loaded = 104 + 22;
        QCOMPARE(waitFrames(loaded).size(), loaded);
        turnGain(eq, 2, 1.5f);
        turnGain(in1, 4, -2);
        in1.outputSlider()->setValue(-6);
        emit in1.outputSlider()->valueChanged(-6);
        // The twin for the second side lies 8 addresses up on this model, 0x6203 and 0x620B, where
        // the R75 uses 5.
        QCOMPARE(waitFrames(loaded + 4, loaded), (Frames{{0x6203, 15}, {0x620B, 15}, {0x5403, -20}, {0x5B06, -6}}));
    }

    // Needs neither a device nor a workspace; a change of language reaches the dialogs through the
    // application settings alone.
    void scaleAndTexts()
    {
        EqualizerS1M1 out;
        EqualizerS1M2 in;
        out.setName("EQ_HP");
        in.setName("EQ_IN1");
        for (EqualizerDialog* dialog : {static_cast<EqualizerDialog*>(&out), static_cast<EqualizerDialog*>(&in)}) {
            dialog->setFont(GlobalFont::font());
            dialog->setItemCount(dialog == &out ? 10 : 4);
            // Scaling sets the minimum size but must not bring a hidden dialog onto the screen.
            dialog->setScaleFactor(1.5);
            QCOMPARE(dialog->minimumSize(), QSize(798, 652));
            QVERIFY(!dialog->isVisible());
            // The first pass already lays the body out as a settled one does.
            dialog->show();
            QCoreApplication::processEvents();
            const QRect editor = dialog->panel()->form().widgetController->geometry();
            const QRect chart = dialog->panel()->form().widgetChart->geometry();
            QVERIFY(editor.height() > 0 && chart.height() > 0);
            // The same scale is set again to force another layout pass. If the first pass had
            // worked with unsettled sizes, the two geometries would differ.
            dialog->setScaleFactor(1.5);
            QCoreApplication::processEvents();
            QCOMPARE(dialog->panel()->form().widgetController->geometry(), editor);
            QCOMPARE(dialog->panel()->form().widgetChart->geometry(), chart);
            dialog->hide();
        }
        AppSettingsSubject::instance().changeLanguage("Chinese");
        QCOMPARE(out.form().labelTitle->text(), QString("均衡器"));
        QCOMPARE(in.form().label->text(), QString("输入"));
        QCOMPARE(out.form().label_2->text(), QString("输出"));
        QCOMPARE(out.panel()->form().buttonEach->text(), QString("每个滤波"));
        QCOMPARE(menuAction(out, "导入滤波器") != nullptr, true);
        {
            // With no answer prepared it only records the question, so the export writes no file
            // and the translated caption can be read.
            FileChoiceRecorder chooser;
            menuAction(out, "导出滤波器")->trigger();
            QCOMPARE(chooser.asked.size(), 1);
            QCOMPARE(chooser.asked.at(0).caption, QString("导出滤波参数"));
        }
        AppSettingsSubject::instance().changeLanguage("English");
        QCOMPARE(out.form().labelTitle->text(), QString("EQ"));
        QCOMPARE(in.panel()->form().buttonCompensated->text(), QString("Raw"));
        QCOMPARE(out.panel()->form().widgetController->findChildren<QLabel*>().size() > 0, true);
    }

    // The six curve captions share one row: none is squeezed and there is room between
    // neighbours, in both languages and at both scales, whichever caption Compensated shows.
    void curveCaptionsHaveRoom_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("compensated");
        for (const char* language : {"English", "Chinese"})
            for (double scale : {1.0, 1.5})
                for (bool compensated : {false, true})
                    QTest::addRow("%s at %g%s", language, scale, compensated ? ", compensated" : "")
                        << language << scale << compensated;
    }

    void curveCaptionsHaveRoom()
    {
        QFETCH(QString, language);
        QFETCH(double, scale);
        QFETCH(bool, compensated);
        EqualizerS1M1 out;
        out.setName("EQ_HP");
        out.setFont(GlobalFont::font());
        out.setItemCount(10);
        AppSettingsSubject::instance().changeLanguage(language);
        out.setScaleFactor(scale);
        out.show();
        QCoreApplication::processEvents();
        if (compensated)
            out.panel()->form().buttonCompensated->click();
        QCoreApplication::processEvents();
        const auto& form = out.panel()->form();
        QList<QPushButton*> buttons{form.buttonTarget,   form.buttonSource,   form.buttonEach,
                                    form.buttonCombined, form.buttonFiltered, form.buttonCompensated};
        // Sorted by position on the screen, so that each button is compared with its real
        // neighbour whatever the layout's order.
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        // Gives where the text itself starts and ends, taking it as centred: a button at x 10, 60
        // wide, with a text of 40, spans 20 to 60.
        const auto textSpan = [](QPushButton* button) {
            const int advance = QFontMetrics(button->font()).horizontalAdvance(button->text());
            const int left = button->x() + (button->width() - advance) / 2;
            return std::make_pair(left, left + advance);
        };
        for (int i = 0; i < buttons.size(); ++i) {
            QPushButton* button = buttons.at(i);
            QVERIFY2(button->width() >= QFontMetrics(button->font()).horizontalAdvance(button->text()),
                     qPrintable(button->text()));
            if (i > 0) {
                // Measured from text to text. Buttons may touch as long as their captions stay 4
                // pixels apart.
                const int gap = textSpan(button).first - textSpan(buttons.at(i - 1)).second;
                QVERIFY2(gap >= 4, qPrintable(QStringLiteral("%1 | %2: %3 px")
                                                  .arg(buttons.at(i - 1)->text(), button->text())
                                                  .arg(gap)));
            }
        }
        AppSettingsSubject::instance().changeLanguage("English");
    }
};

// As the class is declared in this source file, its moc file is included below, after the full
// declaration.
DECKHAND_TEST_MAIN(TstEqualizerDialogs)
#include "tst_EqualizerDialogs.moc"
