// The emulated application: the product's own start-up, with emulated devices behind a
// fake hidapi instead of real hardware. Its options are read and removed here, before
// the product sees the command line; kOptions below lists each with its default, and --help
// prints that list. A relative FILE or DIR is taken from the directory the launcher was
// started in: the product makes its own folder the current directory as it starts.
// Settings, workspaces, temporary files and the runtime folder (where the single-instance
// guard and its socket live) go into a folder of its own beside the executable, so a real
// installation is never touched and a real running copy never answers.
// The devices keep their registers there too ("device-<model>-<serial>.json"), as a plugged-in
// device keeps its settings while only the application restarts: each change is written
// within a moment, and the rest when the application ends.
#include "app/AppSettingsSubject.h"
#include "app/IniText.h"
#include "app/WorkspaceHome.h"
#include "connector/DeviceConnector.h"
#include "dialogs/CustomTabBar.h"
#include "dialogs/TabWidgetS1M1.h"
#include "emulated/FirstFrameCheck.h"
#include "emulated/PageFileName.h"
#include "mainwindow/MainWindow_R75.h"
#include "support/hid/EmulatedRegisterKeeper.h"
#include "support/hid/FakeHid.h"
#include "widgets/gauges/DialS1M5.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

int deckhandProductMain(int argc, char* argv[]);

namespace {

// The launcher's options as --help prints them, each with what it does and its default.
struct OptionHelp
{
    const char* option;
    const char* text;
};

const OptionHelp kOptions[] = {
    {"--devices N", "how many devices of the model are plugged in at start, 0 to 4 (default 1)"},
    {"--model M", "the model plugged in: R75 or ZT40 (default R75); the product offers only the R75, so for\n"
                  "a ZT40 the launcher adds that model to the device connector once the event loop runs"},
    {"--auth-mode M", "the devices' answer to the authentication: 0 failure, -1 factory mode, 1 Mobile,\n"
                      "2 Live streaming or Easy, 3 Pro audio (default 2)"},
    {"--silent", "the devices answer nothing (default: they answer)"},
    {"--easy", "the Live streaming mode opens the Easy page (\"R75/PageID\" 4 is stored before start);\n"
               "default: the Live page (3 is stored)"},
    {"--level-rate N", "level reports per second each device streams over all its level addresses, spread\n"
                       "evenly, 0 to 100000 (default 1000; 0 for none)"},
    {"--factory-device", "the devices start from their factory state instead of the state they kept from the\n"
                         "last run, which this run's state then replaces (default: the kept state)"},
    {"--language L", "the application's language at start: English or Chinese (default: as stored; at the\n"
                     "first start the system's, English unless it is Chinese)"},
    {"--scale F", "the application's scale factor at start, 0.5 to 4 (default: as stored; 1.5 at the first\n"
                  "start); the window forgets the widths and splitter positions it kept for another scale"},
    {"--shots DIR", "once the device window has shown its page for a while, save a picture of it into DIR,\n"
                    "then of the settings dialog's Device tab and of the page's ducking, equalizer and\n"
                    "compressor dialogs, and quit; each file is named <page>[-<dialog>]-<language>-<scale>.png\n"
                    "(default: no pictures)"},
    {"--report-window", "print a line when a device window is first painted: the time since start, its page\n"
                        "and the resident memory (default: off)"},
    {"--meter-paints", "from a second after that, print once a second how often the shown page's most\n"
                       "painted meter has been painted so far, how many frames the window has drawn (its\n"
                       "update passes that painted something) and how many of the gaps between them were\n"
                       "over 50 ms, and how many update requests it took (default: off)"},
    {"--drag-gain S", "8 s after the device window is first painted, drag the shown page's IN 1 gain dial\n"
                      "for S seconds, 1 to 600, as a pointer would: a press on the dial, 100 moves a second,\n"
                      "each 1 dB up or down (turning 20 dB either side of where it started), and the release;\n"
                      "prints when the drag starts and ends, with its moves and the changes the dial reported\n"
                      "(default: no drag)"},
    {"--quit-after MS", "quit the application MS milliseconds after start (default: it runs until it is\n"
                        "closed)"},
    {"--screenshot FILE", "with --quit-after: save a picture of the screen to FILE just before that quit; the\n"
                          "launcher then exits with 1 when no picture was saved (default: none)"},
    {"--quit-on-input", "quit once a line (or the end) arrives on standard input (default: off)"},
    {"--first-frames N", "compare the device window's first frame at start, and the first frame of each\n"
                         "dialog its page opens (each opened N times, 1 to 1000), with the frame it settles on;\n"
                         "quits with 0 only when every first frame was the settled one (default: off)"},
    {"--first-frames-out DIR", "save the first and the settled frame of each pair that differs (default: none)"},
    {"--help", "print this list and exit"},
};

void printHelp(const char* program)
{
    std::printf("usage: %s [option]...\n"
                "The product's start-up with emulated devices behind a fake hidapi. Options:\n",
                program);
    for (const OptionHelp& entry : kOptions) {
        std::printf("  %s\n", entry.option);
        const std::string text(entry.text);
        size_t from = 0;
        while (from <= text.size()) {
            const size_t to = std::min(text.find('\n', from), text.size());
            std::printf("      %s\n", text.substr(from, to - from).c_str());
            from = to + 1;
        }
    }
    std::printf("A relative FILE or DIR is taken from the directory the launcher was started in.\n");
}

bool parseInt(const char* text, int low, int high, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < low || value > high)
        return false;
    out = int(value);
    return true;
}

