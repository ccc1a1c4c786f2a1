#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;

// Body of the factory-reset question: two exclusive choices (keep or clear the two user
// configurations) and the buttons Cancel and Ok, each reporting the current choice.
class MessageBoxWidget4 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget4(QWidget* parent = nullptr);

    MessageBoxWidget4* setFont(QFont font);
    MessageBoxWidget4* setLanguage(QString language);
    QString choice() const { return mChoice; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_PushButton1_clicked();
    void on_PushButton2_clicked();
    void on_CheckBox1_stateChanged(int arg1);
    void on_CheckBox2_stateChanged(int arg1);

private:
    void choose(QCheckBox* box, int state, const QString& choice);

    QFont mFont;
    QString mChoice;
    QList<QCheckBox*> mCheckBoxes;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
};
