/*
 * Builds a dialog without the system's window frame: a content frame with a drop shadow, a title
 * bar with its own buttons, and a body that takes one central widget. Hover moves drive both
 * dragging and resizing. While no button is down they pick the edge under the pointer and its
 * cursor; a left press keeps that edge together with the window's geometry, and later moves are
 * measured from there until a release. The title bar's label and buttons are placed by hand, so a
 * change of size or of the shown buttons runs the same layout step.
 */
#include "dialogs/FramelessWindow.h"

#include "app/GlobalFont.h"
#include "widgets/PendingLayouts.h"
#include "widgets/StyleSheets.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

FramelessWindow::FramelessWindow(QWidget* parent) : QDialog(parent)
{
    QWidget::setParent(parent);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The margin around the content frame has to be see-through, or the shadow would fall on an
    // opaque border.
    setAttribute(Qt::WA_TranslucentBackground);
    // Makes Qt send the HoverMove events that event() relies on for the edge cursor, dragging and
    // resizing.
    setAttribute(Qt::WA_Hover);

    mOuterLayout = new QVBoxLayout(this);
    mOuterLayout->setSpacing(0);
    // The margin is the room the shadow is drawn in, so it follows the shadow's width here, in
    // applyStyle and in setShadowWidth.
    mOuterLayout->setContentsMargins(mShadowWidth, mShadowWidth, mShadowWidth, mShadowWidth);
    mContentFrame = new QFrame(this);
    mContentFrame->setObjectName(QStringLiteral("contentWidget"));
    mContentFrame->installEventFilter(this);
    mOuterLayout->addWidget(mContentFrame);

    mContentLayout = new QVBoxLayout(mContentFrame);
    mContentLayout->setSpacing(0);
    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mTitleBar = new QWidget(mContentFrame);
    mContentLayout->addWidget(mTitleBar);
    mBodyLayout = new QVBoxLayout();
    mBodyLayout->setSpacing(0);
    mBodyLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->addLayout(mBodyLayout);
    // Item 0 is the title bar and item 1 the body, in the order they were added; setStretch counts
    // on the same order.
    mContentLayout->setStretch(0, mTitleStretch);
    mContentLayout->setStretch(1, mBodyStretch);

    mTitleLayout = new QHBoxLayout(mTitleBar);
    mTitleLayout->setSpacing(5);
    mTitleLayout->setContentsMargins(10, 0, 5, 0);
    mTitleLabel = new QLabel(mTitleBar);
    mTitleLabel->setAlignment(Qt::AlignCenter);
    mButtonMinimize = new QPushButton(mTitleBar);
    mButtonMinimize->setObjectName(QStringLiteral("buttonMinimize"));
    // layoutTitleBar takes a button's proportions from the close button's minimum size: 1 by 1
    // makes the buttons square.
    mButtonMinimize->setMinimumSize(1, 1);
    mButtonMinimize->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(mButtonMinimize, &QPushButton::clicked, this, &FramelessWindow::in_mButtonMinimize_clicked);
    mButtonMinimize->hide();
    mButtonClose = new QPushButton(mTitleBar);
    mButtonClose->setObjectName(QStringLiteral("buttonClose"));
    mButtonClose->setMinimumSize(1, 1);
    mButtonClose->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(mButtonClose, &QPushButton::clicked, this, &FramelessWindow::in_mButtonClose_clicked);

    mShadow = new QGraphicsDropShadowEffect(this);
    mShadow->setBlurRadius(mShadowWidth);
    mShadow->setColor(mShadowColor);
    mShadow->setOffset(mShadowOffsetX, mShadowOffsetY);
    mShadow->setEnabled(mShadowEnabled);
    mContentFrame->setGraphicsEffect(mShadow);

    applyStyle();
}

FramelessWindow::~FramelessWindow() = default;

