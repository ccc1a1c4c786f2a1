/*
 * Catches a window's first frame from inside an application-wide event filter, then polls until
 * the window is quiet and compares the two states. One record, mFrame, holds the window under
 * check, so windows are handled strictly one after another. The main window comes first; once it
 * has settled, the dialogs of its page are queued as steps, and each settled dialog is hidden
 * before the next step runs. When the queue is empty the totals are printed and the application
 * exits with the result. The filter has to be installed before the main window is shown.
 */
#include "emulated/FirstFrameCheck.h"

#include "dialogs/TabWidgetS1M1.h"
#include "emulated/PageFileName.h"
#include "mainwindow/MainWindow_R75.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// A window has settled once no widget in it has been laid out, resized, moved or restyled
// for kQuietMs, and nothing painted for as long (with levels streaming, the meters paint
// on: after kPaintingMs the layout alone counts), and not before kAtLeastMs after it was
// shown; it is taken as it is after the longest wait.
constexpr int kQuietMs = 600;
constexpr int kAtLeastMs = 1200;
constexpr int kPaintingMs = 3000;
constexpr int kAtMostMs = 20000;
// Settling is noticed up to one poll late, which only lengthens the wait.
constexpr int kPollMs = 100;
// Between a dialog hidden and the next one shown.
constexpr int kPauseMs = 300;

// Gives "QLabel:title" for a named widget and just "QLabel" for an unnamed one, so siblings can
// share a name; layoutOf() tells them apart.
QString widgetName(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char(':') + widget->objectName();
    return name;
}

// Returns -1 when the sizes differ, which the caller treats as a difference because it tests for
// 0. Two null images have the same empty size and return 0, so the caller must check for null
// itself. Both are converted to one 32-bit format so that a pixel can be compared as a single
// QRgb.
long differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            count += p[column] != q[column];
    }
    return count;
}

} // namespace

FirstFrameCheck::FirstFrameCheck(int openings, const QString& folder, QObject* parent)
    : QObject(parent), mOpenings(openings), mFolder(folder)
{}

void FirstFrameCheck::start()
{
    // The pointer out of every window's way: a hover shown a moment after the first frame
    // is no layout.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        QCursor::setPos(screen, area.right(), area.bottom());
    }
    // A filter on the application object sees the events of every widget and window before they
    // do, so nothing has to be registered per dialog.
    qApp->installEventFilter(this);
}

// Replaces the whole record, which drops the pictures of the window before, and starts all three
// timers so that their elapsed times are valid from the beginning. Call it before the window can
// paint, or its first frame is missed.
void FirstFrameCheck::arm(QWidget* window, const QString& name)
{
    mFrame = Frame();
    mFrame.window = window;
    mFrame.name = name;
    mFrame.armed = true;
    mFrame.sinceShow.start();
    mFrame.sincePaint.start();
    mFrame.sinceChange.start();
}

// Returns false to let an event go on to its receiver, and true only for the expose or update
// request that it has already delivered itself.
bool FirstFrameCheck::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The Show event arrives before the first expose, early enough to arm the check. mStarted
    // makes this happen once; dialogs are armed by their queued steps instead.
    if (type == QEvent::Show && !mStarted && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->inherits("MainWindow_Base")) {
            mStarted = true;
            mDeviceWindow = widget;
            const auto* r75 = qobject_cast<const MainWindow_R75*>(widget);
            mPage = QString::fromLatin1(r75 ? pageFileName(r75->currentPage()) : "window");
            arm(widget, QStringLiteral("window"));
        }
        return false;
    }
    // Null between two checks and after the window has been destroyed; events then pass untouched.
    QWidget* window = mFrame.window;
    if (!window)
        return false;
    const bool change = type == QEvent::LayoutRequest || type == QEvent::Resize || type == QEvent::Move ||
                        type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Show ||
                        type == QEvent::Hide || type == QEvent::Polish;
    // Changes in child widgets count too, since window() leads to their top-level window. Widgets
    // of another window don't restart the timer.
    if (change && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window)
        mFrame.sinceChange.restart();
    if (type == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == window) {
            mFrame.sincePaint.restart();
            // Tells the code below whether the request it is handling really painted the window
            // itself, not only a child.
            if (widget == window)
                mFramePainted = true;
            if (widget == window && mFrame.armed && !mInFrame) {
                // Not painted the way a window's frames are: taken as it is, and told.
                std::printf("first-frames: %s painted outside an expose or update request\n", qPrintable(mFrame.name));
                capture();
            }
        }
        return false;
    }
    // The frame is painted and put on the screen while the window handles its expose or
    // update request: handle it here, then grab the screen.
    const bool frameEvent = (type == QEvent::Expose && watched == window->windowHandle()) ||
                            (type == QEvent::UpdateRequest && watched == window);
    if (!frameEvent || !mFrame.armed || mInFrame)
        return false;
    // The handler sends paint events that come back through this filter. The flag keeps them from
    // capturing a frame that is only half done.
    mInFrame = true;
    mFramePainted = false;
    // Calling event() directly runs the handler now and bypasses the filters for this one event,
    // so control comes back right after the frame is finished.
    static_cast<QObject*>(watched)->event(event);
    mInFrame = false;
    // A request that painted nothing leaves the check armed for the next one. The window is tested
    // again because its handler may have destroyed it.
    if (mFramePainted && mFrame.window)
        capture();
    // The event has been handled above; returning false would deliver it a second time.
    return true;
}

