// The settings dialog's tab bar, its scroll wrapper and the dialog itself: tab placement by
// weights, the current-tab signal, caption tables, scaling and moving by the title bar.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "dialogs/CustomTabBar.h"
#include "dialogs/ScrollArea.h"
#include "dialogs/TabWidgetS1M1.h"

#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// A page with a given number of rows.
class RowsPage : public QWidget
{
public:
    // ScrollArea is a template over its page type, and rowCount() is all this page offers beyond a
    // plain QWidget, so the number given here decides the height in wrapperHeight().
    explicit RowsPage(int rows) : mRows(rows) {}
    int rowCount() const { return mRows; }

private:
    int mRows;
};

// Gaps and tabs by turns: the entries at odd positions are the tabs, those at even positions the
// space around them. They add up to 600, so on a bar 600 wide one unit of weight is one pixel.
const QList<int> kNineWeights{60, 72, 64, 72, 64, 72, 64, 72, 60};

// Takes the first argument of each captured signal in the order of emission, so a whole run of
// currentChanged can be compared as one list.
QList<int> emitted(const QSignalSpy& spy)
{
    QList<int> indices;
    for (const QList<QVariant>& arguments : spy)
        indices.append(arguments.at(0).toInt());
    return indices;
}

// Maps a language to captions keyed by tab index. The dialog under test has four tabs, indices 0
// to 3, so of the "Outside" entries only index 1 reaches a tab.
TabWidgetS1M1::TabTexts captionTable()
{
    TabWidgetS1M1::TabTexts texts;
    texts.insert(QStringLiteral("English"), {{0, QStringLiteral("System")},
                                             {1, QStringLiteral("Device")},
                                             {2, QStringLiteral("ASIO")},
                                             {3, QStringLiteral("About")}});
    texts.insert(QStringLiteral("Chinese"), {{0, QStringLiteral("系统设置")},
                                             {1, QStringLiteral("设备设置")},
                                             {2, QStringLiteral("ASIO设置")},
                                             {3, QStringLiteral("关于")}});
    // Entries naming no tab are skipped.
    texts.insert(QStringLiteral("Outside"),
                 {{-1, QStringLiteral("minus")}, {4, QStringLiteral("four")}, {1, QStringLiteral("Inside")}});
    return texts;
}

QStringList captions(TabWidgetS1M1& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.tabBar()->count(); ++i)
        texts << dialog.tabBar()->button(i)->text();
    return texts;
}

// Delivers the event straight to the window, not to the child under the point, and returns once it
// is handled. The buttons argument is the state after the event, so a press passes Qt::LeftButton
// and a release Qt::NoButton.
void sendMouse(QWidget& window, QEvent::Type type, QPointF local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, window.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// The global position is passed on its own rather than derived from the local one, so the caller
// decides how far the pointer has travelled on the screen.
void hover(QWidget& window, QPointF local, QPointF global)
{
    QHoverEvent event(QEvent::HoverMove, local, global, local);
    QApplication::sendEvent(&window, &event);
}

} // namespace