void FramelessWindow::applyStyle()
{
    // In title bar mode 0 layoutTitleBar later replaces this window sheet with one that has the
    // background colour and rounded corners.
    setStyleSheet(QStringLiteral("QWidget{background:transparent;}"));
    mContentFrame->setStyleSheet(QStringLiteral("QFrame#contentWidget{border:1px solid rgb(70,70,70);}"));
    mTitleLabel->setStyleSheet(QStringLiteral("background:transparent; color: rgb(161,161,161);"));
    mButtonMinimize->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; image: url(:/Icon/min.svg); }"));
    mButtonClose->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; image: url(:/Icon/close.svg); }"));
    mTitleBar->setStyleSheet(
        QStringLiteral("background: %1; color: %2;").arg(mTitleBackgroundColor.name(), mTitleColor.name()));
    mTitleLabel->setFont(mTitleFont);
    mTitleLabel->setStyleSheet(QStringLiteral("background:transparent; color: %1;").arg(mTitleColor.name()));
    mShadow->setBlurRadius(mShadowWidth);
    mShadow->setColor(mShadowColor);
    mShadow->setOffset(mShadowOffsetX, mShadowOffsetY);
    mShadow->setEnabled(mShadowEnabled);
    mOuterLayout->setContentsMargins(mShadowWidth, mShadowWidth, mShadowWidth, mShadowWidth);
}

// delta is the whole way since the press and is added to the geometry of the press, not to the
// current position, so rounding does not add up over a long drag.
void FramelessWindow::dragWindow(QPointF delta)
{
    const QPointF target = QPointF(mPressGeometry.topLeft()) + delta;
    move(int(std::lround(target.x())), int(std::lround(target.y())));
}

void FramelessWindow::setCentralWidget(QWidget* widget)
{
    if (!widget)
        return;
    // The previous widget goes at a later turn of the event loop, so it may be replaced from
    // within one of its own slots.
    if (mBodyWidget) {
        mBodyLayout->removeWidget(mBodyWidget);
        mBodyWidget->deleteLater();
    }
    mBodyWidget = widget;
    mBodyLayout->addWidget(widget);
}

void FramelessWindow::setCloseResult(int code)
{
    mCloseResult = code;
}

void FramelessWindow::setStretch(int titleStretch, int bodyStretch)
{
    mTitleStretch = titleStretch;
    mBodyStretch = bodyStretch;
    mContentLayout->setStretch(0, mTitleStretch);
    mContentLayout->setStretch(1, mBodyStretch);
}

void FramelessWindow::setMovable(bool on)
{
    mMovable = on;
}

void FramelessWindow::setResizable(bool on)
{
    mResizable = on;
}

void FramelessWindow::setAspectRatioLocked(bool on)
{
    mAspectRatioLocked = on;
    // 10 is right (2) plus bottom (8): with the ratio locked, the bottom right corner is the one
    // place that resizes.
    mAspectEdgeMask = on ? 10 : 0;
}

void FramelessWindow::setShadowWidth(int px)
{
    mShadowWidth = px;
    // The band is counted from the window's outer edge, shadow included. A shadow of 20 gives 30,
    // which reaches 10 pixels into the content frame.
    mGrabBand = px + 10;
    mOuterLayout->setContentsMargins(px, px, px, px);
    mShadow->setBlurRadius(px);
}

void FramelessWindow::setTitleBackgroundColor(QColor colour)
{
    mTitleBackgroundColor = colour;
    applyStyle();
}

void FramelessWindow::setTitleColor(QColor colour)
{
    mTitleColor = colour;
    applyStyle();
}

// Bit 1 of mask shows the minimise button and bit 2 the close button, so 3 shows both. Visibility
// is set before the layout, which gives room only to buttons that are not hidden.
void FramelessWindow::setTitleButtons(int mask)
{
    mTitleButtons = mask;
    mButtonMinimize->setVisible(mask & 1);
    mButtonClose->setVisible(mask & 2);
    layoutTitleBar();
}

void FramelessWindow::setTitleBarMode(int mode)
{
    mTitleBarMode = mode;
    if (mode == 0) {
        mTitleBar->show();
    } else if (mode == 1) {
        mTitleBar->hide();
        // Without a title bar the frame loses its border as well, and layoutTitleBar no longer
        // touches the window's sheet.
        mContentFrame->setStyleSheet(QString());
    }
}

