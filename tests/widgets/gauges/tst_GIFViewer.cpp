/*
 * Checks a spinner that turns an image on a QTimer and shows each frame in a QLabel. The tests
 * rebuild the expected frame themselves and compare it with the label's pixmap, pixel by pixel.
 * The frame depends on the number of ticks, so most tests count ticks or bound their number by
 * clock readings instead of trusting wait times. The last two cover time spent hidden, when the
 * timer rests but the angle must still advance.
 */
#include "support/TestMain.h"
#include "widgets/gauges/GIFViewer.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QTransform>

namespace {

// The frame the spinner should show: the image scaled to the label and turned by angle.
QImage expectedFrame(const QString& path, const QSize& labelSize, int angle)
{
    // Scaling comes before turning, and both use smooth filtering. Exact equality needs the same
    // steps in the same order as the widget's, since another order gives other pixels.
    const QPixmap scaled = QPixmap(path).scaled(labelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPointF centre(scaled.width() / 2.0, scaled.height() / 2.0);
    QTransform transform;
    // QTransform applies the call made last to a point first: the centre moves to the origin, the
    // image turns, and the centre moves back.
    transform.translate(centre.x(), centre.y());
    transform.rotate(angle);
    transform.translate(-centre.x(), -centre.y());
    return scaled.transformed(transform, Qt::SmoothTransformation).toImage();
}

// The child is found by its object name, so renaming it in the widget makes this return null.
QLabel* labelOf(GIFViewer& viewer)
{
    return viewer.findChild<QLabel*>(QStringLiteral("labelMovie"));
}

QTimer* timerOf(GIFViewer& viewer)
{
    return viewer.findChild<QTimer*>(QStringLiteral("mTimer"));
}

} // namespace

class TstGIFViewer : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        // Mode 0 is the one that turns; an empty image list must be accepted too.
        GIFViewer viewer(nullptr, 0, {});
        QCOMPARE(viewer.objectName(), QStringLiteral("GIFViewer"));
        QCOMPARE(viewer.size(), QSize(300, 200));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(viewer.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        auto* layout = viewer.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 0);
        QLabel* label = labelOf(viewer);
        QVERIFY(label);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QVERIFY(label->text().isEmpty());
        QVERIFY(!timerOf(viewer)->isActive());
        GIFViewer named;
        // A name given by the user replaces the one set during construction.
        named.setObjectName(QStringLiteral("Spinner"));
        QCOMPARE(named.objectName(), QStringLiteral("Spinner"));
    }

    void otherModesStandStill()
    {
        // The image is a loadable one, so the empty label comes from mode 1 and not from a missing
        // picture.
        GIFViewer viewer(nullptr, 1, {QStringLiteral(":/Icon/Loading.png")});
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.start();
        QVERIFY(!timerOf(viewer)->isActive());
        QVERIFY(labelOf(viewer)->pixmap().isNull());
    }

    // Every 20 ms tick turns the image by 10 degrees; 36 ticks make one turn.
    void turnsTenDegreesATick()
    {
        const QString path = QStringLiteral(":/Icon/Loading.png");
        GIFViewer viewer(nullptr, 0, {path});
        viewer.resize(120, 80);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QLabel* label = labelOf(viewer);
        // The label fills the viewer without margins, which is why its size can serve for the
        // expected frame.
        QCOMPARE(label->size(), viewer.size());
        QList<QImage> frames;
        QTimer* timer = timerOf(viewer);
        // Slots run in the order they were connected. The viewer's own connection is older, so the
        // label already holds the new frame when this one copies it.
        connect(timer, &QTimer::timeout, &viewer, [&] { frames.append(label->pixmap().toImage()); });
        viewer.start();
        QCOMPARE(timer->interval(), 20);
        // 38 frames are the least that let two frames be compared one full turn later: index 36 is
        // tick 37, at 370 or 10 degrees, and index 37 is at 20.
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 38, 10000);
        // The first tick already shows 10 degrees, not the unturned image.
        QCOMPARE(frames[0], expectedFrame(path, label->size(), 10));
        QCOMPARE(frames[1], expectedFrame(path, label->size(), 20));
        // Without this check a spinner that stood still would pass the two comparisons below.
        QVERIFY(frames[0] != frames[1]);
        QCOMPARE(frames[36], frames[0]);
        QCOMPARE(frames[37], frames[1]);
    }

    void newImageListTakesEffectAtTheNextTick()
    {
        GIFViewer viewer(nullptr, 0, {QStringLiteral(":/Icon/Loading.png")});
        viewer.resize(100, 100);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QSignalSpy ticks(timerOf(viewer), &QTimer::timeout);
        viewer.start();
        QVERIFY(ticks.wait());
        const QString tick = QStringLiteral(":/Icon/tick.png");
        // The second path is the old image, so the comparison also proves that the first path is
        // the one shown.
        viewer.setImageList({tick, QStringLiteral(":/Icon/Loading.png")});
        QVERIFY(ticks.wait());
        // A new list does not reset the angle: after two ticks the new image appears at 20
        // degrees. The spy's count is used because a wait may cover more than one tick.
        const int angle = (ticks.count() * 10) % 360;
        QCOMPARE(labelOf(viewer)->pixmap().toImage(), expectedFrame(tick, QSize(100, 100), angle));
    }

    // A spinner without a loadable image shows nothing and keeps turning.
    void missingImageShowsNothing_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("no paths") << QStringList();
        QTest::newRow("unreadable") << QStringList{QStringLiteral(":/Icon/NoSuchPicture.png")};
    }

    void missingImageShowsNothing()
    {
        QFETCH(QStringList, paths);
        GIFViewer viewer(nullptr, 0, {QStringLiteral(":/Icon/Loading.png")});
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QSignalSpy ticks(timerOf(viewer), &QTimer::timeout);
        viewer.start();
        QVERIFY(ticks.wait());
        // A picture must be visible first; otherwise the empty label at the end could be one that
        // was never filled.
        QVERIFY(!labelOf(viewer)->pixmap().isNull());
        viewer.setImageList(paths);
        QVERIFY(ticks.wait());
        // The second tick shows that the timer goes on after the failed image and that the label
        // stays empty.
        QVERIFY(ticks.wait());
        QVERIFY(labelOf(viewer)->pixmap().isNull());
        QVERIFY(timerOf(viewer)->isActive());
    }

    // Hidden, the spinner's timer rests and nothing is drawn; shown again, it shows at once
    // the frame that the 20 ms ticks since the hide would have reached.
    void hiddenSpinnerCatchesUpWhenShown()
    {
        const QString path = QStringLiteral(":/Icon/Loading.png");
        GIFViewer viewer(nullptr, 0, {path});
        viewer.resize(90, 90);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QTimer* timer = timerOf(viewer);
        QElapsedTimer clock;
        clock.start();
        qint64 lastTickAt = 0;
        int ticks = 0;
        // The time of the last tick is the base from which the hidden ticks are worked out below.
        connect(timer, &QTimer::timeout, &viewer, [&] {
            lastTickAt = clock.elapsed();
            ++ticks;
        });
        viewer.start();
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 10000);
        viewer.hide();
        QVERIFY(!timer->isActive());
        const QImage before = labelOf(viewer)->pixmap().toImage();
        // Two ticks before the hide mean 20 degrees; the modulo keeps later counts within one
        // turn.
        const int angleAtHide = (ticks * 10) % 360;
        QCOMPARE(before, expectedFrame(path, QSize(90, 90), angleAtHide));
        const int hiddenTicks = ticks;
        QTest::qWait(200);
        QCOMPARE(ticks, hiddenTicks);
        QCOMPARE(labelOf(viewer)->pixmap().toImage(), before);

        // The viewer reads its own clock somewhere inside show(), so readings before and after
        // enclose that moment.
        const qint64 showFrom = clock.elapsed();
        viewer.show();
        const qint64 showTo = clock.elapsed();
        QVERIFY(timer->isActive());
        // The viewer counted from its last tick, at most a moment before the test saw it.
        const qint64 fewest = (showFrom - lastTickAt) / 20 - 1;
        // The extra tick on each side absorbs rounding. With the last tick at 60 ms and show()
        // between 265 and 275 ms, the bounds are 9 and 11.
        const qint64 most = (showTo - lastTickAt) / 20 + 1;
        // The wait of 200 ms is worth ten ticks, so a smaller number would mean the times were
        // taken wrongly.
        QVERIFY(fewest >= 8);
        // 36 ticks make a full turn. With a span that wide some candidate would match at each
        // angle, and the test could not fail.
        QVERIFY2(most - fewest < 36, "the hidden time was too uncertain to tell the frames apart");
        const QImage shown = labelOf(viewer)->pixmap().toImage();
        bool matched = false;
        for (qint64 n = fewest; n <= most && !matched; ++n)
            matched = shown == expectedFrame(path, QSize(90, 90), int((angleAtHide + 10 * n) % 360));
        QVERIFY2(matched, "the frame shown is not one the missed ticks would have reached");
    }

    // Started while hidden, the spinner counts from the start: the first frame shown is
    // the one of the ticks since then.
    void startedHiddenShowsTheFrameOfTheTicksSinceStart()
    {
        const QString path = QStringLiteral(":/Icon/Loading.png");
        GIFViewer viewer(nullptr, 0, {path});
        viewer.resize(90, 90);
        QElapsedTimer clock;
        clock.start();
        // start() on a hidden viewer must remember the time but leave the timer idle.
        viewer.start();
        QVERIFY(!timerOf(viewer)->isActive());
        QTest::qWait(200);
        const qint64 showFrom = clock.elapsed();
        viewer.show();
        const qint64 showTo = clock.elapsed();
        QVERIFY(timerOf(viewer)->isActive());
        // The test's clock starts just before start(), so its reading needs no base subtracted.
        // Shown at 203 ms, the lower bound is 203 / 20 - 1 = 9 ticks.
        const qint64 fewest = showFrom / 20 - 1;
        const qint64 most = showTo / 20 + 1;
        QVERIFY(most - fewest < 36);
        const QImage shown = labelOf(viewer)->pixmap().toImage();
        bool matched = false;
        // No tick was drawn before, so the angle counts from 0: 9 to 11 ticks give 90 to 110
        // degrees.
        for (qint64 n = fewest; n <= most && !matched; ++n)
            matched = shown == expectedFrame(path, QSize(90, 90), int((10 * n) % 360));
        QVERIFY2(matched, "the frame shown is not the one of the ticks since the start");
    }
};

DECKHAND_TEST_MAIN(TstGIFViewer)
#include "tst_GIFViewer.moc"
