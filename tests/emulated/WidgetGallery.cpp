// Shows the control widgets and gauges side by side on one dark page and saves a
// picture of it: a visual check that they look like one product.
//   widget-gallery <output.png>
// With --settings it saves the settings dialog instead: every tab, in English and Chinese,
// at the scales 1 and 1.5, as <folder>/settings-<tab>-<language>-<scale>.png.
//   widget-gallery --settings <folder>
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "connector/UpdaterFirmwareM1.h"
#include "dialogs/CustomTabBar.h"
#include "dialogs/ScrollArea.h"
#include "dialogs/SettingsDevicePlaceholder.h"
#include "dialogs/TabWidgetS1M1.h"
#include "dialogs/WidgetAbout1.h"
#include "dialogs/WidgetAudio1.h"
#include "dialogs/WidgetSytem1.h"
#include "mainwindow/MainWindow_Base.h"
#include "widgets/controls/ButtonBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/PushButtonGroupS1M1.h"
#include "widgets/controls/PushButtonGroupS1M13.h"
#include "widgets/controls/PushButtonGroupS1M6.h"
#include "widgets/controls/PushButtonS1M1.h"
#include "widgets/controls/PushButtonS1M8.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/BatteryS1M1.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/CircleS1M1.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/GIFViewer.h"
#include "widgets/gauges/HSliderS1M1.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M3.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtMath>

namespace {

// Puts a caption above the widget in a box of their own and places the box in the grid. The
// layouts take over the parenting: the widget becomes a child of the box, and the box a child of
// the page that carries the grid. The widget is returned for further setup.
QWidget* cell(QGridLayout* grid, int row, int column, const QString& caption, QWidget* widget, QSize size)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    auto* label = new QLabel(caption);
    label->setStyleSheet(QStringLiteral("color: rgb(160,160,160); font-size: 11px;"));
    // With a fixed size the grid cannot stretch the widget, so the spare room of a cell goes to
    // the box around it.
    widget->setFixedSize(size);
    layout->addWidget(label);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    grid->addWidget(box, row, column);
    return widget;
}

