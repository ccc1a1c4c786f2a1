#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// Body of the notice that a workspace cannot be saved: the title, where the workspace is
// (elided in the middle when long, whole in its tool tip and selectable), that the changes
// stay in the window and on the device, and the button Ok. It reports the button and
// leaves closing the box to its caller.
class MessageBoxWidget8 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget8(QWidget* parent = nullptr);

    MessageBoxWidget8* setFont(QFont font);
    MessageBoxWidget8* setLanguage(QString language);
    MessageBoxWidget8* setPath(QString path);
    QString path() const { return mPath; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_PushButton1_clicked();

private:
    void showPath();

    QFont mFont;
    QString mPath;
    QLabel* mLabel1 = nullptr;
    QLabel* mLabel2 = nullptr;
    QLabel* mLabel3 = nullptr;
    QPushButton* mPushButton1 = nullptr;
};
