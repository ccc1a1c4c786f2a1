// The emulated application: the product's own start-up, with emulated devices behind a
// fake hidapi instead of real hardware. Its options are read and removed here, before
// the product sees the command line:
//   --devices N      how many devices of the model are plugged in at start (default 1, 0 to 4)
//   --model M        the model plugged in: R75 (default) or ZT40; the product offers only
//                    the R75, so for a ZT40 the launcher adds that model to the device
//                    connector once the event loop runs
//   --auth-mode M    the devices' answer to "Auth": 0, -1, 1, 2 or 3 (default 2)
//   --silent         the devices answer nothing
//   --quit-after MS  quit the application after so many milliseconds (for tests)
//   --screenshot F   with --quit-after: save a picture of the screen to F just before
//   --quit-on-input  quit the application once a line (or the end) arrives on standard input,
//                    so a test that starts it decides when it ends, whatever the load
//   --level-rate MS  how often the devices stream their levels (default 50, 0 for never)
//   --report-window  print a line to the standard output when a device window is first
//                    exposed (for start-up measurements)
// Settings, workspaces, temporary files and the runtime folder (where the single-instance
// guard and its socket live) go into a folder of its own beside the executable, so a real
// installation is never touched and a real running copy never answers.
#include "connector/DeviceConnector.h"
#include "support/hid/FakeHid.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

int deckhandProductMain(int argc, char* argv[]);

namespace {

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

// Prints once, when the first window of a device's main window is exposed.
class WindowReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !mReported) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed() && isDeviceWindow(window)) {
                mReported = true;
                const auto elapsed = std::chrono::steady_clock::now() - gLaunched;
                std::printf("device window exposed after %lld ms\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
                std::fflush(stdout);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isDeviceWindow(const QWindow* window)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget->inherits("MainWindow_Base");
        return false;
    }

    bool mReported = false;
};

void installWindowReporter()
{
    if (gReportWindow)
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
    int levelRate = 50;
    QString screenshot;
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
            screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(arg, "--quit-on-input")) {
            quitOnInput = true;
        } else if (!std::strcmp(arg, "--level-rate") && i + 1 < argc) {
            if (!parseInt(argv[++i], 0, 60000, levelRate)) {
                std::fprintf(stderr, "--level-rate takes milliseconds\n");
                return 2;
            }
        } else if (!std::strcmp(arg, "--report-window")) {
            gReportWindow = true;
        } else if (!std::strcmp(arg, "--silent")) {
            silent = true;
        } else if (!std::strcmp(arg, "--help")) {
            std::printf("usage: %s [--model R75|ZT40] [--devices N] [--auth-mode M] [--silent] [--level-rate MS] [--report-window]\n"
                        "       [--quit-after MS [--screenshot FILE]] [--quit-on-input]\n",
                        argv[0]);
            return 0;
        } else {
            rest.push_back(argv[i]);
        }
    }
    rest.push_back(nullptr);

    const std::string home = executableFolder() + "/emulated-home";
    ::mkdir(home.c_str(), 0700);
    privateFolder(home + "/config", "XDG_CONFIG_HOME");
    privateFolder(home + "/data", "XDG_DATA_HOME");
    privateFolder(home + "/cache", "XDG_CACHE_HOME");
    privateFolder(home + "/tmp", "TMPDIR");
    privateFolder(home + "/runtime", "XDG_RUNTIME_DIR");

    for (int i = 0; i < devices; ++i) {
        const FakeHid::Device device = FakeHid::plug(model);
        device->setAuthMode(authMode);
        device->setSilent(silent);
        device->setLevelRate(levelRate);
    }
    gOfferZT40 = model == EmulatedModel::ZT40;
    if (quitAfter >= 0) {
        // Ends the event loop as the tray's Quit does, once the application runs.
        std::thread([quitAfter, screenshot] {
            std::this_thread::sleep_for(std::chrono::milliseconds(quitAfter));
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app,
                [screenshot] {
                    if (!screenshot.isEmpty())
                        if (QScreen* screen = QGuiApplication::primaryScreen())
                            screen->grabWindow(0).save(screenshot);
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
    return deckhandProductMain(int(rest.size()) - 1, rest.data());
}
