/*
 * Drives a real equalizer panel through its own widgets, menus and setters, then checks what comes
 * out: the points and pens of the chart series, the attributeChanged triples, the files on disk
 * and the notices. Each test builds its own panel, so only the temporary folder and the counter
 * for export folders are shared between tests. Tests that read curve points first set the band
 * count, load the default bands and refresh the curves. File dialogs are replaced by scripted
 * choices, mostly kept in short blocks around the action that asks.
 */
#include "support/AttributeTriples.h"
#include "support/FileChoiceRecorder.h"
#include "support/LogCapture.h"
#include "support/NearlyFullDisk.h"
#include "support/NoticeAnswerer.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include "dialogs/MessageBoxWidget8.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "equalizer/EqualizerTool.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M5.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplineSeries>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <optional>

// The equalizer panel: the chart follows the bands and the curve buttons, the menu runs
// the file operations, and the user's actions leave as triples.
class TstEqualizerPanel : public QObject
{
    Q_OBJECT

private:
    // Band series are named by their number as text, the others by words such as "Combined". Gives
    // null when no series has the name or the one found is not a spline.
    static QSplineSeries* series(EqualizerPanelS1M1& panel, const QString& name)
    {
        for (QAbstractSeries* s : panel.form().widgetChart->chart()->series()) {
            if (s->name() == name)
                return qobject_cast<QSplineSeries*>(s);
        }
        return nullptr;
    }

    // Looks up by object name, not by the text shown, so the button named Compensated is found
    // even while it reads "Raw" and whatever the panel's language.
    static QPushButton* button(EqualizerPanelS1M1& panel, const QString& name)
    {
        return panel.findChild<QPushButton*>(name);
    }

    // Rows count from 1, as in the triples, while items() counts from 0. The value is set before
    // valueChanged is emitted by hand, so a slot that reads the dial finds the new gain.
    static void turnGain(EqualizerPanelS1M1& panel, int row, float gain)
    {
        auto* dial = panel.form().widgetController->items().at(row - 1)->findChild<DialS1M5*>("dialGain");
        dial->setValue(gain);
        emit dial->valueChanged(gain);
    }

    // Toggles rather than sets: the default bands used here start off, so one click turns a band
    // on.
    static void clickSwitch(EqualizerPanelS1M1& panel, int row)
    {
        panel.form().widgetController->items().at(row - 1)->findChild<QCheckBox*>()->click();
    }

    // A file that cannot be opened reads as empty, so a lost file fails the comparison with its
    // old content.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Shared by the whole run and deleted with its contents when the test object goes, so the
    // tests use distinct file names in it.
    QTemporaryDir mDir;
    // Raised before each use, so the rows of failedExportIsTold get export1, export2 and so on,
    // and no row sees files that another left.
    int mFolders = 0;

private slots:
    void seriesAndColours()
    {
        EqualizerPanelS1M1 panel;
        panel.setName("EQ_HP");
        panel.setItemCount(10);
        // Ten bands plus Combined, Filtered, Target and Source.
        QCOMPARE(panel.form().widgetChart->chart()->series().size(), 14);
        for (int i = 1; i <= 10; ++i) {
            QSplineSeries* s = series(panel, QString::number(i));
            QVERIFY(s);
            QCOMPARE(s->pen().style(), Qt::DashLine);
            // The hue moves a twelfth of the colour circle per band: band 1 has 0, band 4 has 3/12
            // = 0.25 and band 10 has 0.75.
            QCOMPARE(s->pen().color(), QColor::fromHslF((i - 1) / 12.0, 0.5, 0.5, 1.0));
        }
        QCOMPARE(series(panel, "Combined")->pen().color(), QColor(255, 98, 0));
        QCOMPARE(series(panel, "Filtered")->pen().color(), QColor(89, 201, 195));
        QCOMPARE(series(panel, "Target")->pen().style(), Qt::SolidLine);
        QVERIFY(series(panel, "Source"));
        // The same count again must not add a second set of series. A smaller count keeps all 14
        // too, so the number of series does not tell how many bands are in use.
        panel.setItemCount(10);
        QCOMPARE(panel.form().widgetChart->chart()->series().size(), 14);
        panel.setItemCount(4);
        QCOMPARE(panel.form().widgetChart->chart()->series().size(), 14);
    }

