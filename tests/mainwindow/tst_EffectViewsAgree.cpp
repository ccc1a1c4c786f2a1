// Effect values the device reports, against the emulated devices, on the pages that show
// them: every view of a value shows it at once, the workspace file on disk holds it, the
// next load of the workspace sends it and shows it again. A bypassed effect's dials show
// the values of the type it returns to, which a report made while it is bypassed does not
// change; a reported type shows the values kept for it; the compressor's make-up gain
// that a report changes is shown alike by the dialog, the Mobile block and the Live panel.
#include "mainwindow/PageRig.h"

#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QSettings>

#include <limits>
#include <memory>

using Frame = EmulatedDevice::Frame;

namespace {

constexpr qint32 kMostNegative = std::numeric_limits<qint32>::min();

using Window = WindowPage;

// How a control shows its value.
enum class Shows
{
    PictureDial, // DialS1M5: its text
    FlatDial,    // DialS1M1: its value
    Label,       // a QLabel: its text
    Checked      // a button: "on" or "off"
};

// One view of a value: where it is, what it shows, and the workspace key that keeps it.
struct Watch
{
    const char* object; // a panel or dialog by object name
    const char* child;  // the control inside it, by object name
    Shows shows;
    const char* shown;
    const char* group;
    QString key;
    const char* stored;
};

// The distinct values the next load writes to an address, in order.
struct Sent
{
    quint16 address;
    QList<qint32> values;
};

struct Row
{
    const char* name;
    Window window;
    QList<Frame> before; // reports that set the scene
    QList<Frame> reports;
    QList<Watch> watches;
    QList<Sent> sent;
};

// ---- The R75's reverb and noise reduction: 0x440B type (1 Bypass, 2 STUDIO, 3 LIVE),
// 0x4408 dry/wet, 0x4409 room, 0x440A decay, 0x440F width x 100; 0x4407 type (0 Bypass,
// 15 NC1, 30 NC2), 0x4406 level.
const QList<Frame> r75Studio{{0x440B, 2}, {0x4408, 50}, {0x4409, 5}, {0x440A, 9}, {0x440F, 40}};
const QList<Frame> r75Live{{0x440B, 3}, {0x4408, 20}, {0x4409, 2}, {0x440A, 3}, {0x440F, 10}};
const QList<Frame> r75Bypass{{0x440B, 1}};
const QList<Frame> r75BeyondRanges{{0x4408, 255}, {0x4409, 7}, {0x440A, 30}, {0x440F, 150}};
const QList<Frame> r75MostNegative{
    {0x4408, kMostNegative}, {0x4409, kMostNegative}, {0x440A, kMostNegative}, {0x440F, kMostNegative}};
const QList<Frame> ncLevels{{0x4407, 30}, {0x4406, 40}, {0x4407, 15}, {0x4406, 20}};

QList<Watch> r75Reverb(const char* object, const QString& type, const char* dryWet, const char* room, const char* decay,
                       const char* width)
{
    return {{object, "dialDryWet", Shows::PictureDial, dryWet, object, QStringLiteral("DryWet") + type, dryWet},
            {object, "dialRoom", Shows::FlatDial, room, object, QStringLiteral("Reverb") + type, room},
            {object, "dialDecay", Shows::FlatDial, decay, object, QStringLiteral("Decay") + type, decay},
            {object, "dialWidth", Shows::FlatDial, width, object, QStringLiteral("Width") + type, width}};
}

const QList<Sent> r75StudioSent{{0x4408, {50}}, {0x4409, {5}}, {0x440A, {9}}, {0x440F, {40}}};

// ---- The ZT40's reverb: 0x8601 type (1 Bypass, 2 Studio, 3 Live), 0x8602 room, 0x8603
// dry/wet, 0x8604 decay, 0x8605 width x 100.
const QList<Frame> zt40Studio{{0x8601, 2}, {0x8602, 5}, {0x8603, 50}, {0x8604, 9}, {0x8605, 40}};
const QList<Frame> zt40Live{{0x8601, 3}, {0x8602, 2}, {0x8603, 20}, {0x8604, 3}, {0x8605, 10}};
const QList<Frame> zt40Bypass{{0x8601, 1}};

QList<Watch> zt40Reverb(const QString& type, const char* dryWet, const char* room, const char* decay, const char* width)
{
    const char* page = "Effect_Integration";
    return {{page, "dialDryWet", Shows::PictureDial, dryWet, page, QStringLiteral("DryWet") + type, dryWet},
            {page, "dialRoom", Shows::FlatDial, room, page, QStringLiteral("Room") + type, room},
            {page, "dialDecay", Shows::FlatDial, decay, page, QStringLiteral("Decay") + type, decay},
            {page, "dialWidth", Shows::FlatDial, width, page, QStringLiteral("Width") + type, width}};
}

const QList<Sent> zt40StudioSent{{0x8602, {5}}, {0x8603, {50}}, {0x8604, {9}}, {0x8605, {40}}};

// ---- The R75 compressor: 0x4602 threshold, 0x4603 ratio x 10, 0x4606 gain, 0x4607 auto
// gain. Threshold -30 at 4:1 makes an automatic gain of 14 dB, at 2:1 one of 6 dB.
const QList<Frame> manualGain20{{0x4607, 0}, {0x4602, -30}, {0x4603, 40}, {0x4606, 20}};
const QList<Frame> autoGainAt4{{0x4606, 20}, {0x4602, -30}, {0x4603, 40}, {0x4607, 1}};

QList<Watch> compressorGain(const char* otherView, Shows otherShows, const char* child, const char* gain,
                            const char* dialogGain)
{
    return {{"Compressor", "Gain", Shows::PictureDial, dialogGain, "Compressor", "Gain", gain},
            {"Compressor", "GainAuto", Shows::Checked, "on", "Compressor", "GainAuto", "true"},
            {otherView, child, otherShows, gain, "Compressor", "Gain", gain}};
}

QList<Row> makeRows()
{
    QList<Row> rows;
    // A bypassed effect's dials keep showing the values it returns to.
    rows.append({"R75 Mobile reverb bypassed, values beyond the dials", Window::R75Mobile, r75Studio + r75Bypass,
                 r75BeyondRanges, r75Reverb("Effect_Reverb", "Studio", "50", "5", "9", "0.4"), r75StudioSent});
    rows.append({"R75 Mobile reverb bypassed, most negative values", Window::R75Mobile, r75Studio + r75Bypass,
                 r75MostNegative, r75Reverb("Effect_Reverb", "Studio", "50", "5", "9", "0.4"), r75StudioSent});
    rows.append({"R75 Live reverb bypassed, values beyond the dials", Window::R75Live, r75Studio + r75Bypass,
                 r75BeyondRanges, r75Reverb("Effect_Integration", "Studio", "50", "5", "9", "0.4"), r75StudioSent});
    rows.append({"R75 Live reverb bypassed, most negative values", Window::R75Live, r75Studio + r75Bypass,
                 r75MostNegative, r75Reverb("Effect_Integration", "Studio", "50", "5", "9", "0.4"), r75StudioSent});
    rows.append({"ZT40 reverb bypassed, values beyond the dials",
                 Window::ZT40Prof,
                 zt40Studio + zt40Bypass,
                 {{0x8602, 7}, {0x8603, 255}, {0x8604, 30}, {0x8605, 150}},
                 zt40Reverb("Studio", "50", "5", "9", "0.4"),
                 zt40StudioSent});
    rows.append({"ZT40 reverb bypassed, most negative values",
                 Window::ZT40Prof,
                 zt40Studio + zt40Bypass,
                 {{0x8602, kMostNegative}, {0x8603, kMostNegative}, {0x8604, kMostNegative}, {0x8605, kMostNegative}},
                 zt40Reverb("Studio", "50", "5", "9", "0.4"),
                 zt40StudioSent});
    for (const qint32 level : {255, kMostNegative}) {
        const bool high = level > 0;
        rows.append(
            {high ? "R75 Mobile noise reduction bypassed, level beyond the dial"
                  : "R75 Mobile noise reduction bypassed, most negative level",
             Window::R75Mobile,
             ncLevels + QList<Frame>{{0x4407, 0}},
             {{0x4406, level}},
             {{"Effect_NC", "dialNoiseReduction", Shows::PictureDial, "20", "Effect_NC", "NoiseReductionNC1", "20"}},
             {{0x4407, {0}}, {0x4406, {20}}}});
        rows.append({high ? "R75 Live noise reduction bypassed, level beyond the dial"
                          : "R75 Live noise reduction bypassed, most negative level",
                     Window::R75Live,
                     ncLevels + QList<Frame>{{0x4407, 0}},
                     {{0x4406, level}},
                     {{"Effect_Integration", "dialNoiseReduction", Shows::PictureDial, "20", "Effect_Integration",
                       "NoiseReductionNC1", "20"}},
                     {{0x4407, {0}}, {0x4406, {20}}}});
    }

    // A reported type shows the values kept for it.
    const QList<Frame> studioThenBypassed =
        QList<Frame>{{0x440B, 2}, {0x4408, 30}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}, {0x440B, 1}} +
        QList<Frame>{{0x4408, 100}, {0x4409, 6}, {0x440A, 18}, {0x440F, 0}};
    const QList<Sent> studioDefaultsSent{{0x440B, {2}}, {0x4408, {30}}, {0x4409, {4}}, {0x440A, {11}}, {0x440F, {70}}};
    rows.append({"R75 Mobile reverb type reported while bypassed",
                 Window::R75Mobile,
                 studioThenBypassed,
                 {{0x440B, 2}},
                 r75Reverb("Effect_Reverb", "Studio", "30", "4", "11", "0.7"),
                 studioDefaultsSent});
    rows.append({"R75 Live reverb type reported while bypassed",
                 Window::R75Live,
                 studioThenBypassed,
                 {{0x440B, 2}},
                 r75Reverb("Effect_Integration", "Studio", "30", "4", "11", "0.7"),
                 studioDefaultsSent});
    const QList<Sent> r75LiveSent{{0x440B, {3}}, {0x4408, {20}}, {0x4409, {2}}, {0x440A, {3}}, {0x440F, {10}}};
    rows.append({"R75 Mobile reverb type reported",
                 Window::R75Mobile,
                 r75Live + r75Studio,
                 {{0x440B, 3}},
                 r75Reverb("Effect_Reverb", "Live", "20", "2", "3", "0.1"),
                 r75LiveSent});
    rows.append({"R75 Live reverb type reported",
                 Window::R75Live,
                 r75Live + r75Studio,
                 {{0x440B, 3}},
                 r75Reverb("Effect_Integration", "Live", "20", "2", "3", "0.1"),
                 r75LiveSent});
    rows.append({"ZT40 reverb type reported",
                 Window::ZT40Prof,
                 zt40Live + zt40Studio,
                 {{0x8601, 3}},
                 zt40Reverb("Live", "20", "2", "3", "0.1"),
                 {{0x8601, {3}}, {0x8602, {2}}, {0x8603, {20}}, {0x8604, {3}}, {0x8605, {10}}}});
    rows.append(
        {"R75 Mobile noise reduction type reported",
         Window::R75Mobile,
         ncLevels,
         {{0x4407, 30}},
         {{"Effect_NC", "dialNoiseReduction", Shows::PictureDial, "40", "Effect_NC", "NoiseReductionNC2", "40"}},
         {{0x4407, {30}}, {0x4406, {40}}}});
    rows.append({"R75 Live noise reduction type reported",
                 Window::R75Live,
                 ncLevels,
                 {{0x4407, 30}},
                 {{"Effect_Integration", "dialNoiseReduction", Shows::PictureDial, "40", "Effect_Integration",
                   "NoiseReductionNC2", "40"}},
                 {{0x4407, {30}}, {0x4406, {40}}}});