std::string executableFolder()
{
    std::vector<char> path(4096);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        return ".";
    std::string p(path.data(), size_t(n));
    return p.substr(0, p.find_last_of('/'));
}

const auto gLaunched = std::chrono::steady_clock::now();
bool gReportWindow = false;
bool gMeterPaints = false;
int gDragGainSeconds = 0;

long long millisecondsSinceLaunch()
{
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gLaunched).count());
}

// Resident memory of this process in KiB (VmRSS), -1 when unreadable.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Counts the paints of every meter of the shown page and prints, once a second, the
// count of the one painted most.
class MeterPaintCounter : public QObject
{
public:
    explicit MeterPaintCounter(QWidget* window) : QObject(window), mWindow(window)
    {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible() && QByteArray(widget->metaObject()->className()).startsWith("VolumeMeter")) {
                mPaints.insert(widget, 0);
                widget->installEventFilter(this);
            }
        }
        std::printf("meters on the shown page: %d\n", int(mPaints.size()));
        std::fflush(stdout);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &MeterPaintCounter::print);
        timer->start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto it = mPaints.find(watched);
            if (it != mPaints.end())
                ++it.value();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void print()
    {
        QObject* busiest = nullptr;
        long paints = 0;
        for (auto it = mPaints.cbegin(); it != mPaints.cend(); ++it) {
            if (it.value() > paints) {
                busiest = it.key();
                paints = it.value();
            }
        }
        QString name = QStringLiteral("none");
        if (busiest) {
            name = QString::fromLatin1(busiest->metaObject()->className());
            for (QObject* o = busiest; o && o != mWindow; o = o->parent())
                if (!o->objectName().isEmpty()) {
                    name += QLatin1Char(' ') + o->objectName();
                    break;
                }
        }
        std::printf("meter paints %ld after %lld ms (%s)\n", paints, millisecondsSinceLaunch(), qPrintable(name));
        std::fflush(stdout);
    }

    QWidget* mWindow;
    QHash<QObject*, long> mPaints;
};

