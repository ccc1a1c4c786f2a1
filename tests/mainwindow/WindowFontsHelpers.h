#pragma once

// Helpers of the font census tests of the device windows (tst_WindowFonts,
// tst_WindowFontsOpened): either model's window on a page with its dialogs, the scales
// looked at, the boxes the Pro page asks and tells with, the height of a factory picture's
// dim line and where a factory picture is drawn.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/SingleInstanceManager.h"
#include "app/WorkspaceSubject.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "dialogs/MessageBoxS3M1.h"
#include "mainwindow/MainWindow_R75.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget7.h"
#include "models/zt40/MainWindow_ZT40.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "strips/input/AutoGainS1M1.h"
#include "support/FileChoiceRecorder.h"
#include "support/FirmwareManifest.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "support/TextFontCensus.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M1_ItemS1M1.h"
#include "widgets/controls/ToolButtonS1M2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>

#include <climits>
#include <memory>

namespace WindowFontsHelpers {

// A device window of either model on one of its pages, with its dialogs by name.
struct Window
{
    std::unique_ptr<MainWindow_Base> window;
    QStackedWidget* pages = nullptr;
    TabWidgetS1M1* settings = nullptr;
    DeviceType1* device = nullptr;
    QHash<QString, QWidget*> dialogs;
};

inline Window open(const QString& model, int page)
{
    Window w;
    if (model == QLatin1String("R75")) {
        auto* r75 = new MainWindow_R75;
        w.window.reset(r75);
        r75->setPage(page);
        w.pages = r75->form()->stackedWidget;
        w.settings = &r75->settingsDialog();
        w.device = &r75->device();
        w.dialogs = {{"ducking", &r75->duckingWindow()},
                     {"equalizer IN1", &r75->equalizerIn1()},
                     {"equalizer IN2", &r75->equalizerIn2()},
                     {"equalizer HP", &r75->equalizerHp()},
                     {"compressor", &r75->compressorDialog()}};
    } else {
        auto* zt40 = new MainWindow_ZT40;
        w.window.reset(zt40);
        zt40->setPage(page);
        w.pages = zt40->form()->stackedWidget;
        w.settings = &zt40->settingsDialog();
        w.device = &zt40->device();
        w.dialogs = {{"ducking", &zt40->duckingWindow()},        {"equalizer IN1", &zt40->equalizerIn1()},
                     {"equalizer IN2", &zt40->equalizerIn2()},   {"equalizer HP", &zt40->equalizerHp()},
                     {"compressor IN1", &zt40->compressorIn1()}, {"compressor IN2", &zt40->compressorIn2()},
                     {"expander IN1", &zt40->expanderIn1()},     {"expander IN2", &zt40->expanderIn2()},
                     {"denoise IN1", &zt40->denoiseIn1()},       {"denoise IN2", &zt40->denoiseIn2()}};
    }
    return w;
}

inline const QStringList kScales{QStringLiteral("1"), QStringLiteral("1.5")};

// Every page of both windows at each scale, as rows (model, page, scale, and a column named
// by the caller that is true where the page shows texts; the factory pages show pictures only
// and open nothing).
inline void addPageRows(const char* textsColumn)
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>(textsColumn);
    const struct
    {
        const char* model;
        const char* name;
        int page;
        bool texts;
    } pages[] = {
        {"R75", "Mobile", MainWindow_R75::PageMble, true}, {"R75", "Live", MainWindow_R75::PageLive, true},
        {"R75", "Pro", MainWindow_R75::PageProf, true},    {"R75", "factory", MainWindow_R75::PageFcty, false},
        {"R75", "Easy", MainWindow_R75::PageTyro, true},   {"ZT40", "factory", MainWindow_ZT40::PageFcty, false},
        {"ZT40", "Game", MainWindow_ZT40::PageGame, true}, {"ZT40", "Prof", MainWindow_ZT40::PageProf, true},
        {"ZT40", "HiFi", MainWindow_ZT40::PageHiFi, true}};
    for (const QString& scale : kScales)
        for (const auto& p : pages)
            QTest::addRow("%s %s at %s", p.model, p.name, qPrintable(scale)) << p.model << p.page << scale << p.texts;
}

