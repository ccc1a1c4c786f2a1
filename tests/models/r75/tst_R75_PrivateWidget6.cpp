/*
 * Checks a widget that draws a device picture with 54 moving dots over it. The dots are described
 * for a base size of 205 by 427 and stretched to the widget's size, across and down separately,
 * once it is shown. A timer then moves a start and an end index through the scaled list. The tests
 * follow that path: description, scaling, ticks before and after there is a scaled list, and the
 * drawing itself.
 */
#include "models/r75/R75_PrivateWidget6.h"
#include "support/TestMain.h"

#include <QImage>

class TstR75_PrivateWidget6 : public QObject
{
    Q_OBJECT

private slots:
    void dotsFromDescription()
    {
        R75_PrivateWidget6 widget;
        const QList<QRectF> dots = widget.dots();
        QCOMPARE(dots.size(), 54);
        QCOMPARE(dots.first(), QRectF(74.28, 111.46, 3.4, 3.4));
        QCOMPARE(dots.at(36), QRectF(43.1, 219.17, 3.4, 3.4));
        QCOMPARE(dots.last(), QRectF(52.7, 402.7, 3.4, 3.4));
        QCOMPARE(widget.size(), QSize(205, 427));
    }

    void scaling_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::newRow("double") << QSize(410, 854) << 2.0 << 2.0;
        // Only the height doubles here, so code that used one factor for both directions would
        // fail.
        QTest::newRow("taller only") << QSize(205, 854) << 1.0 << 2.0;
        QTest::newRow("base") << QSize(205, 427) << 1.0 << 1.0;
    }
    void scaling()
    {
        QFETCH(QSize, size);
        QFETCH(double, sx);
        QFETCH(double, sy);
        R75_PrivateWidget6 widget;
        widget.show();
        widget.resize(size);
        QTRY_COMPARE(widget.scaledDots().size(), 54);
        for (int i = 0; i < 54; ++i) {
            const QRectF base = widget.dots().at(i);
            const QRectF scaled = widget.scaledDots().at(i);
            QVERIFY(qFuzzyCompare(scaled.x(), base.x() * sx));
            QVERIFY(qFuzzyCompare(scaled.y(), base.y() * sy));
            QVERIFY(qFuzzyCompare(scaled.width(), base.width() * sx));
            QVERIFY(qFuzzyCompare(scaled.height(), base.height() * sy));
        }
    }

    // Never shown, nothing is scaled: the ticks must leave the indices alone (no
    // division by zero).
    void ticksWithoutScaledDots()
    {
        R75_PrivateWidget6 widget;
        QVERIFY(widget.scaledDots().isEmpty());
        // Waiting runs the event loop, so the timer can tick while the list is still empty.
        QTest::qWait(180);
        QCOMPARE(widget.startIndex(), 0);
        QCOMPARE(widget.endIndex(), 0);
    }

    void ticksRunWithinTheList()
    {
        R75_PrivateWidget6 widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_COMPARE(widget.scaledDots().size(), 54);
        bool moved = false;
        for (int round = 0; round < 30; ++round) {
            QTest::qWait(55);
            QVERIFY(widget.endIndex() >= 0 && widget.endIndex() < 54);
            // The start index may reach 54, one past the last dot, while the end index must stay a
            // valid position.
            QVERIFY(widget.startIndex() >= 0 && widget.startIndex() <= 54);
            // Remembered over all rounds, because an index that has wrapped round may read 0 again
            // in the last one.
            moved = moved || widget.endIndex() != 0;
        }
        QVERIFY(moved);
    }

    void paintsPictureAndDots()
    {
        R75_PrivateWidget6 widget;
        widget.resize(410, 854);
        QImage image(410, 854, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the widget's background out; otherwise
        // the corner could not stay transparent.
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The body of the device is drawn; the corner outside its rounded frame stays clear.
        QVERIFY(qAlpha(image.pixel(205, 600)) > 0);
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    }
};

DECKHAND_TEST_MAIN(TstR75_PrivateWidget6)
#include "tst_R75_PrivateWidget6.moc"