// Counts the frames the device window draws and the gaps between frames over 50 ms, and
// prints both once a second, with the update requests the window took. A frame is an update
// pass of the window (the handling of an update request: what is due is painted and put on
// the screen) that painted something; a pass that found nothing left to paint puts nothing
// on the screen. The window's own handling of each request is run from here, so that what it
// painted is known once it returns.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWidget* window) : QObject(window), mWindow(window)
    {
        // On the application: the paints of every widget of the window pass through it.
        qApp->installEventFilter(this);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            std::printf("window frames %ld, gaps over 50 ms %ld after %lld ms (update requests %ld)\n", mFrames,
                        mGaps, millisecondsSinceLaunch(), mRequests);
            std::fflush(stdout);
        });
        timer->start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            mPainted = mPainted || mInPass;
        } else if (event->type() == QEvent::UpdateRequest && watched == mWindow && !mInPass) {
            ++mRequests;
            mInPass = true;
            mPainted = false;
            static_cast<QObject*>(mWindow)->event(event);
            mInPass = false;
            if (mPainted) {
                ++mFrames;
                if (mSinceFrame.isValid() && mSinceFrame.elapsed() > kGapMs)
                    ++mGaps;
                mSinceFrame.start();
            }
            // Handled: not delivered a second time.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr qint64 kGapMs = 50;
    QWidget* mWindow;
    QElapsedTimer mSinceFrame;
    bool mInPass = false;
    bool mPainted = false;
    long mRequests = 0;
    long mFrames = 0;
    long mGaps = 0;
};

// Drags the shown page's IN 1 gain dial as a pointer would (--drag-gain): a left-button
// press on the dial, then a move every 10 ms, each 5 pixels up or down (the dial takes one
// step of 1 dB per 5 pixels of travel), turning once it is 20 dB from where it started, and
// the release; the mouse events go through the application object as a pointer's do.
class GainDrag : public QObject
{
public:
    GainDrag(QWidget* window, int seconds) : QObject(window), mWindow(window), mSeconds(seconds) {}

    void start()
    {
        mDial = findDial();
        if (!mDial) {
            std::fprintf(stderr, "no IN 1 gain dial on the shown page to drag\n");
            return;
        }
        connect(mDial, &DialS1M5::valueChanged, this, [this] { ++mChanges; });
        // Upwards first where the dial has room above.
        mDirection = mDial->getValue() + float(kTurnSteps) <= mDial->getMax() ? 1 : -1;
        mPress = QPointF(mDial->rect().center());
        send(QEvent::MouseButtonPress, mPress, Qt::LeftButton, Qt::LeftButton);
        std::printf("gain drag started after %lld ms\n", millisecondsSinceLaunch());
        std::fflush(stdout);
        mElapsed.start();
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, timer] { move(timer); });
        timer->start(kMoveMs);
    }

private:
    static constexpr int kMoveMs = 10;
    static constexpr int kPixelsPerStep = 5;
    static constexpr int kTurnSteps = 20;

    DialS1M5* findDial() const
    {
        for (QWidget* strip : mWindow->findChildren<QWidget*>(QStringLiteral("Input_IN1"))) {
            if (!strip->isVisible())
                continue;
            if (auto* dial = strip->findChild<DialS1M5*>(QStringLiteral("widgetDial")); dial && dial->isVisible())
                return dial;
        }
        return nullptr;
    }

    void move(QTimer* timer)
    {
        if (!mDial) {
            timer->stop();
            std::fprintf(stderr, "the gain dial went during the drag\n");
            return;
        }
        if (mElapsed.elapsed() >= qint64(mSeconds) * 1000) {
            timer->stop();
            send(QEvent::MouseButtonRelease, mPress + QPointF(0, -kPixelsPerStep * mStep), Qt::LeftButton,
                 Qt::NoButton);
            std::printf("gain drag ended after %lld ms: %ld moves, %ld value changes\n", millisecondsSinceLaunch(),
                        mMoves, mChanges);
            std::fflush(stdout);
            return;
        }
        if (std::abs(mStep + mDirection) > kTurnSteps)
            mDirection = -mDirection;
        mStep += mDirection;
        ++mMoves;
        send(QEvent::MouseMove, mPress + QPointF(0, -kPixelsPerStep * mStep), Qt::NoButton, Qt::LeftButton);
    }

    void send(QEvent::Type type, const QPointF& local, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, local, mDial->mapTo(mDial->window(), local), mDial->mapToGlobal(local), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(mDial, &event);
    }

    QPointer<QWidget> mWindow;
    QPointer<DialS1M5> mDial;
    const int mSeconds;
    QElapsedTimer mElapsed;
    QPointF mPress;
    int mStep = 0;
    int mDirection = 1;
    long mMoves = 0;
    long mChanges = 0;
};

