#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QGridLayout;
class QLabel;

// Busy spinner: shows a still image turning about its centre by 10 degrees every 20 ms.
// Mode 0 turns the first image of the list; any other mode stands still.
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

private slots:
    void in_mTimer_timeout();

private:
    void showFrame();

    QGridLayout* mGridLayout;
    QLabel* mLabelMovie;
    int mMode;
    QStringList mImagePaths;
    QTimer mTimer;
    int mAngle = 0;
    // The first image scaled to the label, kept until the path or the label size changes.
    QString mScaledPath;
    QSize mScaledSize;
    QPixmap mScaled;
    bool mFramePending = false;
};