void FramelessWindow::setParent(QWidget* parent)
{
    // One move, straight to a frameless dialog of parent: every move of a finished window
    // styles all of it again, even a move to where it already is.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
    if (parent == parentWidget() && windowFlags() == flags)
        return;
    // The form with flags is needed: setParent with a parent alone resets the window flags, and
    // the dialog would become an embedded child. Qt hides a widget it moves, so it must be shown
    // again.
    QWidget::setParent(parent, flags);
}

// Places the buttons from the right edge inwards and centres the title between equal margins. For
// a bar of 400 by 40 with square buttons, b is 36 and d is 4: close lands at x 360, minimise at
// 320, and the label runs from 80 to 320.
void FramelessWindow::layoutTitleBar()
{
    if (!mTitleBar || !mTitleLabel)
        return;
    const int H = mTitleBar->height();
    const int W = mTitleBar->width();
    const int b = int(0.9 * H);
    const int d = int(0.1 * H);
    int w = b;
    // The check keeps a minimum height of 0 from dividing by zero; the button is then square.
    if (mButtonClose->minimumHeight() > 0)
        w = b * mButtonClose->minimumWidth() / mButtonClose->minimumHeight();
    const int y = (H - b) / 2;
    int x = W;
    // isVisibleTo also holds before the dialog is on screen, where isVisible would be false and
    // the buttons would get no place.
    if ((mTitleButtons & 2) && mButtonClose->isVisibleTo(this)) {
        x = W - w - d;
        mButtonClose->setGeometry(x, y, w, b);
    }
    if ((mTitleButtons & 1) && mButtonMinimize->isVisibleTo(this)) {
        x = x - (w + d);
        mButtonMinimize->setGeometry(x, y, w, b);
    }
    // The space the buttons take on the right, W - x, is left free on the left too, so the text is
    // centred in the whole bar.
    mTitleLabel->setGeometry(W - x, 0, 2 * x - W, H);
    if (mTitleLabel->height() > 0) {
        QFont font = mTitleLabel->font();
        // The text takes 90 percent of the size that fits, and at least 1, since Qt accepts only
        // pixel sizes above zero.
        font.setPixelSize(qMax(1, GlobalFont::fitPixelSizeToHeight(font, mTitleLabel->height()) * 90 / 100));
        mTitleLabel->setFont(font);
    }
    mCornerRadius = int(0.2 * H);
    if (mTitleBarMode == 0) {
        const QString sheet = QStringLiteral("QWidget{background:%1;border-radius:%2px;}")
                                  .arg(mWindowBackgroundColor.name())
                                  .arg(mCornerRadius);
        StyleSheets::setIfChanged(this, sheet);
    }
}

// No layout holds the label and the buttons, so they would stay at their old places without this.
void FramelessWindow::resizeEvent(QResizeEvent*)
{
    layoutTitleBar();
}

void FramelessWindow::showEvent(QShowEvent*)
{
    layoutTitleBar();
}