// Prints once, when a device's main window is first painted, then takes itself off.
class WindowReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !mSeen) {
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* window = widget ? widget->window() : nullptr;
            if (window && window->inherits("MainWindow_Base")) {
                mSeen = true;
                // Reported once this paint pass has ended and its picture is on the screen.
                QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(window)] { report(window); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report(const QPointer<QWidget>& window)
    {
        qApp->removeEventFilter(this);
        const auto* r75 = qobject_cast<const MainWindow_R75*>(window.data());
        std::printf("device window painted after %lld ms on page %d, RSS %.1f MiB\n", millisecondsSinceLaunch(),
                    r75 ? r75->currentPage() : -1, double(residentKiB()) / 1024.0);
        std::fflush(stdout);
        if (gMeterPaints && window)
            QTimer::singleShot(1000, window, [window] {
                if (window) {
                    new MeterPaintCounter(window);
                    new FrameCounter(window);
                }
            });
        if (gDragGainSeconds > 0 && window)
            QTimer::singleShot(kDragAfterMs, window, [window] {
                if (window)
                    (new GainDrag(window, gDragGainSeconds))->start();
            });
    }

    static constexpr int kDragAfterMs = 8000;

    bool mSeen = false;
};

void installWindowReporter()
{
    if (gReportWindow || gMeterPaints || gDragGainSeconds > 0)
        qApp->installEventFilter(new WindowReporter(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(installWindowReporter)

// Offers the ZT40 to the product's device connector as soon as the connector exists.
void offerZT40(int attemptsLeft)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* connector = qobject_cast<DeviceConnector*>(widget)) {
            connector->addModel(QStringLiteral("ZT40"),
                                DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")},
                                DeviceConnector::mainWindowCreator(QStringLiteral("ZT40")));
            return;
        }
    }
    if (attemptsLeft > 0)
        QTimer::singleShot(50, qApp, [attemptsLeft] { offerZT40(attemptsLeft - 1); });
    else
        std::fprintf(stderr, "no device connector to offer the ZT40 to\n");
}

bool gOfferZT40 = false;

void scheduleZT40Offer()
{
    if (gOfferZT40)
        QTimer::singleShot(0, qApp, [] { offerZT40(400); });
}
Q_COREAPP_STARTUP_FUNCTION(scheduleZT40Offer)

// Pictures of the device window and its dialogs (--shots): waits until a device window
// is shown, lets its page run with the level stream for a while, then saves the window
// and one dialog after another, each shown alone and given time to lay out, and quits.
QString gShotsFolder;
constexpr int kShotPollMs = 100;
constexpr int kShotSettleMs = 1500;
constexpr int kShotDialogMs = 500;
constexpr int kShotGiveUpPolls = 600; // a minute without a device window

class ShotTaker : public QObject
{
public:
    using QObject::QObject;