    void bandEditRedraws()
    {
        EqualizerPanelS1M1 panel;
        panel.setName("EQ_HP");
        panel.setItemCount(10);
        // An empty list gives the default bands; the expected figures for band 3 below rely on
        // their default frequency and Q.
        panel.setItemDatas({});
        panel.refreshCurves();
        QCOMPARE(series(panel, "Combined")->count(), 600);
        // The spies are attached after the set-up, so they count only the two edits below.
        QSignalSpy records(&panel, &EqualizerPanelS1M1::itemDataChanged);
        QSignalSpy spy(&panel, &EqualizerPanelS1M1::attributeChanged);

        clickSwitch(panel, 3);
        turnGain(panel, 3, 6);
        QCOMPARE(records.size(), 2);
        // Each edit gives one record and one triple. A band is addressed as the panel's name, "@"
        // and its row counted from 1.
        QCOMPARE(AttributeTriples::of(spy), (QList<QStringList>{{"EQ_HP@3", "Switch", "1"}, {"EQ_HP@3", "Gain", "6"}}));
        // Band 3 is a peaking band of +6 dB at 632 Hz, Q 0.7: the chart shows it at once.
        const QSplineSeries* band = series(panel, "3");
        QCOMPARE(band->count(), 600);
        const int i100 = 80; // 100 Hz on the grid
        // Pins the grid point, since the expected gain holds only at 100 Hz: that far below the
        // centre, about 0.327 dB of the 6 dB is left.
        QCOMPARE(band->at(i100).x(), 100.0);
        QVERIFY(std::abs(band->at(i100).y() - 0.327) < 1e-3);
        // No other band adds gain and no source is loaded, so the sum of the bands and the
        // filtered curve both equal band 3.
        QCOMPARE(series(panel, "Combined")->at(i100).y(), band->at(i100).y());
        QCOMPARE(series(panel, "Filtered")->at(i100).y(), band->at(i100).y());

        // The pre-gain moves Combined and Filtered.
        panel.setPreGain(-12);
        // About 0.327 - 12 = -11.673 dB. The band's own curve serves as the reference because the
        // pre-gain is not part of it.
        QVERIFY(std::abs(series(panel, "Combined")->at(i100).y() - (band->at(i100).y() - 12)) < 1e-9);
        QVERIFY(std::abs(series(panel, "Filtered")->at(i100).y() - (band->at(i100).y() - 12)) < 1e-9);
    }