// Adds up the edges near the pointer: left 1, right 2, top 4, bottom 8. A corner is the sum of
// two, so 5 is top left and 10 bottom right. The result stays in mEdgeMask for the next
// mousePressEvent.
void FramelessWindow::updateEdgeCursor(QPointF position)
{
    if (!mResizable)
        return;
    int mask = 0;
    if (position.x() < mGrabBand)
        mask |= 1;
    if (position.x() > width() - mGrabBand)
        mask |= 2;
    if (position.y() < mGrabBand)
        mask |= 4;
    if (position.y() > height() - mGrabBand)
        mask |= 8;
    mEdgeMask = mask;
    // With the ratio locked the mask must match exactly: the right edge alone gives 2, not 10, and
    // counts as no edge.
    if (mAspectEdgeMask != 0 && mEdgeMask != mAspectEdgeMask) {
        mEdgeMask = 0;
        setCursor(Qt::ArrowCursor);
        return;
    }
    switch (mEdgeMask) {
    case 1:
    case 2:
        setCursor(Qt::SizeHorCursor);
        break;
    case 4:
    case 8:
        setCursor(Qt::SizeVerCursor);
        break;
    case 5:
    case 10:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 6:
    case 9:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

bool FramelessWindow::event(QEvent* event)
{
    if (event->type() == QEvent::HoverMove) {
        auto* hover = static_cast<QHoverEvent*>(event);
        if (mPressed) {
            // Global positions are used because the window itself moves during the drag, which
            // would shift local ones.
            const QPointF delta = hover->globalPosition() - mPressGlobalPos;
            if (mResizing)
                resizeByDrag(delta);
            else if (mMovable)
                dragWindow(delta);
        } else {
            updateEdgeCursor(hover->position());
        }
    }
    if (event->type() == QEvent::Show) {
        // The show handlers (this class's and the dialogs') have laid the body out for its
        // size; the layout work that left waiting runs before the dialog reaches the screen.
        const bool handled = QDialog::event(event);
        PendingLayouts::runNow();
        return handled;
    }
    return QDialog::event(event);
}

void FramelessWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        mPressed = true;
        mPressGlobalPos = event->globalPosition();
        mPressGeometry = geometry();
        // The edge comes from the last hover move before the press; a press away from the edges
        // leaves the drag to move the window.
        mResizing = mEdgeMask != 0 && mResizable;
    }
    QDialog::mousePressEvent(event);
}

// The release of whichever button ends the drag. The edge is forgotten too, until the next hover
// move finds it again.
void FramelessWindow::mouseReleaseEvent(QMouseEvent* event)
{
    mPressed = false;
    mResizing = false;
    mEdgeMask = 0;
    unsetCursor();
    QDialog::mouseReleaseEvent(event);
}

// Works from the geometry at the press, so a drag past the minimum size and back follows the
// pointer again. The left and top edges also move the window, which keeps the opposite edge in
// place.
void FramelessWindow::resizeByDrag(QPointF delta)
{
    QRect r = mPressGeometry;
    const int mw = minimumWidth();
    const int mh = minimumHeight();
    if (mEdgeMask & 1) {
        // QRect's right is left + width - 1, so right - mw + 1 is the furthest left may go. From
        // left 100, width 300 and a minimum of 200, a drag of 150 stops at 200 instead of 250.
        const int left = int(qMin(double(r.right() - mw + 1), r.left() + delta.x()));
        r.setLeft(left);
        move(left, r.top());
    }
    if (mEdgeMask & 2)
        r.setRight(int(r.right() + delta.x()));
    if (mEdgeMask & 4) {
        const int top = int(qMin(double(r.bottom() - mh + 1), r.top() + delta.y()));
        r.setTop(top);
        move(r.left(), top);
    }
    if (mEdgeMask & 8)
        r.setBottom(int(r.bottom() + delta.y()));
    // The left and top edges were held to the minimum above; this does it for the right and bottom
    // ones.
    if (r.width() < mw)
        r.setWidth(mw);
    if (r.height() < mh)
        r.setHeight(mh);
    // The ratio comes from the minimum size; without a minimum height there is none to keep.
    if (mAspectRatioLocked && mAspectEdgeMask != 0 && mh > 0)
        r.setWidth(r.height() * mw / mh);
    // Only the size is left to set, as the position was moved above. With the ratio locked and a
    // minimum of 400 by 200, a height of 300 gives a width of 600.
    resize(r.size());
}

void FramelessWindow::in_mButtonMinimize_clicked()
{
    // Code that runs during showMinimized may delete the dialog; the signal is sent only if it
    // still exists.
    QPointer<FramelessWindow> self(this);
    showMinimized();
    if (self)
        emit buttonClicked(Minimize);
}

void FramelessWindow::in_mButtonClose_clicked()
{
    QPointer<FramelessWindow> self(this);
    // done emits its own signals first, and a slot there may delete the dialog. buttonClicked
    // therefore comes after the result is set, and only if the dialog survived.
    done(mCloseResult);
    if (self)
        emit buttonClicked(Close);
}
