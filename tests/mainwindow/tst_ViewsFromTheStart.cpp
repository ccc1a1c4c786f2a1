// Every view of a value shows the same value from the start: on each page of both windows,
// with no device and nothing reported, the dialogs a page opens and the panels that follow
// them already show what the first load that reaches them stores in the page's workspace,
// sends and shows; and that load leaves every one of these views as it was.
#include "mainwindow/PageRig.h"

#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/IntegerFader.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <memory>

namespace {

using Window = WindowPage;

// How a view shows its value.
enum class Shows
{
    BandQ,       // band `child` (a number) of an equalizer: its Q dial's text
    BandSwitch,  // band `child` of an equalizer: its check box, "on" or "off"
    Button,      // a button: "on" or "off"
    PictureDial, // DialS1M5: its text
    FlatDial,    // DialS1M1: its value
    Fader,       // an integer fader: its value
    Label,       // a QLabel: its text
    Edit         // a QLineEdit: its text
};

struct View
{
    const char* object; // a dialog of the window, or a panel of a page, by object name
    const char* child;  // the control inside it, by object name (a band number for bands)
    Shows shows;
    const char* shown; // what it shows, before the load and after it
};

struct Row
{
    QByteArray name;
    Window window;
    QList<View> views;
    const char* key;    // "Group/Key" in the workspace
    int field;          // -1: the whole value; else that field of a "|"-joined value
    const char* stored; // what the load stores there
    quint16 address;    // 0: nothing sent
    qint32 sent;        // the value the load sends there
};

QList<Row> makeRows()
{
    QList<Row> rows;
    // The equalizers' bands: stored and sent off, at Q 0.7 (7000 on the device).
    const struct
    {
        Window window;
        const char* dialog;
        const char* band;
        const char* key;
        quint16 switchAddress;
        quint16 qAddress;
    } bands[] = {
        {Window::R75Mobile, "EQ_IN1", "1", "EQ_IN1/Eq@1", 0x9101, 0x9105},
        {Window::R75Live, "EQ_IN2", "4", "EQ_IN2/Eq@4", 0x9406, 0x940A},
        {Window::R75Pro, "EQ_HP", "10", "EQ_HP/Eq@10", 0xAA01, 0xAA05},
        {Window::ZT40Prof, "EQ_IN1", "1", "EQ_IN1/Eq@1", 0x5101, 0x5105},
        {Window::ZT40Prof, "EQ_HP", "10", "EQ_HP/Eq@10", 0x6A01, 0x6A05},
    };
    for (const auto& b : bands) {
        const QByteArray band =
            QByteArray(b.window == Window::ZT40Prof ? "ZT40 " : "R75 ") + b.dialog + " band " + b.band;
        rows.append(
            {band + " Q", b.window, {{b.dialog, b.band, Shows::BandQ, "0.700"}}, b.key, 3, "0.7", b.qAddress, 7000});
        rows.append({band + " switch",
                     b.window,
                     {{b.dialog, b.band, Shows::BandSwitch, "off"}},
                     b.key,
                     4,
                     "0",
                     b.switchAddress,
                     0});
    }

    // The input equalizers' output gain: 0 dB.
    const struct
    {
        const char* name;
        Window window;
        const char* dialog;
        const char* key;
        quint16 address;
    } gains[] = {
        {"R75 EQ_IN1 output gain", Window::R75Live, "EQ_IN1", "EQ_IN1/GainOutput", 0x9B12},
        {"R75 EQ_IN2 output gain", Window::R75Pro, "EQ_IN2", "EQ_IN2/GainOutput", 0x9B13},
        {"ZT40 EQ_IN2 output gain", Window::ZT40Prof, "EQ_IN2", "EQ_IN2/GainOutput", 0x5B0E},
    };
    for (const auto& g : gains)
        rows.append({g.name, g.window, {{g.dialog, "slider", Shows::Fader, "0"}}, g.key, -1, "0", g.address, 0});

    // The headphone equalizer's curves: the combined curve alone.
    const struct
    {
        const char* name;
        const char* button;
        const char* key;
        bool on;
    } curves[] = {
        {"target curve", "Target", "EQ_HP/EQStateTarget", false},
        {"source curve", "Source", "EQ_HP/EQStateSource", false},
        {"each band's curve", "Each Filter", "EQ_HP/EQStateEachFilter", false},
        {"filtered curve", "Filtered", "EQ_HP/EQStateFiltered", false},
        {"combined curve", "Combined", "EQ_HP/EQStateCombined", true},
    };
    for (const Window window : {Window::R75Pro, Window::ZT40Prof}) {
        for (const auto& c : curves) {
            const QByteArray name = QByteArray(window == Window::ZT40Prof ? "ZT40 EQ_HP " : "R75 EQ_HP ") + c.name;
            rows.append({name,
                         window,
                         {{"EQ_HP", c.button, Shows::Button, c.on ? "on" : "off"}},
                         c.key,
                         -1,
                         c.on ? "1" : "0",
                         0,
                         0});
        }
    }

    // The compressor: the dialog's switch off is the Mobile block's and the Live panel's
    // bypass on (0x4601 = 1); the threshold -30 dB on all three.
    rows.append(
        {"R75 Mobile compressor switch",
         Window::R75Mobile,
         {{"Compressor", "Switch", Shows::Button, "off"}, {"Effect_Compressor", "compressBypass", Shows::Button, "on"}},
         "Compressor/Switch",
         -1,
         "false",
         0x4601,
         1});
    rows.append({"R75 Live compressor switch",
                 Window::R75Live,
                 {{"Compressor", "Switch", Shows::Button, "off"},
                  {"Effect_Integration", "compressBypass", Shows::Button, "on"}},
                 "Compressor/Switch",
                 -1,
                 "false",
                 0x4601,
                 1});
    rows.append({"R75 Live compressor threshold",
                 Window::R75Live,
                 {{"Compressor", "Threshold", Shows::PictureDial, "-30dB"},
                  {"Effect_Integration", "dialThreshold", Shows::FlatDial, "-30"},
                  {"Effect_Integration", "labelThresholdValue", Shows::Label, "-30"}},
                 "Compressor/Threshold",
                 -1,
                 "-30",
                 0x4602,
                 -30});

    // The typed effects, bypassed until the device or a load says otherwise: their disabled
    // dials show the values of the type Bypass returns to.
    const struct
    {
        const char* name;
        Window window;
        const char* panel;
        const char* dial;
        Shows shows;
        const char* shown;
        const char* key;
        const char* stored;
    } bypassed[] = {
        {"R75 Mobile noise-reduction level", Window::R75Mobile, "Effect_NC", "dialNoiseReduction", Shows::PictureDial,
         "15", "Effect_NC/NoiseReductionNC1", "15"},
        {"R75 Mobile reverb dry/wet", Window::R75Mobile, "Effect_Reverb", "dialDryWet", Shows::PictureDial, "30",
         "Effect_Reverb/DryWetStudio", "30"},
        {"R75 Mobile reverb room", Window::R75Mobile, "Effect_Reverb", "dialRoom", Shows::FlatDial, "4",
         "Effect_Reverb/ReverbStudio", "4"},
        {"R75 Live noise-reduction level", Window::R75Live, "Effect_Integration", "dialNoiseReduction",
         Shows::PictureDial, "15", "Effect_Integration/NoiseReductionNC1", "15"},
        {"R75 Live reverb dry/wet", Window::R75Live, "Effect_Integration", "dialDryWet", Shows::PictureDial, "30",
         "Effect_Integration/DryWetStudio", "30"},
    };
    for (const auto& b : bypassed)
        rows.append({b.name, b.window, {{b.panel, b.dial, b.shows, b.shown}}, b.key, -1, b.stored, 0, 0});

    // The ZT40's ducking window: the tile's channel and every tick of the map.
    rows.append({"ZT40 ducking channel",
                 Window::ZT40Prof,
                 {{"Ducking", "lineEdit", Shows::Edit, "IN 1+2"}},
                 "Ducking/ChannelName",
                 -1,
                 "IN 1+2",
                 0,
                 0});
    rows.append({"ZT40 ducking map of IN 1",
                 Window::ZT40Prof,
                 {{"Ducking", "IN1OTG", Shows::Button, "on"},
                  {"Ducking", "playback1_2IN1", Shows::Button, "on"},
                  {"Ducking", "playback7_8IN1", Shows::Button, "on"}},
                 "Ducking/IN1OTGIN",
                 -1,
                 "true",
                 0x7705,
                 31});
    rows.append({"ZT40 ducking map of IN 2",
                 Window::ZT40Prof,
                 {{"Ducking", "IN2OTG", Shows::Button, "on"}, {"Ducking", "playback5_6IN2", Shows::Button, "on"}},
                 "Ducking/IN2Playback5_6",
                 -1,
                 "true",
                 0x7706,
                 31});
    return rows;
}

const QList<Row>& rows()
{
    static const QList<Row> list = groupedByPage(makeRows());
    return list;
}

// A window on one page with no device: the page's own opening of its workspace, then the
// first load that reaches the page's dialogs too (the page selected again).
class Rig
{
public:
    explicit Rig(Window kind) : mKind(kind)
    {
        PageRig::freshWorld(kind);
        if (kind == Window::ZT40Prof)
            mWindow = std::make_unique<MainWindow_ZT40>();
        else
            mWindow = std::make_unique<MainWindow_R75>();
        selectPage();
    }