// The settings dialog as the R75 window builds it, without touching any stored setting.
int saveSettingsShots(const QString& folder)
{
    // This mode takes its folder straight from the command line without PictureSetup::folder(), so
    // the folder is made here; saving a picture does not create missing folders.
    QDir().mkpath(folder);
    UpdaterFirmwareM1::instance()->mVersion = QStringLiteral("74.02.33.36.22");
    TabWidgetS1M1 dialog(nullptr, QStringLiteral("Settings"));
    dialog.setResizable(false);
    dialog.setFont(GlobalFont::font());
    dialog.setTabTexts(MainWindow_Base::settingsTabTexts());
    auto* system = new WidgetSytem1(nullptr, QStringLiteral("SettingsSystem"));
    auto* device = new SettingsDevicePlaceholder;
    auto* audio = new WidgetAudio1(nullptr, QStringLiteral("SettingsAudio"));
    auto* about = new WidgetAbout1(nullptr, QStringLiteral("SettingsAbout"));
    // The order of these four addTab calls must match the tabs list below, because the tabs are
    // clicked by index and the file names are taken from the same index.
    dialog.addTab(new ScrollArea<WidgetSytem1>(nullptr, system), QStringLiteral("System"));
    dialog.addTab(new ScrollArea<SettingsDevicePlaceholder>(nullptr, device), QStringLiteral("Device"));
    dialog.addTab(new ScrollArea<WidgetAudio1>(nullptr, audio), QStringLiteral("ASIO"));
    dialog.addTab(new ScrollArea<WidgetAbout1>(nullptr, about), QStringLiteral("About"));
    system->setFont(GlobalFont::font());
    system->selectScaleFactor(1.5f);
    system->setFollowSystemScale(true);
    system->setAutoCheckForUpdates(true);
    audio->setFont(GlobalFont::font());
    audio->setSampleRateList({44100, 48000, 96000}, 48000);
    audio->setBufferSizeList({64, 128, 256, 512, 1024}, 256);
    audio->setSafeMode(true);
    about->setFont(GlobalFont::font());
    about->setModel(QStringLiteral("R75"));
    const QStringList tabs{QStringLiteral("system"), QStringLiteral("device"), QStringLiteral("asio"),
                           QStringLiteral("about")};
    int saved = 0;
    // Two scales, two languages and four tabs make 16 pictures. One dialog is reused for all of
    // them, so each round only changes what differs from the one before.
    for (const double scale : {1.0, 1.5}) {
        dialog.setScaleFactor(scale);
        dialog.show();
        for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
            // The dialog and its pages are told about the language separately here. The device
            // page is the exception: it gets no language call.
            dialog.appSettingChanged(QString(), QStringLiteral("Language"), language);
            system->appSettingChanged(QString(), QStringLiteral("Language"), language);
            system->selectLanguage(language);
            audio->appSettingChanged(QString(), QStringLiteral("Language"), language);
            about->appSettingChanged(QString(), QStringLiteral("Language"), language);
            for (int tab = 0; tab < tabs.size(); ++tab) {
                // Clicking the tab button switches pages the way a user would, through the
                // button's own signal.
                dialog.tabBar()->button(tab)->click();
                // The event loop is never started in this mode, so layout and painting happen only
                // in these calls. Each round returns as soon as nothing is waiting and has a limit
                // of 20 ms, so the 20 rounds also catch events that earlier ones have caused.
                for (int i = 0; i < 20; ++i)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                // The scales 1.0 and 1.5 are written as "1" and "1.5", giving names such as
                // settings-system-english-1.5.png. All four parts are filled in by one arg() call,
                // so a percent sign in the folder name is not taken for a placeholder.
                const QString path = QStringLiteral("%1/settings-%2-%3-%4.png")
                                         .arg(folder, tabs.at(tab), language.toLower(), QString::number(scale));
                saved += dialog.grab().save(path) ? 1 : 0;
            }
        }
    }
    // The exit code is 0 only when every picture was written. The number must change together with
    // the lists of tabs, languages and scales.
    return saved == 16 ? 0 : 1;
}

} // namespace

