// The dialogs of both windows join their page's workspace only after the page has opened
// it, so that opening loads the page's own widgets alone; from then on they store every
// change and report in that workspace. Against the emulated devices: a value set through a
// dialog's control or reported by the device is still in the file after the workspace is
// opened again in any way, the dialog shows it, and the load sends it.
#include "mainwindow/EmulatedWindowRig.h"
#include "mainwindow/MainWindowFixture.h"
#include "models/zt40/ZT40WindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/DuckingWindowBase.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldHeadS1M3.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QDir>
#include <QFileInfo>

using Frame = EmulatedDevice::Frame;

namespace {

// One dialog value: the control that sets it, the device report that sets it, where the
// workspace keeps it and the frame that sends it.
struct Watched
{
    const char* dialog; // object name, a direct child of the window
    const char* dial;   // the dial's object name; "band 1" for an equalizer's first band gain
    float value;
    Frame report;
    const char* key;
    int field; // -1: the whole stored value; else that field of a "|"-joined value
    const char* stored;
    Frame sent;
};

struct Page
{
    const char* name;
    EmulatedModel::Id model;
    int mode; // the device's answer to the authentication
    QList<Watched> watched;
};

const Watched r75Compressor{"Compressor", "Threshold", -20, {0x4602, -20}, "Threshold", -1, "-20", {0x4602, -20}};
const Watched r75EqIn1{"EQ_IN1", "band 1", -3.5f, {0x9103, -35}, "Eq@1", 1, "-3.5", {0x9103, -35}};
const Watched r75EqIn2{"EQ_IN2", "band 1", -3.5f, {0x9108, -35}, "Eq@1", 1, "-3.5", {0x9108, -35}};
const Watched r75EqHp{"EQ_HP", "band 1", -3.5f, {0xA103, -35}, "Eq@1", 1, "-3.5", {0xA103, -35}};

const Page pages[] = {
    {"R75 Mobile", EmulatedModel::R75, 1, {r75Compressor, r75EqIn1, r75EqIn2}},
    {"R75 Live", EmulatedModel::R75, 2, {r75Compressor, r75EqIn1, r75EqIn2}},
    {"R75 Pro", EmulatedModel::R75, 3, {r75EqIn1, r75EqIn2, r75EqHp}},
    {"ZT40 Prof",
     EmulatedModel::ZT40,
     2,
     {Watched{"Denoise_IN1", "NoiseReduction", 30, {0x7102, 30}, "NoiseReduction", -1, "30", {0x7102, 30}},
      Watched{"Denoise_IN2", "NoiseReduction", 30, {0x7202, 30}, "NoiseReduction", -1, "30", {0x7202, 30}},
      Watched{"EQ_IN1", "band 1", -3.5f, {0x5103, -35}, "Eq@1", 1, "-3.5", {0x5103, -35}},
      Watched{"EQ_IN2", "band 1", -3.5f, {0x510B, -35}, "Eq@1", 1, "-3.5", {0x510B, -35}},
      Watched{"Compressor_IN1", "Threshold", -25, {0x7302, -25}, "Threshold", -1, "-25", {0x7302, -25}},
      Watched{"Compressor_IN2", "Threshold", -25, {0x7402, -25}, "Threshold", -1, "-25", {0x7402, -25}},
      Watched{"Expander_IN1", "Threshold", -25, {0x7502, -25}, "Threshold", -1, "-25", {0x7502, -25}},
      Watched{"Expander_IN2", "Threshold", -25, {0x7602, -25}, "Threshold", -1, "-25", {0x7602, -25}},
      Watched{"Ducking", "Attack", 250, {0x7702, 250}, "Attack", -1, "250", {0x7702, 250}},
      Watched{"EQ_HP", "band 1", -3.5f, {0x6103, -35}, "Eq@1", 1, "-3.5", {0x6103, -35}}}},
};

enum class Source
{
    Control,
    Report
};

enum class Reopen
{
    OtherAndBack,
    SecondAuthentication,
    SaveAs,
    NewWindow
};

// A window of either model on its emulated device, through its own start-up.
class Rig : public EmulatedWindowRig
{
public:
    explicit Rig(const Page& page) : EmulatedWindowRig(page.model, page.mode), mPage(page) {}

