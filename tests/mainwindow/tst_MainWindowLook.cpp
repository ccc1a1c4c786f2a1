// Renders the R75 window on each page. Every page must draw more than a flat fill; with
// DECKHAND_SHOT_DIR set the pictures are also saved there as mainwin-<page>.png. Controls
// that share an area do not cover one another, the factory buttons are their pictures, and
// the Pro page's small EQ switch shows a caption tall enough to read.
#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>

#include <algorithm>

class TstMainWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppSettingsSubject::instance().initialiseSettings();
        AppSettings().setValue(QStringLiteral("ScaleFactor"), QStringLiteral("1"));
        QVERIFY(USBAudioAPI::instance().Init());
        FakeHid::reset();
    }

    void pagesRender_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("factory") << 1 << "English"
                                 << "factory-en";
        QTest::newRow("factory cn") << 1 << "Chinese"
                                    << "factory-cn";
        QTest::newRow("mobile") << 2 << "English"
                                << "mobile";
        QTest::newRow("live") << 3 << "English"
                              << "live";
        QTest::newRow("easy") << 4 << "English"
                              << "easy";
        QTest::newRow("pro audio") << 5 << "English"
                                   << "pro";
    }

    void pagesRender()
    {
        QFETCH(int, page);
        QFETCH(QString, language);
        QFETCH(QString, name);
        MainWindow_R75 window;
        AppSettingsSubject::instance().changeLanguage(language);
        window.setPage(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        const QImage image = window.grab().toImage();
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(QString::number(colours.size())));
        const QString dir = qEnvironmentVariable("DECKHAND_SHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(image.save(dir + QStringLiteral("/mainwin-") + name + QStringLiteral(".png")));
        }
    }

    // Controls that share a strip's or block's area never cover one another, at either scale
    // the settings offer most.
    void controlsDoNotOverlap_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        for (const char* scale : {"1", "1.5"}) {
            const QString tag = QStringLiteral(" at ") + QLatin1String(scale);
            QTest::newRow(qPrintable(QStringLiteral("pro HP: EQ and source") + tag))
                << 5 << scale << "Output_HP"
                << "widgetPushButtonGroup2"
                << "widgetToolButton";
            QTest::newRow(qPrintable(QStringLiteral("pro HP: EQ and gain") + tag))
                << 5 << scale << "Output_HP"
                << "widgetPushButtonGroup2"
                << "widgetLinkedVSlider";
            QTest::newRow(qPrintable(QStringLiteral("mobile compressor: MORE and BYPASS") + tag))
                << 2 << scale << "Effect_Compressor"
                << "buttonMore"
                << "compressBypass";
            QTest::newRow(qPrintable(QStringLiteral("live compressor: MORE and BYPASS") + tag))
                << 3 << scale << "Effect_Integration"
                << "buttonMore"
                << "compressBypass";
        }
    }

    void controlsDoNotOverlap()
    {
        QFETCH(int, page);
        QFETCH(QString, scale);
        QFETCH(QString, holder);
        QFETCH(QString, first);
        QFETCH(QString, second);
        AppSettings().remove(QStringLiteral("R75"));
        AppSettings().setValue(QStringLiteral("ScaleFactor"), scale);
        MainWindow_R75 window;
        window.setPage(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* pageWidget = window.form()->stackedWidget->currentWidget();
        auto* strip = pageWidget->findChild<QWidget*>(holder);
        QVERIFY(strip);
        auto* a = strip->findChild<QWidget*>(first);
        auto* b = strip->findChild<QWidget*>(second);
        QVERIFY(a && b);
        const auto area = [&window](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
        QTRY_VERIFY2_WITH_TIMEOUT(!area(a).isEmpty() && !area(b).isEmpty() && !area(a).intersects(area(b)),
                                  qPrintable(QStringLiteral("%1 %2x%3+%4+%5, %6 %7x%8+%9+%10")
                                                 .arg(first)
                                                 .arg(area(a).width())
                                                 .arg(area(a).height())
                                                 .arg(area(a).x())
                                                 .arg(area(a).y())
                                                 .arg(second)
                                                 .arg(area(b).width())
                                                 .arg(area(b).height())
                                                 .arg(area(b).x())
                                                 .arg(area(b).y())),
                                  5000);
    }

    // The Pro page's HP strip fits its EQ switch into the band between its source button
    // and its gain value, where the switch is only a few pixels tall: its picture spends that
    // height on the caption, whose letters stand out from the face around them.
    void proEqSwitchCaptionIsReadable_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("minimumHeight");
        QTest::newRow("1") << "1" << 5;
        QTest::newRow("1.5") << "1.5" << 7;
    }

    void proEqSwitchCaptionIsReadable()
    {
        QFETCH(QString, scale);
        QFETCH(int, minimumHeight);
        AppSettings().remove(QStringLiteral("R75"));
        AppSettings().setValue(QStringLiteral("ScaleFactor"), scale);
        MainWindow_R75 window;
        window.setPage(5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* strip = window.form()->stackedWidget->currentWidget()->findChild<QWidget*>(QStringLiteral("Output_HP"));
        QVERIFY(strip);
        auto* eq = strip->findChild<QWidget*>(QStringLiteral("widgetPushButtonGroup2"));
        QVERIFY(eq && eq->isVisible());
        // The rows where the caption's light grey stands out from the dark face and panel.
        const auto captionRows = [eq] {
            const QImage image = eq->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int top = -1;
            int bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) >= 100) {
                        top = top < 0 ? y : top;
                        bottom = y;
                        break;
                    }
                }
            }
            return top < 0 ? 0 : bottom - top + 1;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(captionRows() >= minimumHeight,
                                  qPrintable(QStringLiteral("caption %1 px high in a switch of %2x%3")
                                                 .arg(captionRows())
                                                 .arg(eq->width())
                                                 .arg(eq->height())),
                                  5000);
    }

    // The factory page's two buttons are their pictures: around a picture the page shows
    // through, with no face or frame of the style.
    void factoryButtonsShowOnlyTheirPictures()
    {
        MainWindow_R75 window;
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("English"));
        window.setPage(MainWindow_R75::PageFcty);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MainWindow_R75Form* form = window.form();
        QTRY_VERIFY_WITH_TIMEOUT(form->PageFctyPushButton1->width() > 10, 5000);
        const QImage image = window.grab().toImage();
        const QRgb page = image.pixel(form->PageFctyFrameBody->mapTo(&window, QPoint(2, 2)));
        for (QWidget* button : {static_cast<QWidget*>(form->PageFctyPushButton1),
                                static_cast<QWidget*>(form->PageFctyPushButton2)}) {
            for (const QPoint& corner : {QPoint(1, 1), QPoint(button->width() - 2, button->height() - 2)}) {
                const QRgb pixel = image.pixel(button->mapTo(&window, corner));
                QVERIFY2(pixel == page, qPrintable(QStringLiteral("%1 at %2,%3: %4 instead of %5")
                                                       .arg(button->objectName())
                                                       .arg(corner.x())
                                                       .arg(corner.y())
                                                       .arg(QColor(pixel).name())
                                                       .arg(QColor(page).name())));
            }
        }
    }

    // The page setPage opens is styled at once (its layout works on the styled sizes);
    // the hidden pages are styled when they are first shown and not ahead of that (their
    // style-sheet resolutions cost start-up time and memory), the dialogs at the latest
    // when they are shown, before their first paint.
    void pagesAndDialogsAreStyledWhenFirstShown()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        const QWidget* live = window.form()->stackedWidget->widget(MainWindow_R75::PageLive);
        for (const QWidget* widget : live->findChildren<QWidget*>())
            QVERIFY2(widget->testAttribute(Qt::WA_WState_Polished), qPrintable(widget->objectName()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto unstyled = [](QWidget* root) {
            QList<QWidget*> all = root->findChildren<QWidget*>();
            all << root;
            return std::count_if(all.cbegin(), all.cend(),
                                 [](const QWidget* w) { return !w->testAttribute(Qt::WA_WState_Polished); });
        };
        QWidget* mobile = window.form()->stackedWidget->widget(MainWindow_R75::PageMble);
        QVERIFY(unstyled(mobile) > 0);
        window.setPage(MainWindow_R75::PageMble);
        QCOMPARE(unstyled(mobile), 0);

        for (QWidget* dialog : std::initializer_list<QWidget*>{&window.settingsDialog(), &window.duckingWindow(),
                                                               &window.equalizerIn1(), &window.equalizerIn2(),
                                                               &window.equalizerHp(), &window.compressorDialog()}) {
            dialog->show();
            QCOMPARE(unstyled(dialog), 0);
            dialog->hide();
        }
    }
};

DECKHAND_TEST_MAIN(TstMainWindowLook)
#include "tst_MainWindowLook.moc"