    void start() { poll(kShotGiveUpPolls); }

private:
    void poll(int pollsLeft)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("MainWindow_Base") && widget->isVisible()) {
                mWindow = widget;
                QTimer::singleShot(kShotSettleMs, this, [this] { takeAll(); });
                return;
            }
        }
        if (pollsLeft <= 0) {
            std::fprintf(stderr, "no device window to take pictures of\n");
            QCoreApplication::exit(3);
            return;
        }
        QTimer::singleShot(kShotPollMs, this, [this, pollsLeft] { poll(pollsLeft - 1); });
    }

    QString fileName(const QString& part) const
    {
        const auto* r75 = qobject_cast<const MainWindow_R75*>(mWindow.data());
        QString name = QString::fromLatin1(r75 ? pageFileName(r75->currentPage()) : "window");
        if (!part.isEmpty())
            name += QLatin1Char('-') + part;
        const QString language = AppSettingsSubject::language().toLower();
        name += QLatin1Char('-') + (language.isEmpty() ? QStringLiteral("default") : language);
        name += QLatin1Char('-') + QString::number(double(AppSettingsSubject::scaleFactor()), 'g', 3);
        return QDir(gShotsFolder).filePath(name + QStringLiteral(".png"));
    }

    bool save(QWidget* widget, const QString& part)
    {
        const QString path = fileName(part);
        if (!widget->grab().save(path)) {
            std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
        return true;
    }

    // The dialogs the shown page opens, each with how it is brought up and its file part.
    void queueDialogs(MainWindow_R75& window)
    {
        const int page = window.currentPage();
        if (page != MainWindow_R75::PageMble && page != MainWindow_R75::PageLive && page != MainWindow_R75::PageProf)
            return;
        QPointer<MainWindow_R75> guard(&window);
        const auto dialog = [this, guard](const char* part, std::function<QWidget*(MainWindow_R75&)> open) {
            mSteps.append([this, guard, part, open] {
                if (!guard)
                    return false;
                QPointer<QWidget> shown(open(*guard));
                shown->show();
                shown->raise();
                QTimer::singleShot(kShotDialogMs, this, [this, shown, part] {
                    if (!shown) {
                        finish(1);
                        return;
                    }
                    const bool saved = save(shown, QString::fromLatin1(part));
                    shown->hide();
                    if (!saved)
                        mFailed = true;
                    next();
                });
                return true;
            });
        };
        dialog("settings-device", [](MainWindow_R75& w) -> QWidget* {
            TabWidgetS1M1& settings = w.settingsDialog();
            if (QPushButton* tab = settings.tabBar()->button(1))
                tab->click();
            return &settings;
        });
        if (page != MainWindow_R75::PageProf)
            dialog("ducking", [](MainWindow_R75& w) -> QWidget* { return &w.duckingWindow(); });
        dialog("eq-in1", [](MainWindow_R75& w) -> QWidget* { return &w.equalizerIn1(); });
        if (page == MainWindow_R75::PageProf)
            dialog("eq-hp", [](MainWindow_R75& w) -> QWidget* { return &w.equalizerHp(); });
        else
            dialog("compressor", [](MainWindow_R75& w) -> QWidget* { return &w.compressorDialog(); });
    }

    void takeAll()
    {
        if (!mWindow) {
            finish(3);
            return;
        }
        if (!save(mWindow, QString()))
            mFailed = true;
        if (auto* r75 = qobject_cast<MainWindow_R75*>(mWindow.data()))
            queueDialogs(*r75);
        next();
    }

    void next()
    {
        while (!mSteps.isEmpty()) {
            const std::function<bool()> step = mSteps.takeFirst();
            if (step())
                return;
        }
        finish(mFailed ? 1 : 0);
    }

    void finish(int code) { QCoreApplication::exit(code); }

    QPointer<QWidget> mWindow;
    QList<std::function<bool()>> mSteps;
    bool mFailed = false;
};

void scheduleShots()
{
    if (!gShotsFolder.isEmpty())
        QTimer::singleShot(0, qApp, [] { (new ShotTaker(qApp))->start(); });
}
Q_COREAPP_STARTUP_FUNCTION(scheduleShots)

int gFirstFrames = 0;
QString gFirstFramesFolder;

void scheduleFirstFrames()
{
    if (gFirstFrames > 0)
        (new FirstFrameCheck(gFirstFrames, gFirstFramesFolder, qApp))->start();
}
Q_COREAPP_STARTUP_FUNCTION(scheduleFirstFrames)

void privateFolder(const std::string& path, const char* variable)
{
    ::mkdir(path.c_str(), 0700);
    ::setenv(variable, path.c_str(), 1);
}

} // namespace

