// Saves pictures of the connector's pages (English and Chinese) and of the device picture
// into a folder, for looking at them (see scripts/shots.sh):
//   connector-shots <folder>
// It runs in a private, empty world (settings, temporary and runtime folders), with the
// fake hidapi and no device plugged in.
#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "device/USBAudioAPI.h"
#include "models/r75/R75_PrivateWidget6.h"
#include "resources/ResourceLoader.h"
#include "support/AppSettings.h"
#include "support/TestEnvironment.h"
#include "support/hid/FakeHid.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <hidapi/hidapi.h>

#include <cstdio>

namespace {

bool save(QWidget& widget, const QString& file)
{
    if (widget.grab().save(file)) {
        std::printf("%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

bool connectorPages(const QString& folder, const QString& language)
{
    AppSettings settings;
    settings.setValue("Language", language);
    settings.setValue("ScaleFactor", "1.5");
    settings.setValue("AutoCheckForUpdates", false);
    DeviceConnector connector;
    connector.showSeries("SeriesR", {{"R75", DeviceUsbId{"0x152A", "0x875C"}}});
    if (!QTest::qWaitForWindowExposed(&connector))
        return false;
    DeviceConnectorViewBase* view = connector.connectView();
    view->setVersionInfo("1.8.0", "1.10.0");
    view->setProgressText(language == "English" ? "Downloading  42%" : "下载中  42%");
    view->setProgress(42);
    view->setProgressMessages("12.6 MB / 30.0 MB  ( 2.1 MB/s )");
    const QStringList pages = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
    for (int i = 0; i < pages.size(); ++i) {
        view->setCurrentPage(i);
        QTest::qWait(20);
        const QString file = QStringLiteral("%1/conn-%2-page%3.png").arg(folder, language.left(2).toLower(), pages.at(i));
        if (!save(connector, file))
            return false;
    }
    return true;
}

bool devicePicture(const QString& folder)
{
    R75_PrivateWidget6 picture;
    picture.show();
    if (!QTest::qWaitForWindowExposed(&picture))
        return false;
    QTest::qWait(400); // its animation settles
    return save(picture, folder + QStringLiteral("/conn-device-picture.png"));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    TestEnvironment environment; // changes the working directory: the folder is made absolute first
    QApplication app(argc, argv);
    ResourceLoader::init();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    AppSettingsSubject::instance();
    GlobalFont::load({QStringLiteral(":/Font/SourceHanSansCN-Bold.ttf")});
    if (hid_init() != 0)
        return 1;
    USBAudioAPI::instance().Init();
    FakeHid::reset();
    const bool ok = connectorPages(folder, QStringLiteral("English")) && connectorPages(folder, QStringLiteral("Chinese"))
                    && devicePicture(folder);
    return ok ? 0 : 1;
}