    Window kind() const { return mKind; }

    // What the views of the rows of this window show now, by row and view.
    QList<QStringList> shown() const
    {
        QList<QStringList> all;
        for (const Row& row : rows()) {
            QStringList views;
            if (row.window == mKind)
                for (const View& view : row.views)
                    views.append(shownBy(view));
            all.append(views);
        }
        return all;
    }

    // The first load that reaches the dialogs; the frames it sends.
    QList<DeviceType1::FrameInfo> loadAgain()
    {
        DeviceType1* device = nullptr;
        if (mKind == Window::ZT40Prof)
            device = &static_cast<MainWindow_ZT40*>(mWindow.get())->device();
        else
            device = &static_cast<MainWindow_R75*>(mWindow.get())->device();
        QList<DeviceType1::FrameInfo> frames;
        QObject context;
        QObject::connect(device, &DeviceType1::frameQueued, &context,
                         [&frames](const DeviceType1::FrameInfo& frame) { frames.append(frame); });
        selectPage();
        return frames;
    }

private:
    void selectPage()
    {
        switch (mKind) {
        case Window::ZT40Prof:
            static_cast<MainWindow_ZT40*>(mWindow.get())->setPage(MainWindow_ZT40::PageProf);
            break;
        case Window::R75Mobile:
            static_cast<MainWindow_R75*>(mWindow.get())->setPage(MainWindow_R75::PageMble);
            break;
        case Window::R75Live:
            static_cast<MainWindow_R75*>(mWindow.get())->setPage(MainWindow_R75::PageLive);
            break;
        case Window::R75Easy:
            static_cast<MainWindow_R75*>(mWindow.get())->setPage(MainWindow_R75::PageTyro);
            break;
        case Window::R75Pro:
            static_cast<MainWindow_R75*>(mWindow.get())->setPage(MainWindow_R75::PageProf);
            break;
        }
    }