int main(int argc, char* argv[])
{
    int devices = 1;
    EmulatedModel::Id model = EmulatedModel::R75;
    int authMode = 2;
    bool silent = false;
    int quitAfter = -1;
    bool quitOnInput = false;
    int levelRate = 1000;
    bool easy = false;
    bool factoryDevice = false;
    QString screenshot;
    QString language;
    double scale = 0.0;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--devices") && i + 1 < argc) {
            if (!parseInt(argv[++i], 0, 4, devices)) {
                std::fprintf(stderr, "--devices takes a number from 0 to 4\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--model") && i + 1 < argc) {
            const char* name = argv[++i];
            if (!std::strcmp(name, "R75")) {
                model = EmulatedModel::R75;
            } else if (!std::strcmp(name, "ZT40")) {
                model = EmulatedModel::ZT40;
            } else {
                std::fprintf(stderr, "--model takes R75 or ZT40\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--auth-mode") && i + 1 < argc) {
            if (!parseInt(argv[++i], -1, 3, authMode)) {
                std::fprintf(stderr, "--auth-mode takes -1, 0, 1, 2 or 3\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--quit-after") && i + 1 < argc) {
            if (!parseInt(argv[++i], 0, 3600000, quitAfter)) {
                std::fprintf(stderr, "--quit-after takes milliseconds\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--screenshot") && i + 1 < argc) {
            screenshot = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[++i]));
        } else if (!std::strcmp(arg, "--quit-on-input")) {
            quitOnInput = true;
        } else if (!std::strcmp(arg, "--level-rate") && i + 1 < argc) {
            if (!parseInt(argv[++i], 0, 100000, levelRate)) {
                std::fprintf(stderr, "--level-rate takes reports per second, 0 to 100000\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--report-window")) {
            gReportWindow = true;
        } else if (!std::strcmp(arg, "--meter-paints")) {
            gMeterPaints = true;
        } else if (!std::strcmp(arg, "--drag-gain") && i + 1 < argc) {
            if (!parseInt(argv[++i], 1, 600, gDragGainSeconds)) {
                std::fprintf(stderr, "--drag-gain takes seconds, 1 to 600\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--language") && i + 1 < argc) {
            language = QString::fromLocal8Bit(argv[++i]);
            if (language != QLatin1String("English") && language != QLatin1String("Chinese")) {
                std::fprintf(stderr, "--language takes English or Chinese\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--scale") && i + 1 < argc) {
            bool ok = false;
            scale = QString::fromLocal8Bit(argv[++i]).toDouble(&ok);
            if (!ok || !(scale >= 0.5 && scale <= 4.0)) {
                std::fprintf(stderr, "--scale takes a factor from 0.5 to 4\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--shots") && i + 1 < argc) {
            gShotsFolder = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[++i]));
            if (!QDir().mkpath(gShotsFolder)) {
                std::fprintf(stderr, "cannot create %s\n", qPrintable(gShotsFolder));
                return 2;
            }
        } else if (!std::strcmp(arg, "--first-frames") && i + 1 < argc) {
            if (!parseInt(argv[++i], 1, 1000, gFirstFrames)) {
                std::fprintf(stderr, "--first-frames takes how often each dialog is opened, 1 to 1000\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--first-frames-out") && i + 1 < argc) {
            gFirstFramesFolder = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[++i]));
            if (!QDir().mkpath(gFirstFramesFolder)) {
                std::fprintf(stderr, "cannot create %s\n", qPrintable(gFirstFramesFolder));
                return 2;
            }
        } else if (!std::strcmp(arg, "--easy")) {
            easy = true;
        } else if (!std::strcmp(arg, "--silent")) {
            silent = true;
        } else if (!std::strcmp(arg, "--factory-device")) {
            factoryDevice = true;
        } else if (!std::strcmp(arg, "--help")) {
            printHelp(argv[0]);
            return 0;
        } else {
            rest.push_back(argv[i]);
        }
    }
    rest.push_back(nullptr);
    if (!screenshot.isEmpty() && quitAfter < 0) {
        std::fprintf(stderr, "--screenshot needs --quit-after\n");
        return 2;
    }

    const std::string home = executableFolder() + "/emulated-home";
    ::mkdir(home.c_str(), 0700);
    privateFolder(home + "/config", "XDG_CONFIG_HOME");
    privateFolder(home + "/data", "XDG_DATA_HOME");
    privateFolder(home + "/cache", "XDG_CACHE_HOME");
    privateFolder(home + "/tmp", "TMPDIR");
    privateFolder(home + "/runtime", "XDG_RUNTIME_DIR");

    // The page the Live streaming mode opens, written to the settings file before the
    // program starts (it reads the file once it runs): the file is brought to its current
    // form first (the application clears an older one at start), then the page is set. A
    // settings file the program cannot read (a pipe, a file too large) is left as it is, for
    // the program to find.
    QVariantMap settingsHeld;
    QString settingsUnread;
    if (IniText::readFile(AppSettingsSubject::filePath(), &settingsHeld, &settingsUnread) ==
        IniText::FileRead::Unreadable) {
        std::fprintf(stderr, "the settings file cannot be read (%s): no page is set in it\n",
                     qPrintable(settingsUnread));
    } else {
        QSettings settings(AppSettingsSubject::filePath(), QSettings::IniFormat);
        if (settings.value(QStringLiteral("ResetFlag")).toInt() != 6) {
            settings.clear();
            settings.setValue(QStringLiteral("ResetFlag"), 6);
        }
        settings.setValue(QStringLiteral("R75/PageID"), easy ? int(MainWindow_R75::PageTyro) : int(MainWindow_R75::PageLive));
        if (!language.isEmpty())
            settings.setValue(QStringLiteral("Language"), language);
        if (scale > 0.0)
            settings.setValue(QStringLiteral("ScaleFactor"), scale);
        settings.sync();
    }

    // Ends after the product's main: the devices' last changes are written then.
    std::vector<std::unique_ptr<EmulatedRegisterKeeper>> keepers;
    for (int i = 0; i < devices; ++i) {
        const FakeHid::Device device = FakeHid::plug(model);
        device->setAuthMode(authMode);
        device->setSilent(silent);
        device->setLevelReportRate(levelRate);
        const QString file = QStringLiteral("%1/device-%2-%3.json")
                                 .arg(QString::fromStdString(home), device->modelName(), device->serialNumber());
        keepers.push_back(std::make_unique<EmulatedRegisterKeeper>(
            device, file,
            factoryDevice ? EmulatedRegisterKeeper::Start::Factory : EmulatedRegisterKeeper::Start::Kept));
    }
    gOfferZT40 = model == EmulatedModel::ZT40;
    // Set on the GUI thread once the picture asked for is saved; read there after the product's main.
    static bool screenshotSaved = false;
    // The picture's file, for the GUI thread, set before the quitting thread starts: the
    // functor that thread posts carries nothing, since what it carried would be written on
    // that thread and read on the GUI thread, handed over through Qt's event queue, which
    // the thread checker cannot see.
    static QString screenshotFile;
    screenshotFile = screenshot;
    if (quitAfter >= 0) {
        // Ends the event loop as the tray's Quit does, once the application runs.
        std::thread([quitAfter] {
            std::this_thread::sleep_for(std::chrono::milliseconds(quitAfter));
            // On a busy machine the time may pass before the application object exists.
            QCoreApplication* app = nullptr;
            while (!(app = QCoreApplication::instance()))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QMetaObject::invokeMethod(
                app,
                [] {
                    if (!screenshotFile.isEmpty()) {
                        QScreen* screen = QGuiApplication::primaryScreen();
                        screenshotSaved = screen && screen->grabWindow(0).save(screenshotFile);
                        if (!screenshotSaved)
                            std::fprintf(stderr, "cannot save %s\n", qPrintable(screenshotFile));
                    }
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }).detach();
    }
    if (quitOnInput) {
        std::thread([] {
            int c = 0;
            while ((c = std::getchar()) != EOF && c != '\n') {
            }
            // A line may come before the application object exists: wait for it.
            QCoreApplication* app = nullptr;
            while (!(app = QCoreApplication::instance()))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QMetaObject::invokeMethod(app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        }).detach();
    }
    // Its workspaces stay beside it, never in a real installation's data folder.
    WorkspaceHome::setFolder(QString::fromStdString(executableFolder()));
    const int result = deckhandProductMain(int(rest.size()) - 1, rest.data());
    if (!screenshot.isEmpty() && !screenshotSaved) {
        std::fprintf(stderr, "no picture saved to %s\n", qPrintable(screenshot));
        return result ? result : 1;
    }
    return result;
}
