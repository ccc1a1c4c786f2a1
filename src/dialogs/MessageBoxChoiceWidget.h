#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QPushButton;

// Common body of the message boxes that offer exclusive choices as check boxes above
// the buttons Cancel and Ok: exactly one box is checked (and disabled, so that it cannot
// be unchecked), and both buttons report the current choice ("Item1", "Item2", ...).
class MessageBoxChoiceWidget : public QWidget
{
    Q_OBJECT

public:
    QString choice() const { return mChoice; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    // Builds the form: spacer 60, the block of `boxes` choices with its row stretch, a
    // spacer of `gapStretch`, the button row 55 and a spacer 60. The subclass connects its
    // slots by name, then checks the first choice.
    MessageBoxChoiceWidget(QWidget* parent, int boxes, int blockStretch, int gapStretch);

    void storeFont(const QFont& font);
    void setTexts(const QStringList& choices, const QString& cancel, const QString& ok);
    // A check box changed its state: the choice moves to it unless it was unchecked.
    void choose(int index, int state);
    QCheckBox* checkBox(int index) const { return mCheckBoxes.at(index); }

    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_PushButton1_clicked();
    void on_PushButton2_clicked();

private:
    QFont mFont;
    QString mChoice;
    QList<QCheckBox*> mCheckBoxes;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
};
