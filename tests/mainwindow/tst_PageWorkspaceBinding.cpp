// A page's workspace holds only the groups and keys its page binds, against the emulated R75:
// after the device switches from the Pro audio page to the Live page, the Live workspace
// holds what a Live page alone would have written; a report for a dialog or panel that the
// shown page does not bind moves it, is not stored in that page's workspace and is not undone
// by its next load, and the dialog shows its own page's values when that page is shown again.
#include "mainwindow/PageRig.h"

#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M5.h"

#include <QSet>
#include <QSettings>

#include <memory>

namespace {

// The page a device mode opens, and the page the Live streaming mode remembers.
struct Page
{
    WindowPage page;
    int mode;
    int remembered; // "R75/PageID" before the mode is answered; 0 leaves it
};

const Page kMobile{WindowPage::R75Mobile, 1, 0};
const Page kLive{WindowPage::R75Live, 2, int(MainWindow_R75::PageLive)};
const Page kEasy{WindowPage::R75Easy, 2, int(MainWindow_R75::PageTyro)};
const Page kPro{WindowPage::R75Pro, 3, 0};

// The device answers the authentication again with the page's mode: the window shows that
// page and opens its workspace.
bool show(PageRig& rig, const Page& page)
{
    if (page.remembered)
        QSettings().setValue(QStringLiteral("R75/PageID"), page.remembered);
    return rig.authenticateAgain(page.mode) && rig.noneHeld();
}

// What a dialog shows of the reported value: a band's gain dial, or a dial of the dialog.
QString shown(PageRig& rig, const char* dialog, const char* control)
{
    QWidget* host = rig.object(dialog);
    if (auto* eq = qobject_cast<EqualizerDialog*>(host)) {
        const QList<EqWidgetIem*>& bands = eq->panel()->form().widgetController->items();
        if (bands.isEmpty())
            return QStringLiteral("?");
        return bands.first()->findChild<DialS1M5*>(QString::fromLatin1(control))->valueText();
    }
    auto* dial = host ? host->findChild<DialS1M5*>(QString::fromLatin1(control)) : nullptr;
    return dial ? dial->valueText() : QStringLiteral("?");
}

// Every key of the file, less the header the store writes.
QSet<QString> workspaceKeys(const WorkspaceFileReader& file)
{
    QSet<QString> keys;
    for (const QString& key : file.keys())
        if (!key.startsWith(QLatin1String("ConfigFileHeader/")))
            keys.insert(key);
    return keys;
}

QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

struct Row
{
    const char* name;
    Page home; // a page that binds the dialog
    Page away; // a page that does not
    const char* dialog;
    const char* control;
    const char* group; // the dialog's workspace group
    quint16 address;
    qint32 homeValue;
    const char* homeShown;
    qint32 awayValue;
    const char* awayShown;
};

// 0xA103 the headphone equalizer's band 1 gain, 0x9103 the IN 1 equalizer's band 1 gain
// (tenths of a dB); 0x4602 the compressor's threshold.
const QList<Row>& rows()
{
    static const QList<Row> list{
        {"HP equalizer on the Live page", kPro, kLive, "EQ_HP", "dialGain", "EQ_HP", 0xA103, 40, "+4.0", 60, "+6.0"},
        {"HP equalizer on the Mobile page", kPro, kMobile, "EQ_HP", "dialGain", "EQ_HP", 0xA103, 40, "+4.0", -30,
         "-3.0"},
        {"IN 1 equalizer on the Easy page", kLive, kEasy, "EQ_IN1", "dialGain", "EQ_IN1", 0x9103, 40, "+4.0", 60,
         "+6.0"},
        {"IN 2 equalizer on the Easy page", kMobile, kEasy, "EQ_IN2", "dialGain", "EQ_IN2", 0x9108, -50, "-5.0", 20,
         "+2.0"},
        {"compressor on the Pro audio page", kLive, kPro, "Compressor", "Threshold", "Compressor", 0x4602, -20, "-20dB",
         -10, "-10dB"},
    };
    return list;
}

} // namespace

class TstPageWorkspaceBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    // The Live workspace after the Pro audio page holds the keys of a Live page alone: no
    // group of the Pro page's own dialogs, no key of the Pro strips (their ANTI) in the
    // groups the pages share by name.
    void liveWorkspaceAfterProHoldsLiveKeysOnly()
    {
        QSet<QString> liveAlone;
        {
            PageRig::freshWorld(WindowPage::R75Live);
            PageRig rig(WindowPage::R75Live);
            QVERIFY(rig.open());
            QVERIFY(show(rig, kLive));
            liveAlone = workspaceKeys(boundFileAsWritten());
        }
        QVERIFY(liveAlone.contains(QStringLiteral("Input_IN1/GAIN")));

        PageRig::freshWorld(WindowPage::R75Pro);
        PageRig rig(WindowPage::R75Pro);
        QVERIFY(rig.open());
        // A band of the headphone equalizer set on the Pro audio page.
        QVERIFY(rig.deviceReports({{0xA103, 40}}));
        QVERIFY(boundFileAsWritten().contains(QStringLiteral("EQ_HP/Eq@1")));
        QVERIFY(show(rig, kLive));
        QVERIFY(show(rig, kLive));
        const QSet<QString> live = workspaceKeys(boundFileAsWritten());
        const QStringList foreign = sorted(live - liveAlone);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char(' '))));
        QVERIFY(live.contains(QStringLiteral("Input_IN1/GAIN")));
    }

    void unboundDialogReport_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }

    // A report for a dialog the shown page does not bind moves the dialog, is not stored in
    // that page's workspace and is not undone by its next load; the dialog's own page, shown
    // again, shows and sends its own value.
    void unboundDialogReport()
    {
        QFETCH(int, row);
        const Row& r = rows().at(row);
        const QString group = QLatin1String(r.group) + QLatin1Char('/');

        PageRig::freshWorld(r.home.page);
        PageRig rig(r.home.page);
        QVERIFY(rig.open());
        QVERIFY(show(rig, r.home));
        QVERIFY(rig.deviceReports({{r.address, r.homeValue}}));
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.homeShown));
        const QString homeFile = WorkspaceSubject::instance().filePath();
        const QString homeKey =
            r.dialog == QByteArray("Compressor") ? group + QStringLiteral("Threshold") : group + QStringLiteral("Eq@1");
        QVERIFY(boundFileAsWritten().contains(homeKey));

        QVERIFY(show(rig, r.away));
        QVERIFY(rig.deviceReports({{r.address, r.awayValue}}));
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.awayShown));
        const auto strayKeys = [&group] {
            QStringList stray;
            for (const QString& key : boundFileAsWritten().keys())
                if (key.startsWith(group))
                    stray.append(key);
            return stray;
        };
        QVERIFY2(strayKeys().isEmpty(), qPrintable(strayKeys().join(QLatin1Char(' '))));

        // The away page's next load neither stores it nor takes it back.
        QVERIFY(show(rig, r.away));
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.awayShown));
        QVERIFY2(strayKeys().isEmpty(), qPrintable(strayKeys().join(QLatin1Char(' '))));
        QVERIFY(WorkspaceSubject::instance().filePath() != homeFile);

        // Its own page again: its own value, shown, kept and sent.
        rig.device->clearWrittenReports();
        QVERIFY(show(rig, r.home));
        QCOMPARE(WorkspaceSubject::instance().filePath(), homeFile);
        QCOMPARE(shown(rig, r.dialog, r.control), QString::fromUtf8(r.homeShown));
        QVERIFY(rig.sentTo(r.address).contains(r.homeValue));
        QVERIFY(!rig.sentTo(r.address).contains(r.awayValue));
    }
};

DECKHAND_TEST_MAIN(TstPageWorkspaceBinding)
#include "tst_PageWorkspaceBinding.moc"