    // The compressor's make-up gain that a report changes.
    rows.append({"R75 Mobile compressor auto gain reported",
                 Window::R75Mobile,
                 manualGain20,
                 {{0x4607, 1}},
                 compressorGain("Effect_Compressor", Shows::FlatDial, "dialGain", "14", "14dB"),
                 {{0x4606, {14}}}});
    rows.append({"R75 Live compressor auto gain reported",
                 Window::R75Live,
                 manualGain20,
                 {{0x4607, 1}},
                 compressorGain("Effect_Integration", Shows::Label, "labelGainValue", "14", "14dB"),
                 {{0x4606, {14}}}});
    rows.append({"R75 Mobile compressor ratio reported with auto gain",
                 Window::R75Mobile,
                 autoGainAt4,
                 {{0x4603, 20}},
                 compressorGain("Effect_Compressor", Shows::FlatDial, "dialGain", "6", "6dB"),
                 {{0x4606, {6}}}});
    rows.append({"R75 Live compressor ratio reported with auto gain",
                 Window::R75Live,
                 autoGainAt4,
                 {{0x4603, 20}},
                 compressorGain("Effect_Integration", Shows::Label, "labelGainValue", "6", "6dB"),
                 {{0x4606, {6}}}});
    return rows;
}

const QList<Row>& rows()
{
    static const QList<Row> list = groupedByPage(makeRows());
    return list;
}

