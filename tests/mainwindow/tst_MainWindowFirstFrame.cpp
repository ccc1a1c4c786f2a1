// The first frame the user sees is the settled layout: when the R75 window first paints at
// start, and when one of its dialogs first paints as the page opens it, every visible widget
// in it already has the place, size and font it keeps once the event loop has run all the
// layout work that showing it left.
#include "mainwindow/MainWindowFixture.h"

#include "effects/CompressorS1M1.h"
#include "effects/CompressorTool.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "support/TestMain.h"
#include "widgets/gauges/Chart.h"

#include <QChart>
#include <QCoreApplication>
#include <QScatterSeries>
#include <QXYSeries>
#include <QEvent>
#include <QFont>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>

using namespace MainWindowFixture;

namespace {

// Place, size and font of every visible widget of a window, by its path of class and
// object names.
using Layout = QMap<QString, QString>;

Layout layoutOf(const QWidget* window)
{
    Layout layout;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        QStringList path;
        for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
            path.prepend(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName());
        QString key = path.join(QLatin1Char('/'));
        for (int n = 2; layout.contains(key); ++n)
            key = path.join(QLatin1Char('/')) + QStringLiteral("#%1").arg(n);
        const QRect g = widget->geometry();
        layout.insert(key, QStringLiteral("%1,%2 %3x%4 font %5/%6")
                               .arg(g.x())
                               .arg(g.y())
                               .arg(g.width())
                               .arg(g.height())
                               .arg(widget->font().pointSizeF())
                               .arg(widget->font().pixelSize()));
    }
    return layout;
}

// What moved between two layouts of one window, one line per widget.
QStringList moved(const Layout& first, const Layout& settled)
{
    QStringList lines;
    for (auto it = settled.cbegin(); it != settled.cend(); ++it) {
        const QString before = first.value(it.key(), QStringLiteral("not shown"));
        if (before != it.value())
            lines.append(QStringLiteral("%1: %2 -> %3").arg(it.key(), before, it.value()));
    }
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        if (!settled.contains(it.key()))
            lines.append(QStringLiteral("%1: %2 -> not shown").arg(it.key(), it.value()));
    return lines;
}

// Takes a window's layout at the first paint of the window itself, which starts its first
// frame: its widgets are painted as they are placed at that moment.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window) : mWindow(window) { window->installEventFilter(this); }

    bool painted() const { return mPainted; }
    const Layout& layout() const { return mLayout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mPainted && watched == mWindow && event->type() == QEvent::Paint) {
            mPainted = true;
            mLayout = layoutOf(mWindow);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> mWindow;
    bool mPainted = false;
    Layout mLayout;
};

// Counts the layout work the event loop delivers to any widget.
class LayoutWork : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::PolishRequest:
            if (watched->isWidgetType())
                ++count;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until it has passed several times in a row without laying out,
// resizing, moving or restyling any widget: whatever showing a window left to do is done.
void settle()
{
    LayoutWork work;
    qApp->installEventFilter(&work);
    int quiet = 0;
    for (int pass = 0; pass < 1000 && quiet < 5; ++pass) {
        work.count = 0;
        QCoreApplication::processEvents();
        quiet = work.count == 0 ? quiet + 1 : 0;
    }
    qApp->removeEventFilter(&work);
}

// What a compressor chart draws: its visible curves by name and the place of its visible
// handle.
QString chartShown(const Chart* chart)
{
    if (!chart)
        return QStringLiteral("no chart");
    QStringList parts;
    for (QAbstractSeries* series : chart->chart()->series()) {
        auto* xy = qobject_cast<QXYSeries*>(series);
        if (!xy || !xy->isVisible())
            continue;
        QStringList points;
        for (const QPointF& p : xy->points())
            points.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
        const QString name = qobject_cast<QScatterSeries*>(series) ? QStringLiteral("handle") : series->name();
        parts.append(name + QStringLiteral(": ") + points.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral("; "));
}

// The same for the curve the compressor dialog's model holds.
QString curveOf(const CompressorTool& tool)
{
    const auto points = [](const QList<QPointF>& list) {
        QStringList out;
        for (const QPointF& p : list)
            out.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
        return out.join(QLatin1Char(' '));
    };
    return QStringLiteral("Green: %1; Red: %2; Gray: %3; handle: %4")
        .arg(points(tool.mCurveGreen), points(tool.mCurveRed), points(tool.mCurveGray), points({tool.mHandle}));
}

// Takes what a chart draws, and the dialog's curve, at the first paint of a window.
class ChartAtFirstPaint : public QObject
{
public:
    ChartAtFirstPaint(QWidget* window, std::function<const Chart*()> chart, const CompressorTool& tool)
        : mWindow(window), mChart(std::move(chart)), mTool(tool)
    {
        window->installEventFilter(this);
    }

    bool painted() const { return mPainted; }
    QString shown;
    QString curve;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mPainted && watched == mWindow && event->type() == QEvent::Paint) {
            mPainted = true;
            shown = chartShown(mChart());
            curve = curveOf(mTool);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> mWindow;
    std::function<const Chart*()> mChart;
    const CompressorTool& mTool;
    bool mPainted = false;
};

using Opener = std::function<QWidget*(MainWindow_R75&)>;

Opener opener(const QString& dialog)
{
    if (dialog == QLatin1String("settings"))
        return [](MainWindow_R75& w) -> QWidget* { return &w.settingsDialog(); };
    if (dialog == QLatin1String("ducking"))
        return [](MainWindow_R75& w) -> QWidget* { return &w.duckingWindow(); };
    if (dialog == QLatin1String("eq-in1"))
        return [](MainWindow_R75& w) -> QWidget* { return &w.equalizerIn1(); };
    if (dialog == QLatin1String("eq-hp"))
        return [](MainWindow_R75& w) -> QWidget* { return &w.equalizerHp(); };
    if (dialog == QLatin1String("compressor"))
        return [](MainWindow_R75& w) -> QWidget* { return &w.compressorDialog(); };
    return {};
}

} // namespace

class TstMainWindowFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    // The window as the device's answer opens it on its page, and each dialog that page
    // opens, shown as the window shows it, once or again after it was closed. A window may
    // be painted as soon as it is on the screen, before the event loop runs anything else
    // (a busy loop handles the expose first): its layout as show() returns is its first
    // frame too.
    void firstFrameIsTheSettledLayout_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("openings");

        QTest::newRow("window, Mobile page") << 1 << QString() << 1;
        QTest::newRow("window, Live page") << 2 << QString() << 1;
        QTest::newRow("window, Pro audio page") << 3 << QString() << 1;
        QTest::newRow("settings dialog") << 2 << "settings" << 1;
        QTest::newRow("ducking, Mobile page") << 1 << "ducking" << 1;
        QTest::newRow("ducking, Live page") << 2 << "ducking" << 1;
        QTest::newRow("IN 1 equalizer") << 2 << "eq-in1" << 1;
        QTest::newRow("IN 1 equalizer, opened again") << 2 << "eq-in1" << 2;
        QTest::newRow("HP equalizer") << 3 << "eq-hp" << 1;
        QTest::newRow("compressor, Mobile page") << 1 << "compressor" << 1;
        QTest::newRow("compressor, Live page") << 2 << "compressor" << 1;
        QTest::newRow("compressor, opened again") << 2 << "compressor" << 2;
    }

    void firstFrameIsTheSettledLayout()
    {
        QFETCH(int, mode);
        QFETCH(QString, dialog);
        QFETCH(int, openings);

        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(mode);
        device->setLevelReportRate(0);
        MainWindow_R75 window;
        FirstPaint windowPaint(&window);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(windowPaint.painted(), 20000);
        // The device's state report has been taken (it ends with the loading indicator's end).
        QTRY_VERIFY_WITH_TIMEOUT(!window.loadingWindow().isVisible(), 20000);
        settle();
        QVERIFY(windowPaint.layout().size() > 5);
        if (dialog.isEmpty()) {
            const QStringList lines = moved(windowPaint.layout(), layoutOf(&window));
            QVERIFY2(lines.isEmpty(), qPrintable(report(lines, "at the first paint")));
            return;
        }

        QWidget* shown = opener(dialog)(window);
        QVERIFY(shown && !shown->isVisible());
        for (int opening = 1; opening <= openings; ++opening) {
            FirstPaint paint(shown);
            shown->show();
            shown->raise();
            const Layout atShow = layoutOf(shown);
            QTRY_VERIFY_WITH_TIMEOUT(paint.painted(), 20000);
            settle();
            const Layout settled = layoutOf(shown);
            QVERIFY(settled.size() > 5);
            const QStringList lines = moved(atShow, settled);
            QVERIFY2(lines.isEmpty(), qPrintable(report(lines, "as show() returned")));
            const QStringList painted = moved(paint.layout(), settled);
            QVERIFY2(painted.isEmpty(), qPrintable(report(painted, "at the first paint")));
            if (opening < openings) {
                shown->hide();
                settle();
            }
        }
    }

    // The compressor's curve on the Mobile page's compact block and on the Live page's
    // effects panel is the compressor dialog's from the window's first frame, whether the
    // device holds its factory compressor (the dialog's own values) or one it kept (the
    // values its state report brings), and it stays so once everything has settled.
    void compressorCurveInTheFirstFrame_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("kept");

        QTest::newRow("Mobile page, factory compressor") << 1 << false;
        QTest::newRow("Mobile page, kept compressor") << 1 << true;
        QTest::newRow("Live page, factory compressor") << 2 << false;
        QTest::newRow("Live page, kept compressor") << 2 << true;
    }

    void compressorCurveInTheFirstFrame()
    {
        QFETCH(int, mode);
        QFETCH(bool, kept);

        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(mode);
        device->setLevelReportRate(0);
        if (kept) {
            // Switched on, threshold -20 dB, ratio 4:1, make-up gain 6 dB, mix 80 %.
            for (const EmulatedDevice::Frame& f :
                 QList<EmulatedDevice::Frame>{{0x4601, 0}, {0x4602, -20}, {0x4603, 40}, {0x4606, 6}, {0x4608, 80}})
                device->setRegister(f.address, f.value);
        }
        MainWindow_R75 window;
        const auto chart = [&window, mode]() -> const Chart* {
            QWidget* page = mode == 1 ? window.form()->PageMble : window.form()->PageLive;
            return page->findChild<Chart*>(QStringLiteral("widgetCompress"));
        };
        QVERIFY(chart());
        const CompressorTool& tool = window.compressorDialog().tool();
        ChartAtFirstPaint first(&window, chart, tool);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(first.painted(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.loadingWindow().isVisible(), 20000);
        settle();

        QVERIFY(!first.curve.isEmpty());
        QCOMPARE(first.shown, first.curve);
        QCOMPARE(chartShown(chart()), curveOf(tool));
        QCOMPARE(tool.mThreshold, kept ? -20.0 : -30.0);
    }

private:
    static QString report(const QStringList& lines, const char* when)
    {
        return QStringLiteral("%1 widgets moved after their layout %2, e.g.\n%3")
            .arg(lines.size())
            .arg(QLatin1String(when))
            .arg(lines.mid(0, 8).join(QLatin1Char('\n')));
    }
};

DECKHAND_TEST_MAIN(TstMainWindowFirstFrame)
#include "tst_MainWindowFirstFrame.moc"