    // The device answers the authentication again by itself: the window selects the page anew.
    bool authenticateAgain() { return EmulatedWindowRig::authenticateAgain(mPage.mode); }

    // The page's header bar.
    QWidget* head() const
    {
        if (!r75())
            return static_cast<MainWindow_ZT40*>(window.get())->form()->PageProfFieldHead;
        MainWindow_R75Form* form = static_cast<MainWindow_R75*>(window.get())->form();
        switch (mPage.mode) {
        case 1:
            return form->PageMbleFieldHead;
        case 2:
            return form->PageLiveFieldHead;
        default:
            return form->PageProfFieldHead;
        }
    }

    // The header's workspace selector reporting attribute with value.
    void selector(const QString& attribute, const QString& value)
    {
        emit head()->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))
            ->attributeChanged(QStringLiteral("Workspace"), attribute, value);
    }

    QWidget* dialog(const Watched& w) const
    {
        return window->findChild<QWidget*>(QString::fromLatin1(w.dialog), Qt::FindDirectChildrenOnly);
    }

    DialS1M5* dial(const Watched& w) const
    {
        QWidget* d = dialog(w);
        if (!d)
            return nullptr;
        if (QByteArray(w.dial) == "band 1") {
            auto* eq = qobject_cast<EqualizerDialog*>(d);
            return eq ? eq->panel()->form().widgetController->items().at(0)->findChild<DialS1M5*>("dialGain")
                      : nullptr;
        }
        if (auto* ducking = qobject_cast<DuckingWindowBase*>(d))
            return ducking->dial(DuckingWindowBase::Attack);
        return d->findChild<DialS1M5*>(QString::fromLatin1(w.dial));
    }

    // Waits until the writer has sent a heart beat issued now; the frames written before it,
    // heart beats left out.
    QList<Frame> writtenUpToMarker()
    {
        (void)heartBeatWritten();
        QList<Frame> frames;
        for (const Frame& f : device->writtenFrames())
            if (f.address != heartBeatAddress())
                frames.append(f);
        return frames;
    }

private:
    const Page& mPage;
};

// What the file on disk holds, not what the store has set and not yet written.
QString storedIn(const QString& path, const QString& group, const QString& key, int field)
{
    const WorkspaceFileReader file(path);
    const QString value = file.value(group + QLatin1Char('/') + key).toString();
    return field < 0 ? value : value.section(QLatin1Char('|'), field, field);
}

// What the workspace file (as auto-save has written it, nothing saved on purpose), the
// dialog and the frames hold of each watched value.
QStringList state(Rig& rig, const Page& page, const QList<Frame>* frames)
{
    const WorkspaceSubject& store = WorkspaceSubject::instance();
    QStringList list;
    for (const Watched& w : page.watched) {
        DialS1M5* dial = rig.dial(w);
        QString line = QStringLiteral("%1: stored %2, shown %3")
                           .arg(QLatin1String(w.dialog),
                                storedIn(store.filePath(), QLatin1String(w.dialog), QLatin1String(w.key), w.field),
                                dial ? QString::number(double(dial->getValue())) : QStringLiteral("?"));
        if (frames) {
            QString sent = QStringLiteral("nothing");
            for (const Frame& f : *frames)
                if (f.address == w.sent.address)
                    sent = QString::number(f.value);
            line += QStringLiteral(", sent %1").arg(sent);
        }
        list.append(line);
    }
    return list;
}

QStringList expectedState(const Page& page, bool withFrames)
{
    QStringList list;
    for (const Watched& w : page.watched) {
        QString line = QStringLiteral("%1: stored %2, shown %3")
                           .arg(QLatin1String(w.dialog), QLatin1String(w.stored), QString::number(double(w.value)));
        if (withFrames)
            line += QStringLiteral(", sent %1").arg(w.sent.value);
        list.append(line);
    }
    return list;
}

} // namespace