// The workspace selector of the page's header bar.
inline ComboBoxS1M1* workspaceSelector(QWidget* window)
{
    for (auto* box : window->findChildren<ComboBoxS1M1*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// The first shown button of the given name.
inline QPushButton* shownButton(QWidget* root, const QString& name)
{
    for (auto* button : root->findChildren<QPushButton*>(name)) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

// What opens each message box of a device window; false when the window has no way to it.
inline bool openBox(QWidget* window, const QString& box)
{
    ComboBoxS1M1* selector = workspaceSelector(window);
    if (!selector)
        return false;
    if (box == QLatin1String("workspace delete")) {
        // The dustbin of a workspace in the open list.
        selector->showPopup();
        auto* list = selector->findChild<QListWidget*>();
        auto* row = list ? qobject_cast<ComboBoxS1M1_ItemS1M1*>(list->itemWidget(list->item(0))) : nullptr;
        if (!row)
            return false;
        row->deleteButton()->click();
    } else if (box == QLatin1String("workspace name taken")) {
        // A new workspace named as the current one ("New Workspace" is the list's row before
        // the last, in either language).
        const QString taken = selector->currentText();
        selector->setCurrentIndex(selector->count() - 2);
        if (!selector->isEditable())
            return false;
        QTest::keyClicks(selector, taken);
        QTest::keyClick(selector, Qt::Key_Return);
    } else if (box == QLatin1String("save or download")) {
        // The header bar keeps this button hidden; its box is built all the same.
        auto* download = window->findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceDownload"));
        if (!download)
            return false;
        download->click();
    } else if (box == QLatin1String("import")) {
        selector->triggerImportWorkspace();
    } else if (box == QLatin1String("export failed")) {
        // The header's workspace menu exports to a place below a regular file, which cannot
        // be written; the notice says so.
        ToolButtonS1M2* menuButton = nullptr;
        for (auto* button : window->findChildren<ToolButtonS1M2*>()) {
            if (button->isVisible())
                menuButton = button;
        }
        QAction* exportAction =
            menuButton ? menuButton->actionMenu()->findChild<QAction*>(QStringLiteral("Action7")) : nullptr;
        QFile plain(QDir::current().absoluteFilePath(QStringLiteral("plain.txt")));
        if (!exportAction || !plain.open(QIODevice::WriteOnly) || plain.write("plain") != 5)
            return false;
        plain.close();
        FileChoiceRecorder user({plain.fileName() + QStringLiteral("/out.workspace")});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed to copy file to target folder")));
        exportAction->trigger();
        return user.asked.size() == 1;
    } else if (box == QLatin1String("restore device defaults")) {
        auto* r75 = qobject_cast<MainWindow_R75*>(window);
        if (!r75)
            return false;
        r75->deviceSettingsPage().confirmRestoreDefault();
    } else {
        return false;
    }
    return true;
}

// How many rows of pixels the dim second line of a factory picture (the notice's line
// under its title, a button's subtitle) takes as the widget shows it: the last run of rows
// whose grey pixels are all no brighter than that line's grey, below the rows of the
// brighter title. 0 when there is none.
inline int dimLineHeight(QWidget* picture)
{
    const QImage image = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    enum Row { Empty, Dim, Bright };
    QList<Row> rows;
    for (int y = 0; y < image.height(); ++y) {
        Row row = Empty;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (qAbs(r - g) > 12 || qAbs(g - b) > 12 || g <= 100)
                continue; // not text: a colour, the card, its outline or the background
            row = g > 185 ? Bright : qMax(row, Dim);
            if (row == Bright)
                break;
        }
        rows.append(row);
    }
    int y = int(rows.size()) - 1;
    while (y >= 0 && rows.at(y) != Dim)
        --y;
    int height = 0;
    for (; y >= 0 && rows.at(y) == Dim; --y)
        ++height;
    return height;
}

// Where a widget draws the picture its style sheet names: the picture scaled down (never up)
// to fit the widget, keeping its shape, in the middle; in the coordinates of `to`.
inline QRect pictureRect(QWidget* widget, const QSize& picture, QWidget* to)
{
    QSize size = picture;
    if (size.width() > widget->width() || size.height() > widget->height())
        size = picture.scaled(widget->size(), Qt::KeepAspectRatio);
    QRect drawn(QPoint(), size);
    drawn.moveCenter(widget->rect().center());
    return drawn.translated(widget->mapTo(to, QPoint()));
}

} // namespace WindowFontsHelpers