    void curveButtons()
    {
        EqualizerPanelS1M1 panel;
        panel.setName("EQ_HP");
        panel.setLanguage("English");
        panel.setItemCount(4);
        panel.setItemDatas({});
        panel.refreshCurves();
        QSignalSpy spy(&panel, &EqualizerPanelS1M1::attributeChanged);

        button(panel, "Combined")->click();
        QVERIFY(!series(panel, "Combined")->isVisible());
        panel.setStateCombined(true);
        QVERIFY(series(panel, "Combined")->isVisible());
        panel.setStateCombined(false);
        QVERIFY(!series(panel, "Combined")->isVisible());

        // Each: a band's dashed series shows only while the band is on.
        QVERIFY(!series(panel, "2")->isVisible());
        clickSwitch(panel, 2);
        QVERIFY(series(panel, "2")->isVisible());
        button(panel, "Each Filter")->click();
        QVERIFY(!series(panel, "2")->isVisible());
        // Band 2 is still switched on, so its series returns without another click on the switch.
        panel.setStateEachFilter(true);
        QVERIFY(series(panel, "2")->isVisible());

        // Compensated: the text follows, and the curves switch to their compensated data.
        const QString target = mDir.filePath("target.csv");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Flat at 3 dB from end to end, so any grid point reads 3 however the values between the
        // two rows are interpolated.
        file.write("fre(Hz),raw(dB)\n20,3\n20000,3\n");
        // Closing flushes the buffered text, which the import needs because it opens the file by
        // its path.
        file.close();
        QCOMPARE(panel.importTargetFile(target), target);
        QCOMPARE(series(panel, "Target")->at(10).y(), 3.0);
        QPushButton* compensated = button(panel, "Compensated");
        QCOMPARE(compensated->text(), QString("Raw"));
        compensated->click();
        QCOMPARE(compensated->text(), QString("Compensated"));
        // Compensated data has the target taken off: the target becomes 3 - 3 = 0, while Filtered
        // and Source become 0 - 3 = -3, as no source is loaded and band 2 has no gain.
        QCOMPARE(series(panel, "Target")->at(10).y(), 0.0);
        QCOMPARE(series(panel, "Filtered")->at(10).y(), -3.0);
        QCOMPARE(series(panel, "Source")->at(10).y(), -3.0);
        panel.setLanguage("Chinese");
        QCOMPARE(compensated->text(), QString("补偿"));
        panel.setFilteredType(false);
        QCOMPARE(compensated->text(), QString("原始"));
        QCOMPARE(series(panel, "Target")->at(10).y(), 3.0);

        // Expanding and collapsing the bar.
        panel.form().pushButtonHead->click();
        // The panel itself is not shown, so isVisible() would be false in either state;
        // isVisibleTo() tells whether the bar would appear along with the panel.
        QVERIFY(!panel.form().widgetButtons->isVisibleTo(&panel));
        panel.form().pushButtonHead->click();

        // Clicks are reported in the order they were made. The setter calls, the language changes
        // and the direct target import between them leave no entry.
        QCOMPARE(AttributeTriples::of(spy), (QList<QStringList>{{"EQ_HP", "StateCombined", "0"},
                                                                {"EQ_HP@2", "Switch", "1"},
                                                                {"EQ_HP", "StateEachFilter", "0"},
                                                                {"EQ_HP", "FilteredType", "1"},
                                                                {"EQ_HP", "Expanded", "0"},
                                                                {"EQ_HP", "Expanded", "1"}}));
    }

