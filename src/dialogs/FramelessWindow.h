/*
 * Declares the window base that HeaderDialog builds on: settings with setters and inline getters,
 * plus Qt event handlers as protected overrides. dragWindow is the hook through which a subclass
 * filters moves; HeaderDialog decides at the mouse press, before it passes the event to this
 * class, and its override then forwards or drops the move.
 */
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPointF>
#include <QRect>

class QFrame;
class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Base of every dialog: a frameless, translucent QDialog with a drop shadow, a content
// frame, an optional title bar with minimise and close buttons and one body widget.
// It moves when dragged and resizes from a band along its edges.
class FramelessWindow : public QDialog
{
    Q_OBJECT

public:
    // The values are distinct bits and can be combined in one int: Minimize | Close is 3, and the
    // initial 2 of mTitleButtons equals Close alone.
    enum WindowButtonType
    {
        Minimize = 1,
        Close = 2
    };
    Q_ENUM(WindowButtonType)

    explicit FramelessWindow(QWidget* parent = nullptr);
    ~FramelessWindow() override;

    // Moves the window to its position at the press plus delta; subclasses may restrict
    // where a drag starts.
    virtual void dragWindow(QPointF delta);

    void setCentralWidget(QWidget* widget);
    QWidget* centralWidget() const { return mBodyWidget; }
    void setCloseResult(int code);
    int closeResult() const { return mCloseResult; }
    void setStretch(int titleStretch, int bodyStretch);
    void setMovable(bool on);
    bool isMovable() const { return mMovable; }
    void setResizable(bool on);
    bool isResizable() const { return mResizable; }
    void setAspectRatioLocked(bool on);
    bool isAspectRatioLocked() const { return mAspectRatioLocked; }
    // HeaderDialog reads this width when it fixes a class's base size and again at every
    // background paint, so a change after the first scaleTo moves the picture's inset but not the
    // base size.
    void setShadowWidth(int px);
    int shadowWidth() const { return mShadowWidth; }
    int grabBand() const { return mGrabBand; }
    void setTitleBackgroundColor(QColor colour);
    void setTitleColor(QColor colour);
    void setTitleButtons(int mask);
    int titleButtons() const { return mTitleButtons; }
    void setTitleBarMode(int mode);
    int titleBarMode() const { return mTitleBarMode; }
    // Hides QWidget::setParent, which is not virtual: a call through a QWidget pointer reaches
    // Qt's function and not this one.
    void setParent(QWidget* parent);
    int edgeMask() const { return mEdgeMask; }

signals:
    void buttonClicked(FramelessWindow::WindowButtonType button);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // HeaderDialog does not forward to this handler when its layout on show is switched off, so
    // work added here does not reach such dialogs.
    void showEvent(QShowEvent* event) override;

    void applyStyle();
    void layoutTitleBar();
    void resizeByDrag(QPointF delta);
    void updateEdgeCursor(QPointF position);

    QWidget* titleBar() const { return mTitleBar; }

private slots:
    void in_mButtonMinimize_clicked();
    void in_mButtonClose_clicked();

private:
    int mTitleBarMode = 0;
    QColor mTitleColor{161, 161, 161};
    QColor mTitleBackgroundColor{31, 31, 31};
    QColor mWindowBackgroundColor{31, 31, 31};
    QFont mTitleFont;
    int mShadowWidth = 20;
    QColor mShadowColor{31, 31, 31};
    int mShadowOffsetX = 0;
    int mShadowOffsetY = 0;
    bool mShadowEnabled = true;
    bool mMovable = true;
    bool mResizable = true;
    bool mAspectRatioLocked = false;
    int mTitleButtons = 2;
    int mTitleStretch = 1;
    int mBodyStretch = 10;
    int mCloseResult = 0;
    int mCornerRadius = 0;
    int mGrabBand = 30;
    int mAspectEdgeMask = 0;

    bool mPressed = false;
    bool mResizing = false;
    QPointF mPressGlobalPos;
    QRect mPressGeometry;
    int mEdgeMask = 0;

    QVBoxLayout* mOuterLayout = nullptr;
    QFrame* mContentFrame = nullptr;
    QVBoxLayout* mContentLayout = nullptr;
    QWidget* mTitleBar = nullptr;
    QHBoxLayout* mTitleLayout = nullptr;
    QLabel* mTitleLabel = nullptr;
    QPushButton* mButtonMinimize = nullptr;
    QPushButton* mButtonClose = nullptr;
    QVBoxLayout* mBodyLayout = nullptr;
    QWidget* mBodyWidget = nullptr;
    QGraphicsDropShadowEffect* mShadow = nullptr;
};
