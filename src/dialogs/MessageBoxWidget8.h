#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// Body of a notice that something did not happen as the user expects: a title, one line
// of detail (shortened in its middle when it does not fit, such as a long path; whole in
// its tool tip and selectable), an optional note below it (in as many lines as it needs,
// made smaller where they would not fit) and the button Ok. It reports
// the button and leaves closing the box to its caller.
class MessageBoxWidget8 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget8(QWidget* parent = nullptr);

    MessageBoxWidget8* setFont(QFont font);
    MessageBoxWidget8* setLanguage(QString language);
    MessageBoxWidget8* setTitle(QString text);
    MessageBoxWidget8* setDetail(QString text);
    MessageBoxWidget8* setNote(QString text);

    QString title() const;
    QString detail() const { return mDetail; }
    QString note() const;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_PushButtonOk_clicked();

private:
    void showDetail();
    void showNote();

    QFont mFont;
    QFont mNoteFont;
    QString mDetail;
    QString mNote;
    QLabel* mLabelTitle = nullptr;
    QLabel* mLabelDetail = nullptr;
    QLabel* mLabelNote = nullptr;
    QPushButton* mPushButtonOk = nullptr;
};
