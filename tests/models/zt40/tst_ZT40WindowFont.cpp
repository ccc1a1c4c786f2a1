// The ZT40 window carries the application font: children that no builder gives a font
// (the factory page, the Game and HiFi sections and preset panels) show its family, not
// the toolkit's default.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/GlobalFont.h"
#include "support/TestMain.h"

#include <QApplication>

using namespace ZT40WindowFixture;

class TstZT40WindowFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(prepareProcess());
        // The bundled fonts, as the application loads them at start.
        QVERIFY(GlobalFont::load({QStringLiteral(":/Font/NotoSans-Bold.ttf")}));
        QVERIFY2(GlobalFont::font().family() != QApplication::font().family(), qPrintable(GlobalFont::font().family()));
    }

    void init() { resetEachTest(QStringLiteral("1")); }

    void childrenCarryTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("child");
        for (const char* name : {"PageFctyLabel", "PageFctyPushButton1", "PageGameFieldInput", "PageGameWidgetConfigMenu",
                                 "PageHiFiWidgetConfigMenu"})
            QTest::newRow(name) << name;
    }
    void childrenCarryTheApplicationFamily()
    {
        QFETCH(QString, child);
        MainWindow_ZT40 window;
        QCOMPARE(window.font().family(), GlobalFont::font().family());
        // Also once shown (and polished under the window's style sheet).
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* widget = window.findChild<QWidget*>(child);
        QVERIFY(widget);
        QCOMPARE(widget->font().family(), GlobalFont::font().family());
    }
};

DECKHAND_TEST_MAIN(TstZT40WindowFont)
#include "tst_ZT40WindowFont.moc"