// Runs in one of two modes: the settings pictures are made and the program ends without entering
// exec(), or the gallery page is built and saved from a timer.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    // The settings mode needs both the flag and the folder after it, hence at least three entries
    // in argv.
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--settings"))
        return saveSettingsShots(QString::fromLocal8Bit(argv[2]));
    // Here the argument names a picture file, not a folder. Its folder must already exist, as
    // nothing on this path creates it.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery.png");

    QWidget page;
    page.setObjectName(QStringLiteral("gallery"));
    // The selector ties the background to the page by its object name. A bare colour rule would be
    // inherited by the controls and change the look that is to be checked.
    page.setStyleSheet(QStringLiteral("QWidget#gallery { background-color: rgb(30,30,30); }"));
    auto* grid = new QGridLayout(&page);

    cell(grid, 0, 0, QStringLiteral("PushButtonGroupS1M1"), new PushButtonGroupS1M1, {160, 120});
    cell(grid, 0, 1, QStringLiteral("PushButtonGroupS1M6"), new PushButtonGroupS1M6, {160, 120});
    cell(grid, 0, 2, QStringLiteral("PushButtonGroupS1M13"), new PushButtonGroupS1M13, {120, 140});
    cell(grid, 0, 3, QStringLiteral("PushButtonS1M1"), new PushButtonS1M1, {140, 60});
    cell(grid, 0, 4, QStringLiteral("PushButtonS1M8"), new PushButtonS1M8, {160, 60});

    auto* selector = new ComboBoxS1M1;
    cell(grid, 1, 0, QStringLiteral("ComboBoxS1M1"), selector, {220, 36});
    // The second argument is the entry to select, and it is one of the listed items.
    selector->setItems({QStringLiteral("Default"), QStringLiteral("Podcast"), QStringLiteral("Live set")},
                       QStringLiteral("Podcast"));
    auto* combo = new ComboBoxS1M2;
    cell(grid, 1, 1, QStringLiteral("ComboBoxS1M2"), combo, {160, 36});
    combo->setItems({QStringLiteral("48000"), QStringLiteral("96000")}, QStringLiteral("48000"));
    cell(grid, 1, 2, QStringLiteral("ButtonBoxS1M1"), new ButtonBoxS1M1, {160, 60});
    cell(grid, 1, 3, QStringLiteral("ToolButtonS1M1"), new ToolButtonS1M1, {120, 36});
    auto* battery = new BatteryS1M1;
    cell(grid, 1, 4, QStringLiteral("BatteryS1M1"), battery, {80, 36});
    battery->setLevel(68);

    auto* dial = new DialS1M1;
    cell(grid, 2, 0, QStringLiteral("DialS1M1"), dial, {100, 100});
    dial->setValue(-12.0f);
    auto* dial3 = new DialS1M3;
    cell(grid, 2, 1, QStringLiteral("DialS1M3"), dial3, {100, 100});
    auto* hslider = new HSliderS1M1;
    cell(grid, 2, 2, QStringLiteral("HSliderS1M1"), hslider, {200, 40});
    auto* vslider = new VSliderS1M1;
    cell(grid, 2, 3, QStringLiteral("VSliderS1M1"), vslider, {60, 200});
    auto* meter = new VolumeMeterS1M1;
    cell(grid, 2, 4, QStringLiteral("VolumeMeterS1M1"), meter, {40, 200});
    meter->setLevelLeft(-120);
    meter->setLevelRight(-60);
    auto* meter3 = new VolumeMeterS1M3;
    cell(grid, 2, 5, QStringLiteral("VolumeMeterS1M3"), meter3, {40, 200});

    auto* chart = new Chart;
    cell(grid, 3, 0, QStringLiteral("Chart (equalizer)"), chart, {420, 200});
    // The chart is too wide for one column. Its parent is the box that cell() has just made, and
    // adding that box again moves it to span columns 0 to 2. The next cell in this row therefore
    // starts at column 3.
    grid->addWidget(chart->parentWidget(), 3, 0, 1, 3);
    // The order matters here: the axes come first, then the series that is drawn against them, and
    // last the points, which find their series by the name "curve".
    chart->initEqualizerAxes();
    chart->addSplineSeries(QStringLiteral("curve"), QColor(67, 207, 124), 2, Qt::SolidLine);
    QList<QPointF> points;
    for (int i = 0; i <= 60; ++i) {
        // Spreads 61 points evenly over a logarithmic axis from 20 to 20000: i = 0 gives 20, 20
        // gives 200, 40 gives 2000 and 60 gives 20000.
        const double f = 20.0 * qPow(1000.0, i / 60.0);
        // A sine between -6 and 6 that runs through slightly more than one period, since i / 9
        // ends at about 6.67 and a full period is about 6.28.
        points.append({f, 6.0 * qSin(i / 9.0)});
    }
    chart->setSplineSeriesPoints(QStringLiteral("curve"), points);
    cell(grid, 3, 3, QStringLiteral("CircleS1M1"), new CircleS1M1, {80, 80});
    cell(grid, 3, 4, QStringLiteral("GIFViewer"), new GIFViewer(nullptr, 1, {QStringLiteral(":/Icon/Loading.png")}),
         {64, 64});

    page.resize(1100, 800);
    page.show();
    // The page is the timer's context object, so the handler could not run after the page is gone.
    // The 600 ms leave time for layout and the first paint.
    QTimer::singleShot(600, &page, [&] {
        page.grab().save(out);
        app.quit();
    });
    return app.exec();
}