class Rig : public PageRig
{
public:
    using PageRig::PageRig;

    Window kind() const { return page(); }

    // What a watched control shows; "?" when it is not found.
    QString shown(const Watch& watch) const
    {
        QWidget* host = object(watch.object);
        QWidget* control = host ? host->findChild<QWidget*>(QString::fromLatin1(watch.child)) : nullptr;
        if (!control)
            return QStringLiteral("?");
        switch (watch.shows) {
        case Shows::PictureDial:
            return static_cast<DialS1M5*>(control)->valueText();
        case Shows::FlatDial:
            return QString::number(double(static_cast<DialS1M1*>(control)->getValue()));
        case Shows::Label:
            return static_cast<QLabel*>(control)->text();
        case Shows::Checked:
            return static_cast<QAbstractButton*>(control)->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        }
        return QStringLiteral("?");
    }
};

// What the views show and the file on disk holds (as auto-save wrote it, nothing saved on
// purpose), one line per watch.
QStringList seen(Rig& rig, const QList<Watch>& watches)
{
    const WorkspaceFileReader file = boundFileAsWritten();
    QStringList lines;
    for (const Watch& w : watches) {
        const QString key = QLatin1String(w.group) + QLatin1Char('/') + w.key;
        // A number as the views show it: floats are kept widened to doubles.
        QString stored = file.value(key).toString();
        bool number = false;
        const double value = stored.toDouble(&number);
        if (number)
            stored = QString::number(value, 'g', 6);
        lines.append(QStringLiteral("%1 %2: shows %3, file %4 %5")
                         .arg(QLatin1String(w.object), QLatin1String(w.child), rig.shown(w), key, stored));
    }
    return lines;
}