    void menu()
    {
        EqualizerPanelS1M1 panel;
        panel.setName("EQ_HP");
        panel.setItemCount(10);
        QSignalSpy spy(&panel, &EqualizerPanelS1M1::attributeChanged);
        // The entries are used by position from here on: import holds target, source and filters,
        // export holds filters and curve.
        const QList<QAction*> importActions = panel.importMenu()->actions();
        const QList<QAction*> exportActions = panel.exportMenu()->actions();
        QCOMPARE(importActions.size(), 3);
        QCOMPARE(exportActions.size(), 2);

        // Cancelled: nothing happens.
        {
            // With no path to hand out, the chooser stands for a cancelled dialog; its asked list
            // proves that both entries got as far as asking.
            FileChoiceRecorder chooser;
            importActions.at(0)->trigger();
            importActions.at(1)->trigger();
            QCOMPARE(chooser.asked.size(), 2);
        }
        QCOMPARE(spy.size(), 0);

        const QString curve = mDir.filePath("source.csv");
        QFile file(curve);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("fre(Hz),raw(dB)\n20,-1\n20000,-1\n");
        file.close();
        {
            // One path per request. Unlike the direct importTargetFile call in curveButtons, an
            // import through the menu reports the chosen path as a triple.
            FileChoiceRecorder chooser({curve, curve});
            importActions.at(0)->trigger();
            importActions.at(1)->trigger();
        }
        QCOMPARE(AttributeTriples::of(spy),
                 (QList<QStringList>{{"EQ_HP", "TargetFile", curve}, {"EQ_HP", "SourceFile", curve}}));

        // Filter import: bands ordered by number, rows beyond the file's bands at the default.
        panel.setItemDatas({});
        panel.refreshCurves();
        const QString filters = mDir.filePath("filters.txt");
        QByteArray text = "Preamp: -6 dB\n";
        for (int i = 1; i <= 10; ++i)
            text += "Filter " + QByteArray::number(i) + ": ON PK Fc " + QByteArray::number(100 * i) +
                    " Hz Gain 1 dB Q 1\n";
        // The file object is reused, which setFileName() allows only while it is closed.
        file.setFileName(filters);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QStringList order;
        // Both signals append to one list so that their order can be checked: the bands come
        // first, then the pre-gain.
        connect(&panel, &EqualizerPanelS1M1::allItemDatasChanged, this, [&order] { order << "all"; });
        connect(&panel, &EqualizerPanelS1M1::importPreGain, this,
                [&order](double g) { order << "pre " + QString::number(g); });
        spy.clear();
        {
            FileChoiceRecorder chooser({filters});
            importActions.at(2)->trigger();
        }
        QCOMPARE(order, (QStringList{"all", "pre -6"}));
        // A filter import is announced by the two signals above, not by attribute triples.
        QCOMPARE(spy.size(), 0);
        const QList<EqWidgetItemData> datas = panel.getItemDatas();
        // Ten bands make a wrong order visible: sorted as text, 10 would come before 2 and band 9
        // would end up last.
        QCOMPARE(datas.at(9).index, 10);
        QCOMPARE(datas.at(9).freq, 1000.0f);
        QCOMPARE(datas.at(8).freq, 900.0f);
        QCOMPARE(datas.at(0).type, QString("0"));
        QVERIFY(datas.at(0).enabled);
        // refreshCurves() is not called after the import, so a match shows that the import itself
        // brought the chart in line with the tool's curve.
        QVERIFY(std::abs(series(panel, "Combined")->at(300).y() -
                         panel.tool()->getCurve("Combined")->at(300).y()) < 1e-12);

        // Exports write what the model holds.
        {
            FileChoiceRecorder chooser({mDir.filePath("out.txt"), mDir.filePath("out.csv")});
            exportActions.at(0)->trigger();
            exportActions.at(1)->trigger();
            QCOMPARE(chooser.asked.size(), 2);
        }
        QVERIFY(QFile::exists(mDir.filePath("out.txt")));
        QVERIFY(QFile::exists(mDir.filePath("out.csv")));
    }

    // QtTest pairs this with failedExportIsTold by the _data suffix and runs that test once per
    // row: 7 rows for each of the 2 entries, 14 in all.
    void failedExportIsTold_data()
    {
        QTest::addColumn<int>("entry"); // in the Export menu: 0 Export Filters, 1 Export Filters Curve
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title"); // of the notice; empty for none

        // Indexed by entry, so the order has to match the Export menu.
        const char* const english[] = {"Export Filters failed", "Export Filters Curve failed"};
        const char* const chinese[] = {"导出滤波器失败", "导出滤波器曲线失败"};
        for (int entry = 0; entry < 2; ++entry) {
            const QByteArray name = entry == 0 ? "filters" : "curve";
            QTest::newRow(name + ", written") << entry << "written"
                                              << "English" << QString();
            QTest::newRow(name + ", cancelled") << entry << "cancelled"
                                                << "English" << QString();
            QTest::newRow(name + ", disk full") << entry << "disk full"
                                                << "English" << QString::fromUtf8(english[entry]);
            QTest::newRow(name + ", disk full, Chinese") << entry << "disk full"
                                                         << "Chinese" << QString::fromUtf8(chinese[entry]);
            QTest::newRow(name + ", disk filling") << entry << "disk filling"
                                                   << "English" << QString::fromUtf8(english[entry]);
            QTest::newRow(name + ", read-only folder") << entry << "read-only folder"
                                                       << "English" << QString::fromUtf8(english[entry]);
            QTest::newRow(name + ", missing folder") << entry << "missing folder"
                                                     << "English" << QString::fromUtf8(english[entry]);
        }
    }

