#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;

// Body of the save-and-download question: three exclusive choices (save the current
// workspace and download it, save as a new workspace and download it, download only) and
// the buttons Cancel and Ok, each reporting the current choice.
class MessageBoxWidget3 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget3(QWidget* parent = nullptr);

    MessageBoxWidget3* setFont(QFont font);
    MessageBoxWidget3* setLanguage(QString language);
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
    void on_CheckBox3_stateChanged(int arg1);

private:
    void choose(QCheckBox* box, int state, const QString& choice);

    QFont mFont;
    QString mChoice;
    QList<QCheckBox*> mCheckBoxes;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
};
