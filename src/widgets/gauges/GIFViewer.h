#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QGridLayout;
class QLabel;

// Busy spinner: shows a still image turning about its centre by 10 degrees every 20 ms.
// Mode 0 turns the first image of the list; any other mode stands still.
// While hidden its timer rests; shown again, it first catches up with the ticks that
// passed meanwhile, so it shows the same frame as if it had turned all along.
class GIFViewer : public QWidget
{
    Q_OBJECT

public:
    explicit GIFViewer(QWidget* parent = nullptr, int mode = 0, QStringList imagePaths = QStringList());
    ~GIFViewer() override;

    void setImageList(QStringList imagePaths);
    void start();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void in_mTimer_timeout();

private:
    void showFrame();

    using Clock = std::chrono::steady_clock;
    static constexpr int kTickMs = 20;

    QGridLayout* mGridLayout;
    QLabel* mLabelMovie;
    int mMode;
    QStringList mImagePaths;
    QTimer mTimer;
    int mAngle = 0;
    // Set by start(): the spinner turns, whether or not its timer runs while hidden.
    bool mTurning = false;
    // When the last tick was counted.
    Clock::time_point mLastTick;
    // The first image scaled to the label, kept until the path or the label size changes.
    QString mScaledPath;
    QSize mScaledSize;
    QPixmap mScaled;
};