    QString shownBy(const View& view) const
    {
        const QString name = QString::fromLatin1(view.object);
        QWidget* host = mWindow->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!host)
            host = mWindow->findChild<QWidget*>(name);
        if (!host)
            return QStringLiteral("?");
        if (view.shows == Shows::BandQ || view.shows == Shows::BandSwitch) {
            auto* eq = qobject_cast<EqualizerDialog*>(host);
            const int band = QByteArray(view.child).toInt();
            const QList<EqWidgetIem*> items =
                eq ? eq->panel()->form().widgetController->items() : QList<EqWidgetIem*>();
            if (band < 1 || band > items.size())
                return QStringLiteral("?");
            if (view.shows == Shows::BandQ)
                return items.at(band - 1)->findChild<DialS1M5*>(QStringLiteral("dialQ"))->valueText();
            return items.at(band - 1)->findChild<QCheckBox*>(QStringLiteral("checkBoxSwitch"))->isChecked()
                       ? QStringLiteral("on")
                       : QStringLiteral("off");
        }
        QWidget* control = host->findChild<QWidget*>(QString::fromLatin1(view.child));
        if (!control)
            return QStringLiteral("?");
        switch (view.shows) {
        case Shows::Button:
            return static_cast<QAbstractButton*>(control)->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        case Shows::PictureDial:
            return static_cast<DialS1M5*>(control)->valueText();
        case Shows::FlatDial:
            return QString::number(double(static_cast<DialS1M1*>(control)->getValue()), 'g', 6);
        case Shows::Fader:
            return QString::number(static_cast<IntegerFader*>(control)->getValue());
        case Shows::Label:
            return static_cast<QLabel*>(control)->text();
        case Shows::Edit:
            return static_cast<QLineEdit*>(control)->text();
        default:
            return QStringLiteral("?");
        }
    }