// Reads the screen rather than using QWidget::grab(), which would paint the widget anew and hide
// what was really shown. The window frame is left out. Without a screen the result is a null
// image.
QImage FirstFrameCheck::grabScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        return {};
    const QRect area = window->geometry();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

FirstFrameCheck::Layout FirstFrameCheck::layoutOf(QWidget* window)
{
    Layout layout;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // findChildren() also returns hidden widgets and those of child windows; neither belongs
        // to the picture.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        QStringList path;
        for (QWidget* w = widget; w && w != window; w = w->parentWidget())
            path.prepend(widgetName(w));
        QString key = path.join(QLatin1Char('/'));
        // Widgets with the same path get "#2", "#3" and so on in the order they are found, so none
        // overwrites another. Keys match between two snapshots as long as that order stays the
        // same.
        for (int n = 2; layout.contains(key); ++n)
            key = path.join(QLatin1Char('/')) + QStringLiteral("#%1").arg(n);
        const QRect g = widget->geometry();
        const QFont f = widget->font();
        // A font has either a point size or a pixel size and reports -1 for the other, so both are
        // written. Positions are relative to the parent: a moved container doesn't mark its
        // children as moved.
        layout.insert(key, QStringLiteral("%1,%2 %3x%4 font %5/%6")
                               .arg(g.x())
                               .arg(g.y())
                               .arg(g.width())
                               .arg(g.height())
                               .arg(f.pointSizeF())
                               .arg(f.pixelSize()));
    }
    return layout;
}

void FirstFrameCheck::capture()
{
    // Disarmed first, so that later frames of this window only restart the timers and don't
    // replace the first picture.
    mFrame.armed = false;
    mFrame.first = grabScreen(mFrame.window);
    mFrame.firstLayout = layoutOf(mFrame.window);
    waitForQuiet();
}

void FirstFrameCheck::waitForQuiet()
{
    QTimer::singleShot(kPollMs, this, [this] {
        // A window destroyed while waiting is reported but not counted, and the queue goes on.
        if (!mFrame.window) {
            std::printf("first-frames: %s went away\n", qPrintable(mFrame.name));
            next();
            return;
        }
        const qint64 shown = mFrame.sinceShow.elapsed();
        // Example: 1300 ms after showing, with the last layout change 700 ms ago but a paint 100
        // ms ago, the wait goes on; from 3000 ms that paint no longer matters.
        const bool quiet = shown >= kAtLeastMs && mFrame.sinceChange.elapsed() >= kQuietMs &&
                           (mFrame.sincePaint.elapsed() >= kQuietMs || shown >= kPaintingMs);
        if (quiet || mFrame.sinceShow.elapsed() >= kAtMostMs)
            settled();
        else
            waitForQuiet();
    });
}

