// The floor of the streaming figures of scripts/bench.sh: a minimal Qt Widgets program that
// links nothing of the product and repaints a number of plain level bars 50 times a second,
// as a device window repaints its meters while the device streams levels. Each bar is a
// widget of its own that paints, in every paint, its dark background, a rounded bar with a
// red-amber-green gradient up to its level and the dB labels of its scale.
//   --bars N          how many bars (default 38)
//   --report-window   print a line to the standard output once the window is first painted
//   --quit-after MS   quit after so many milliseconds
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
const auto gLaunched = std::chrono::steady_clock::now();
bool gReport = false;
constexpr int kFrameMs = 20;
constexpr int kSpanDb = 60;

class Bar : public QWidget
{
public:
    explicit Bar(QWidget* parent) : QWidget(parent)
    {
        setMinimumSize(28, 160);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Level in dB below full scale (0 to -kSpanDb).
    void setLevel(double db)
    {
        if (db == mLevel)
            return;
        mLevel = db;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(22, 22, 22));
        const QRect scale(0, 4, width() / 2, height() - 8);
        const QRect bar(width() / 2 + 2, 4, width() / 2 - 4, height() - 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        const qreal radius = bar.width() / 3.0;
        painter.drawRoundedRect(bar, radius, radius);
        const int top = bar.top() + int(std::lround(bar.height() * (-mLevel) / kSpanDb));
        if (top < bar.bottom()) {
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0.0, QColor(246, 72, 71));
            gradient.setColorAt(6.0 / kSpanDb, QColor(255, 171, 33));
            gradient.setColorAt(12.0 / kSpanDb, QColor(80, 210, 90));
            gradient.setColorAt(1.0, QColor(80, 210, 90));
            painter.setBrush(gradient);
            painter.drawRoundedRect(QRect(bar.left(), top, bar.width(), bar.bottom() - top + 1), radius, radius);
        }
        painter.setPen(QColor(161, 161, 161));
        for (int db : {0, 6, 12, 24, 36, 48, 60}) {
            const int y = scale.top() + scale.height() * db / kSpanDb;
            painter.drawText(QRect(scale.left(), y - 6, scale.width(), 12), Qt::AlignCenter, QString::number(-db));
        }
        if (gReport && !mReported) {
            mReported = true;
            QTimer::singleShot(0, [] {
                const auto elapsed = std::chrono::steady_clock::now() - gLaunched;
                std::printf("floor meters window painted after %lld ms\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
                std::fflush(stdout);
            });
        }
    }

private:
    double mLevel = -kSpanDb;
    static inline bool mReported = false;
};
} // namespace

int main(int argc, char* argv[])
{
    int bars = 38;
    int quitAfter = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--report-window"))
            gReport = true;
        else if (!std::strcmp(argv[i], "--quit-after") && i + 1 < argc)
            quitAfter = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--bars") && i + 1 < argc)
            bars = std::max(1, std::min(1000, std::atoi(argv[++i])));
    }
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QGridLayout(&window);
    std::vector<Bar*> shown;
    const int columns = 20;
    for (int i = 0; i < bars; ++i) {
        auto* bar = new Bar(&window);
        layout->addWidget(bar, i / columns, i % columns);
        shown.push_back(bar);
    }
    window.resize(1200, 800);
    window.show();

    // Every frame each bar moves to a new level, as a stream of levels moves the meters.
    QElapsedTimer clock;
    clock.start();
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const double t = clock.elapsed() / 1000.0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i]->setLevel(std::round(-kSpanDb / 2.0 + (kSpanDb / 2.0 - 1) * std::sin(t * 3.0 + double(i))));
    });
    frames.start(kFrameMs);
    if (quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