class TstDialogWorkspaceReload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void init()
    {
        ZT40WindowFixture::resetEachTest(QStringLiteral("1"));
        QDir(QStringLiteral("./Workspace")).removeRecursively();
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
    }

    void valueKeptWhenOpenedAgain_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("reopen");
        const struct
        {
            const char* name;
            Source source;
        } sources[] = {{"control", Source::Control}, {"report", Source::Report}};
        const struct
        {
            const char* name;
            Reopen reopen;
        } ways[] = {{"another workspace and back", Reopen::OtherAndBack},
                    {"second authentication answer", Reopen::SecondAuthentication},
                    {"save as", Reopen::SaveAs},
                    {"new window, later load", Reopen::NewWindow}};
        for (int p = 0; p < int(std::size(pages)); ++p)
            for (const auto& source : sources)
                for (const auto& way : ways)
                    QTest::addRow("%s, %s, %s", pages[p].name, source.name, way.name)
                        << p << int(source.source) << int(way.reopen);
    }

    void valueKeptWhenOpenedAgain()
    {
        QFETCH(int, page);
        QFETCH(int, source);
        QFETCH(int, reopen);
        const Page& p = pages[page];
        Rig rig(p);
        QVERIFY(rig.open());
        const QString first = Rig::openName();
        QVERIFY(!first.isEmpty());

        for (const Watched& w : p.watched) {
            DialS1M5* dial = rig.dial(w);
            QVERIFY2(dial, w.dialog);
            QVERIFY2(dial->getValue() != w.value, w.dialog);
            if (Source(source) == Source::Control) {
                dial->setValue(w.value);
                emit dial->valueChanged(w.value);
            } else {
                rig.device->deviceSideChange(w.report.address, w.report.value);
            }
        }
        for (const Watched& w : p.watched)
            QTRY_VERIFY2_WITH_TIMEOUT(rig.dial(w)->getValue() == w.value, w.dialog, 10000);
        // Auto-save writes each change by itself.
        QTRY_COMPARE_WITH_TIMEOUT(state(rig, p, nullptr), expectedState(p, false), 10000);

        switch (Reopen(reopen)) {
        case Reopen::OtherAndBack:
            rig.selector(QStringLiteral("NewItem"), QStringLiteral("Other"));
            rig.selector(QStringLiteral("ItemChanged"), QStringLiteral("Other"));
            QCOMPARE(Rig::openName(), QStringLiteral("Other"));
            rig.writtenUpToMarker();
            rig.device->clearWrittenReports();
            rig.selector(QStringLiteral("ItemChanged"), first);
            QCOMPARE(Rig::openName(), first);
            break;
        case Reopen::SecondAuthentication:
            rig.device->clearWrittenReports();
            QVERIFY(rig.authenticateAgain());
            QCOMPARE(Rig::openName(), first);
            break;
        case Reopen::SaveAs:
            rig.selector(QStringLiteral("ItemSaveAs"), QStringLiteral("Copy"));
            rig.writtenUpToMarker();
            rig.device->clearWrittenReports();
            rig.selector(QStringLiteral("ItemChanged"), QStringLiteral("Copy"));
            QCOMPARE(Rig::openName(), QStringLiteral("Copy"));
            break;
        case Reopen::NewWindow:
            rig.close();
            QVERIFY(rig.open());
            QCOMPARE(Rig::openName(), first);
            rig.writtenUpToMarker();
            rig.device->clearWrittenReports();
            rig.selector(QStringLiteral("ItemChanged"), first);
            break;
        }

        const QList<Frame> frames = rig.writtenUpToMarker();
        // The device's answers to the state requests of the openings correct what an
        // answer meant for the workspace open before showed for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->holdsReports(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(state(rig, p, &frames), expectedState(p, true), 10000);
    }
};

DECKHAND_TEST_MAIN(TstDialogWorkspaceReload)
#include "tst_DialogWorkspaceReload.moc"