    // An export the user asked for that cannot be written is told once, in the panel's
    // language, with the file's path; the file there stays as it was, byte for byte, and no
    // scratch file is left. A cancelled choice and a written file tell nothing.
    void failedExportIsTold()
    {
        QFETCH(int, entry);
        QFETCH(QString, outcome);
        QFETCH(QString, language);
        QFETCH(QString, title);
        // A user not bound by folder permissions, such as root, could still write there, and the
        // expected failure would not happen.
        if (outcome == QLatin1String("read-only folder") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());

        const QString folder = mDir.filePath(QStringLiteral("export%1").arg(++mFolders));
        QVERIFY(QDir().mkpath(folder));
        // Set up before the later checks, which can return early: a folder left without write
        // permission would keep the temporary directory from deleting what is in it.
        const auto restore = qScopeGuard(
            [folder] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        const QString file = entry == 0 ? QStringLiteral("filters.txt") : QStringLiteral("curve.csv");
        const QString path =
            folder + (outcome == QLatin1String("missing folder") ? QStringLiteral("/missing/") : QStringLiteral("/")) +
            file;
        const QByteArray old = "old content\n";
        // The old file has to exist before the folder is made read-only, and it is closed at the
        // end of this block, which puts its text on disk.
        if (outcome != QLatin1String("missing folder")) {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            QCOMPARE(existing.write(old), qint64(old.size()));
        }
        // This stops files from being created in the folder, not writes to one already there. The
        // failure expected here therefore depends on the export making a new file in the folder
        // instead of overwriting the old one in place.
        if (outcome == QLatin1String("read-only folder"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        EqualizerPanelS1M1 panel;
        panel.setName("EQ_HP");
        panel.setLanguage(language);
        panel.setItemCount(10);
        panel.setItemDatas({});
        panel.refreshCurves();

        // Every modal box that opens is recorded and answered.
        NoticeAnswerer answer;
        // Started after the panel is set up, so warnings from the set-up are not counted.
        LogCapture log;
        {
            FileChoiceRecorder chooser(outcome == QLatin1String("cancelled") ? QStringList() : QStringList{path});
            // Filled only in the two disk rows and gone at the end of the block, so the checks
            // further down run without it.
            std::optional<NearlyFullDisk::ShortWrites> disk;
            if (outcome == QLatin1String("disk full"))
                disk.emplace(0);
            else if (outcome == QLatin1String("disk filling"))
                disk.emplace(64);
            panel.exportMenu()->actions().at(entry)->trigger();
            // One request even when the write fails: the user is not asked for another file.
            QCOMPARE(chooser.asked.size(), 1);
        }
        answer.stop();

        // Comparing the whole list catches a repeated notice as well as a missing one. For entry 0
        // on a full disk in English it holds one item, "Export Filters failed | " followed by the
        // path.
        QCOMPARE(answer.told, title.isEmpty() ? QStringList() : QStringList{title + QStringLiteral(" | ") + path});
        // The log says it too, once.
        const QString logged = entry == 0 ? QStringLiteral("EqualizerTool::exportBandData //failed to open filter "
                                                           "parameters file")
                                          : QStringLiteral("EqualizerTool::exportCurve //failed to open curve file");
        QCOMPARE(log.warnings().filter(QStringLiteral("EqualizerTool::")),
                 title.isEmpty() ? QStringList() : QStringList{logged});
        // With the folder missing there is no old file to compare, so the check is that the export
        // did not create the folder.
        if (outcome == QLatin1String("written"))
            QVERIFY(read(path).startsWith(entry == 0 ? "Preamp: " : "fre(Hz),raw(dB)\n"));
        else if (outcome == QLatin1String("missing folder"))
            QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
        else
            QCOMPARE(read(path), old);
        QCOMPARE(NearlyFullDisk::scratchIn(folder), QStringList());
    }

    void panelGoneDuringChoice()
    {
        // Created on the heap without a parent because the chooser deletes it in the middle of the
        // import.
        auto* panel = new EqualizerPanelS1M1;
        panel->setItemCount(4);
        const QString curve = mDir.filePath("gone.csv");
        QFile file(curve);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("fre(Hz),raw(dB)\n20,-1\n20000,-1\n");
        file.close();
        QPointer<EqualizerPanelS1M1> guard(panel);
        // Returns a readable curve file after the deletion, so the empty result expected below
        // comes from the panel being gone and not from a bad choice.
        FileChoice::Override chooser([panel, curve](const FileChoice::Request&) {
            delete panel;
            return curve;
        });
        // An empty path makes the import ask for a file. When the choice returns, the panel no
        // longer exists, so the import must notice that and return without touching its members.
        QCOMPARE(guard->importTargetFile(QString()), QString());
        QVERIFY(guard.isNull());
    }

    void inputPanel()
    {
        EqualizerPanelS1M1 panel;
        panel.setItemCount(4);
        // isVisible() is true only inside a shown window, so without this the checks for hidden
        // widgets would pass for the wrong reason.
        panel.show();
        panel.hideCurveControls();
        QVERIFY(!panel.form().widgetButtons->isVisible());
        QVERIFY(!panel.form().frameButtonHead->isVisible());
        QStringList visible;
        // Of the five entries in both menus, the two that deal with curves on import and the one
        // on export must be hidden.
        for (QMenu* menu : {panel.importMenu(), panel.exportMenu()}) {
            for (QAction* action : menu->actions()) {
                if (action->isVisible())
                    visible << action->text();
            }
        }
        QCOMPARE(visible, (QStringList{"Import Filters", "Export Filters"}));
        // A workspace that says "expanded" does not bring the hidden bar back.
        panel.setExpanded(true);
        QVERIFY(!panel.form().widgetButtons->isVisible());
    }

    void bandReportsRedrawOnce()
    {
        EqualizerPanelS1M1 panel;
        panel.setItemCount(4);
        panel.setItemDatas({});
        panel.refreshCurves();
        int replaced = 0;
        // Connected after refreshCurves(), so the first drawing is not counted. QXYSeries emits
        // pointsReplaced once per replace() call, which makes it a count of redraws.
        connect(series(&panel, "Combined"), &QXYSeries::pointsReplaced, this, [&replaced] { ++replaced; });
        panel.setBandAttribute("2", "Switch", "1");
        panel.setBandAttribute("2", "Type", "0");
        panel.setBandAttribute("2", "Gain", "-6");
        panel.setBandAttribute("2", "Freq", "1000");
        // Four reports in a row redraw nothing yet; the redraw waits for the event loop, which
        // QTRY_COMPARE runs. An edit made by the user, as in bandEditRedraws, shows without that
        // wait.
        QCOMPARE(replaced, 0);
        QTRY_COMPARE(replaced, 1);
        // Gives a surplus redraw the chance to arrive before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(replaced, 1);
        // 983 Hz, a peak of -6 dB at 1 kHz, Q 0.7.
        QVERIFY(std::abs(series(panel, "Combined")->at(300).y() - -5.9963) < 1e-3);
        // Band 2 is the only one switched on, so it makes up the whole sum.
        QCOMPARE(series(panel, "2")->at(300).y(), series(panel, "Combined")->at(300).y());
    }

private:
    // Lets callers pass the panel's address, as bandReportsRedrawOnce does. It sits outside the
    // private slots section because QtTest would treat a slot there as a test.
    static QSplineSeries* series(EqualizerPanelS1M1* panel, const QString& name) { return series(*panel, name); }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
DECKHAND_TEST_MAIN(TstEqualizerPanel)
#include "tst_EqualizerPanel.moc"