void FirstFrameCheck::settled()
{
    QWidget* window = mFrame.window;
    const QImage now = grabScreen(window);
    const Layout layout = layoutOf(window);
    const QString name = mPage + QLatin1Char('-') + mFrame.name;
    // mOrder keeps each name once, in order of first appearance, for the summary. The counter
    // starts at 0, so the first opening is #1.
    if (!mCount.contains(name))
        mOrder.append(name);
    const int index = ++mCount[name];
    const long pixels = differingPixels(mFrame.first, now);
    // Two failed grabs would compare as equal, so a null picture never counts as settled at once.
    const bool same = pixels == 0 && !now.isNull();
    QStringList moved;
    // This pass finds widgets that changed or appeared; the next one finds those that were there
    // at first and have gone.
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
        const QString before = mFrame.firstLayout.value(it.key(), QStringLiteral("hidden"));
        if (before != it.value())
            moved.append(QStringLiteral("%1: %2 -> %3").arg(it.key(), before, it.value()));
    }
    for (auto it = mFrame.firstLayout.cbegin(); it != mFrame.firstLayout.cend(); ++it)
        if (!layout.contains(it.key()))
            moved.append(QStringLiteral("%1: %2 -> hidden").arg(it.key(), it.value()));
    // The outermost widgets first: they tell where the interim layout starts.
    std::sort(moved.begin(), moved.end(), [](const QString& a, const QString& b) {
        const auto depth = [](const QString& line) {
            // Depth is the number of slashes before the first ": ", so "A/B: ..." has depth 1 and
            // sorts after "A: ...".
            return line.left(line.indexOf(QLatin1String(": "))).count(QLatin1Char('/'));
        };
        return depth(a) != depth(b) ? depth(a) < depth(b) : a < b;
    });
    if (same) {
        std::printf("first-frames: %s #%d settled at once\n", qPrintable(name), index);
    } else {
        ++mDiffering[name];
        if (!moved.isEmpty())
            ++mMoved[name];
        std::printf("first-frames: %s #%d first frame differs (%ld pixels, %d widgets moved)\n", qPrintable(name),
                    index, pixels, int(moved.size()));
        for (int i = 0; i < std::min<int>(int(moved.size()), 12); ++i)
            std::printf("    %s\n", qPrintable(moved.at(i)));
        if (!mFolder.isEmpty()) {
            // The process id keeps runs that share a folder from overwriting each other's
            // pictures.
            const QString stem = QDir(mFolder).filePath(
                QStringLiteral("%1-%2-%3").arg(name).arg(QCoreApplication::applicationPid()).arg(index));
            mFrame.first.save(stem + QStringLiteral("-first.png"));
            now.save(stem + QStringLiteral("-settled.png"));
        }
    }
    std::fflush(stdout);

    // The main window stays open, because the dialogs are opened from it. With another kind of
    // main window nothing is queued, and next() ends the check.
    if (window == mDeviceWindow) {
        if (auto* r75 = qobject_cast<MainWindow_R75*>(window))
            queueDialogs(*r75);
        next();
        return;
    }
    window->hide();
    // Clearing the record makes the filter ignore everything until the next step arms it.
    mFrame = Frame();
    QTimer::singleShot(kPauseMs, this, [this] { next(); });
}

// The page decides the list: PageMble and PageLive give five dialogs, PageProf four, other pages
// only the settings. With 3 openings on PageLive that makes 15 steps.
void FirstFrameCheck::queueDialogs(MainWindow_R75& window)
{
    const int page = window.currentPage();
    using Open = std::function<QWidget*(MainWindow_R75&)>;
    QList<QPair<QString, Open>> dialogs;
    dialogs.append({QStringLiteral("settings"), [](MainWindow_R75& w) -> QWidget* { return &w.settingsDialog(); }});
    if (page == MainWindow_R75::PageMble || page == MainWindow_R75::PageLive)
        dialogs.append({QStringLiteral("ducking"), [](MainWindow_R75& w) -> QWidget* { return &w.duckingWindow(); }});
    if (page == MainWindow_R75::PageMble || page == MainWindow_R75::PageLive || page == MainWindow_R75::PageProf) {
        dialogs.append({QStringLiteral("eq-in1"), [](MainWindow_R75& w) -> QWidget* { return &w.equalizerIn1(); }});
        dialogs.append({QStringLiteral("eq-in2"), [](MainWindow_R75& w) -> QWidget* { return &w.equalizerIn2(); }});
    }
    if (page == MainWindow_R75::PageProf)
        dialogs.append({QStringLiteral("eq-hp"), [](MainWindow_R75& w) -> QWidget* { return &w.equalizerHp(); }});
    if (page == MainWindow_R75::PageMble || page == MainWindow_R75::PageLive)
        dialogs.append(
            {QStringLiteral("compressor"), [](MainWindow_R75& w) -> QWidget* { return &w.compressorDialog(); }});

    QPointer<MainWindow_R75> guard(&window);
    // Each round opens every dialog once, so repeated openings of one dialog have the others in
    // between.
    for (int round = 0; round < mOpenings; ++round) {
        for (const auto& dialog : dialogs) {
            const QString name = dialog.first;
            // The steps run long after this function has returned, so they capture copies, and the
            // guard tells them when the window has gone.
            const Open open = dialog.second;
            mSteps.append([this, guard, name, open] {
                if (!guard) {
                    finish();
                    return;
                }
                // As the window opens them: shown and raised.
                QWidget* shown = open(*guard);
                // Armed before show(), which may already bring the first expose.
                arm(shown, name);
                shown->show();
                shown->raise();
            });
        }
    }
}

void FirstFrameCheck::next()
{
    if (mSteps.isEmpty()) {
        finish();
        return;
    }
    // The step is taken off the queue before it runs, and runs only that one; the following step
    // waits until settled() or a vanished window calls next() again.
    mSteps.takeFirst()();
}

// Also reached early when the main window has gone, leaving the remaining steps unrun. value()
// gives 0 for names that never differed.
void FirstFrameCheck::finish()
{
    qApp->removeEventFilter(this);
    int differing = 0;
    for (const QString& name : std::as_const(mOrder)) {
        std::printf("first-frames: %s: %d of %d first frames differ from the settled one, %d with widgets moved\n",
                    qPrintable(name), mDiffering.value(name), mCount.value(name), mMoved.value(name));
        differing += mDiffering.value(name);
    }
    std::fflush(stdout);
    QCoreApplication::exit(differing ? 1 : 0);
}