// Each test builds its own widgets, so the tests share no state and can run singly.
class TstSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void tabsArePlacedByTheWeights()
    {
        CustomTabBar bar;
        bar.resize(600, 40);
        // The bar has to be visible: Qt holds back the resize event of a hidden widget until it is
        // shown, and the second resize below must take effect at once.
        bar.show();
        bar.setWeights(kNineWeights);
        for (const char* text : {"A", "B", "C", "D", "E"})
            bar.addTab(QLatin1String(text));
        const QRect beforeFifth = bar.button(4)->geometry();
        // Tab i starts after the first gap of 60 and i steps of 72 + 64 = 136, which gives 60,
        // 196, 332 and 468.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(bar.button(i)->geometry(), QRect(60 + 136 * i, 0, 72, 40));
        // The weights name four tabs; a fifth keeps whatever geometry it had.
        bar.resize(600, 41);
        QCOMPARE(bar.button(4)->geometry(), beforeFifth);
        QCOMPARE(bar.button(0)->geometry(), QRect(60, 0, 72, 41));
        // The font follows the height.
        QCOMPARE(bar.button(0)->font().pixelSize(), GlobalFont::fitPixelSizeToHeight(bar.font(), 30));
    }

    void withoutWeightsTabsShareTheWidth()
    {
        CustomTabBar bar;
        bar.resize(300, 30);
        bar.addTab(QStringLiteral("A"));
        bar.addTab(QStringLiteral("B"));
        bar.addTab(QStringLiteral("C"));
        // 300 split over three tabs gives 100 each, so the last starts at 200. No resize follows
        // the last addTab(), so adding a tab has to lay out the bar itself.
        QCOMPARE(bar.button(2)->geometry(), QRect(200, 0, 100, 30));
    }

    void currentIndexSignals()
    {
        CustomTabBar bar;
        QSignalSpy spy(&bar, &CustomTabBar::currentChanged);
        bar.addTab(QStringLiteral("A"));
        bar.addTab(QStringLiteral("B"));
        bar.addTab(QStringLiteral("C"));
        // The first tab becomes current when added; later ones do not change it.
        QCOMPARE(emitted(spy), QList<int>{0});
        QVERIFY(bar.button(0)->isChecked());
        spy.clear();

        // With three tabs the valid indices are 0 to 2. One below and one above must neither send
        // the signal nor move the checked tab.
        bar.setCurrentIndex(-1);
        bar.setCurrentIndex(3);
        QVERIFY(spy.isEmpty());
        QVERIFY(bar.button(0)->isChecked());

        bar.button(2)->click();
        bar.button(2)->click(); // the checked tab clicked again reports again
        bar.setCurrentIndex(1);
        QCOMPARE(emitted(spy), (QList<int>{2, 2, 1}));
        QVERIFY(bar.button(1)->isChecked());
        QVERIFY(!bar.button(2)->isChecked());
    }

    // The area is 400 high. With no rows or six the page just fills it; each row beyond six adds
    // 60, so seven give 460 and eight 400 + 120 = 520.
    void wrapperHeight_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("no rows") << 0 << 400;
        QTest::newRow("six rows") << 6 << 400;
        QTest::newRow("seven rows") << 7 << 460;
        QTest::newRow("eight rows") << 8 << 520;
    }

    void wrapperHeight()
    {
        QFETCH(int, rows);
        QFETCH(int, height);
        auto* page = new RowsPage(rows);
        ScrollArea<RowsPage> area(nullptr, page);
        area.resize(300, 400);
        area.show();
        QTRY_COMPARE(page->height(), height);
        QCOMPARE(page->minimumHeight(), height);
        QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(area.verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
        // A page that fits shows no scroll bar.
        QTRY_COMPARE(area.verticalScrollBar()->isVisible(), rows > 6);
        // The bar's proportions follow the width: s = 9, so 6.3 px wide.
        QVERIFY(area.verticalScrollBar()->styleSheet().contains(QStringLiteral("width: 6.3px;")));
    }

    void dialogPagesFollowTheTabs()
    {
        TabWidgetS1M1 dialog(nullptr, QStringLiteral("Settings"));
        auto* first = new QLabel(QStringLiteral("first"));
        auto* second = new QLabel(QStringLiteral("second"));
        dialog.addTab(first, QStringLiteral("One"));
        dialog.addTab(second, QStringLiteral("Two"));
        QCOMPARE(dialog.stackedWidget()->currentWidget(), first);
        dialog.tabBar()->button(1)->click();
        QCOMPARE(dialog.stackedWidget()->currentWidget(), second);
        // The current tab survives hiding and showing.
        dialog.show();
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.stackedWidget()->currentWidget(), second);
    }

    // Each row lists languages to apply one after another, so a later one works on what an earlier
    // one left. English then Outside replaces only caption 1; Chinese then French leaves the
    // Chinese captions, since the table has no French.
    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << QStringList{"English"} << QStringList{"System", "Device", "ASIO", "About"};
        QTest::newRow("Chinese") << QStringList{"Chinese"} << QStringList{"系统设置", "设备设置", "ASIO设置", "关于"};
        QTest::newRow("indices outside skipped")
            << QStringList{"English", "Outside"} << QStringList{"System", "Inside", "ASIO", "About"};
        QTest::newRow("missing language changes nothing")
            << QStringList{"Chinese", "French"} << QStringList{"系统设置", "设备设置", "ASIO设置", "关于"};
    }

    void captionsFollowTheLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QStringList, expected);
        TabWidgetS1M1 dialog(nullptr, QStringLiteral("Settings"));
        for (const char* title : {"t0", "t1", "t2", "t3"})
            dialog.addTab(new QWidget, QLatin1String(title));
        dialog.setTabTexts(captionTable());
        // The table alone changes nothing; the next language change does.
        QCOMPARE(captions(dialog), (QStringList{"t0", "t1", "t2", "t3"}));
        for (const QString& language : languages)
            dialog.appSettingChanged(QString(), QStringLiteral("Language"), language);
        // Same kind of value under another key: "Chinese" given for ScaleFactor must not be taken
        // for a language change.
        dialog.appSettingChanged(QString(), QStringLiteral("ScaleFactor"), QStringLiteral("Chinese"));
        QCOMPARE(captions(dialog), expected);
    }

    void scaleFactorSizesTheDialog()
    {
        TabWidgetS1M1 dialog(nullptr, QStringLiteral("Settings"));
        dialog.setScaleFactor(1.5);
        // The base size is 482 by 330. Times 1.5 that is 723 by 495; times 1.25 it is 602.5 by
        // 412.5, with the halves dropped. The second call starts again from the base size, not
        // from the enlarged one.
        QCOMPARE(dialog.minimumSize(), QSize(723, 495));
        QCOMPARE(dialog.size(), QSize(723, 495));
        dialog.setScaleFactor(1.25);
        QCOMPARE(dialog.size(), QSize(602, 412));
        // The base size was taken once: a later shadow width does not change it.
        TabWidgetS1M1 other(nullptr, QStringLiteral("Other"));
        other.setShadowWidth(5);
        other.setScaleFactor(1);
        QCOMPARE(other.size(), QSize(482, 330));
    }

    void movedByItsTitleBarOnly_data()
    {
        QTest::addColumn<bool>("fromTitleBar");
        QTest::newRow("title bar") << true;
        QTest::newRow("page") << false;
    }

    void movedByItsTitleBarOnly()
    {
        QFETCH(bool, fromTitleBar);
        TabWidgetS1M1 dialog(nullptr, QStringLiteral("Settings"));
        dialog.setResizable(false);
        dialog.addTab(new QWidget, QStringLiteral("One"));
        dialog.setGeometry(100, 100, 482, 330);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read once the window is exposed rather than assumed to be 100, 100, as the window system
        // may place it elsewhere.
        const QPoint start = dialog.geometry().topLeft();
        QWidget* titleBar = dialog.findChild<QPushButton*>(QStringLiteral("buttonClose"))->parentWidget();
        // The point on the page is half the width and 0.7 of the height, (241, 231) at 482 by 330,
        // well below the title bar.
        const QPointF local = fromTitleBar ? QPointF(titleBar->mapTo(&dialog, titleBar->rect().center()))
                                           : QPointF(dialog.width() / 2.0, dialog.height() * 0.7);
        hover(dialog, local, dialog.mapToGlobal(local));
        sendMouse(dialog, QEvent::MouseButtonPress, local, Qt::LeftButton);
        // The drag comes as a hover move between press and release, not as a mouse move, so the
        // dialog has to follow hover events. The global position is worked out before the dialog
        // moves.
        hover(dialog, local + QPointF(30, 40), dialog.mapToGlobal(local) + QPointF(30, 40));
        sendMouse(dialog, QEvent::MouseButtonRelease, local, Qt::NoButton);
        QCOMPARE(dialog.geometry().topLeft(), fromTitleBar ? start + QPoint(30, 40) : start);
    }
};

DECKHAND_TEST_MAIN(TstSettingsDialog)
#include "tst_SettingsDialog.moc"
