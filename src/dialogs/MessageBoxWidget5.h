#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// Body of the firmware update offer: the available and the current version, the buttons
// Cancel and Update, and a check box that switches the automatic update check off.
// It reports what the user did and leaves closing the box to its caller.
class MessageBoxWidget5 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget5(QWidget* parent = nullptr);

    MessageBoxWidget5* setFont(QFont font);
    MessageBoxWidget5* setLanguage(QString language);
    MessageBoxWidget5* setVersion(QString current, QString available);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_PushButton1_clicked();
    void on_PushButton2_clicked();
    void on_CheckBox_stateChanged(int arg1);

private:
    QFont mFont;
    QString mLanguage;
    QLabel* mLabel1 = nullptr;
    QLabel* mLabel2 = nullptr;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
    QCheckBox* mCheckBox = nullptr;
};
