#pragma once

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;

// Body of the "Delete workspace" confirmation: an icon, the title, the workspace name,
// a warning and the buttons Cancel and Ok. It reports the button used and leaves
// closing the box to its caller.
class MessageBoxWidget1 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget1(QWidget* parent = nullptr);

    MessageBoxWidget1* setFont(QFont font);
    MessageBoxWidget1* setLanguage(QString language);
    MessageBoxWidget1* setWorkspaceName(QString text);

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
    QLabel* mLabel3 = nullptr;
    QLabel* mLabel4 = nullptr;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
};