QString numbers(const QList<qint32>& values)
{
    QString text;
    for (qint32 v : values)
        text += QLatin1Char(' ') + QString::number(v);
    return text;
}

QStringList expected(const QList<Watch>& watches)
{
    QStringList lines;
    for (const Watch& w : watches) {
        const QString key = QLatin1String(w.group) + QLatin1Char('/') + w.key;
        lines.append(QStringLiteral("%1 %2: shows %3, file %4 %5")
                         .arg(QLatin1String(w.object), QLatin1String(w.child), QString::fromUtf8(w.shown), key,
                              QLatin1String(w.stored)));
    }
    return lines;
}

} // namespace

class TstEffectViewsAgree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void cleanupTestCase() { mRig.reset(); }

    void shownStoredAndSentAgree_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }

    void shownStoredAndSentAgree()
    {
        QFETCH(int, row);
        const Row& r = rows().at(row);
        Rig& rig = rigFor(r.window);
        QVERIFY(rig.window);

        QVERIFY(rig.deviceChanges(r.before));
        QVERIFY(rig.deviceChanges(r.reports));
        QCOMPARE(seen(rig, r.watches), expected(r.watches));

        // The next load sends what was shown and shows it again.
        rig.device->clearWrittenReports();
        QVERIFY(rig.loadAgain());
        QStringList sent;
        QStringList meant;
        for (const Sent& s : r.sent) {
            const QString address = QStringLiteral("0x%1:").arg(s.address, 4, 16, QLatin1Char('0'));
            sent.append(address + numbers(rig.sentTo(s.address)));
            meant.append(address + numbers(s.values));
        }
        QCOMPARE(sent, meant);
        QCOMPARE(seen(rig, r.watches), expected(r.watches));
    }

private:
    // The rig of a window kind, kept from row to row while the kind stays the same.
    Rig& rigFor(Window window)
    {
        if (!mRig || mRig->kind() != window) {
            mRig.reset();
            PageRig::freshWorld(window);
            mRig = std::make_unique<Rig>(window);
            if (!mRig->open())
                mRig->window.reset();
        }
        return *mRig;
    }

    std::unique_ptr<Rig> mRig;
};

DECKHAND_TEST_MAIN(TstEffectViewsAgree)
#include "tst_EffectViewsAgree.moc"