    Window mKind;
    std::unique_ptr<MainWindow_Base> mWindow;
};

// What a window showed before the load and after it, what the load stored and sent.
struct Seen
{
    QList<QStringList> before;
    QList<QStringList> after;
    QVariantMap stored;
    QList<DeviceType1::FrameInfo> sent;
};

QString storedText(const Seen& seen, const Row& row)
{
    const QString value = seen.stored.value(QString::fromLatin1(row.key)).toString();
    if (row.field < 0)
        return value;
    const QStringList fields = value.split(QLatin1Char('|'));
    return row.field < fields.size() ? fields.at(row.field) : QStringLiteral("?");
}

QList<qint32> sentTo(const Seen& seen, quint16 address)
{
    QList<qint32> values;
    for (const DeviceType1::FrameInfo& frame : seen.sent)
        if (frame.address == address)
            values.append(frame.value);
    return values;
}

} // namespace

class TstViewsFromTheStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void viewsShowTheFirstLoadsValue_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name.constData()) << i;
    }

    void viewsShowTheFirstLoadsValue()
    {
        QFETCH(int, row);
        const Row& r = rows().at(row);
        const Seen& seen = seenOn(r.window);
        QStringList expected;
        for (const View& view : r.views)
            expected.append(QString::fromUtf8(view.shown));

        QCOMPARE(seen.before.at(row), expected);
        QCOMPARE(storedText(seen, r), QString::fromUtf8(r.stored));
        if (r.address)
            QCOMPARE(sentTo(seen, r.address), QList<qint32>{r.sent});
        QCOMPARE(seen.after.at(row), expected);
    }

private:
    // The window of a kind, built for the first row of that kind.
    const Seen& seenOn(Window window)
    {
        if (!mRig || mRig->kind() != window) {
            mRig.reset();
            mRig = std::make_unique<Rig>(window);
            mSeen.before = mRig->shown();
            mSeen.sent = mRig->loadAgain();
            mSeen.after = mRig->shown();
            mSeen.stored = boundFileAsWritten().values();
        }
        return mSeen;
    }

    std::unique_ptr<Rig> mRig;
    Seen mSeen;
};

DECKHAND_TEST_MAIN(TstViewsFromTheStart)
#include "tst_ViewsFromTheStart.moc"
