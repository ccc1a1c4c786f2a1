// The floor of the start-up and memory figures: a minimal Qt Widgets program with a
// 600-point chart and 30 bars. With --report-window it prints a line to the standard
// output when its window is first painted, as the emulated application does for its
// device window; --quit-after MS ends it after so many milliseconds.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {
const auto gLaunched = std::chrono::steady_clock::now();

class WindowReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Reported once the first paint pass of the window has ended, as the emulated
    // application reports its device window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !mSeen && widget) {
            mSeen = true;
            QTimer::singleShot(0, this, [] {
                const auto elapsed = std::chrono::steady_clock::now() - gLaunched;
                std::printf("floor window painted after %lld ms\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mSeen = false;
};
} // namespace

int main(int argc, char* argv[])
{
    bool report = false;
    int quitAfter = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--report-window"))
            report = true;
        else if (!std::strcmp(argv[i], "--quit-after") && i + 1 < argc)
            quitAfter = std::atoi(argv[++i]);
    }
    QApplication app(argc, argv);
    if (report)
        app.installEventFilter(new WindowReporter(&app));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* series = new QLineSeries;
    for (int i = 0; i < 600; ++i)
        series->append(i, std::sin(i / 30.0) * 20.0 - 30.0);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->legend()->hide();
    layout->addWidget(new QChartView(chart), 1);
    auto* bars = new QHBoxLayout;
    for (int i = 0; i < 30; ++i) {
        auto* bar = new QProgressBar;
        bar->setOrientation(Qt::Vertical);
        bar->setRange(-600, 0);
        bar->setValue(-600 + i * 20);
        bar->setTextVisible(false);
        bars->addWidget(bar);
    }
    layout->addLayout(bars, 1);
    window.resize(1200, 800);
    window.show();
    if (quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
