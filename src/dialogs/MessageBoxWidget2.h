#pragma once

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;

// Body of the "name already exists" question: the message, the workspace name and the
// buttons Overwrite and Cancel. It reports the button used and leaves closing the box to
// its caller.
class MessageBoxWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget2(QWidget* parent = nullptr);

    MessageBoxWidget2* setFont(QFont font);
    MessageBoxWidget2* setLanguage(QString language);
    MessageBoxWidget2* setWorkspaceName(QString text);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_PushButton1_clicked();
    void on_PushButton2_clicked();

private:
    QFont mFont;
    QLabel* mLabel1 = nullptr;
    QLabel* mLabel2 = nullptr;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
};
