#pragma once

#include <QFont>

#include <QString>
#include <QTimer>
#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// Seven switches of an input strip, each with its own off and on face; all but INST and 48V
// report how they were clicked.
class PushButtonGroupS1M13 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M13(QWidget* parent = nullptr);
    ~PushButtonGroupS1M13() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M13* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M13* setFont(const QFont& font);
    PushButtonGroupS1M13* setLanguage(const QString& language);

signals:
    void mouseClickEvent(QString button, QString event);
    void stateChanged(QString button, QString state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void clickTimeout();
    void on_PushButtonINST_clicked(bool checked);
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonNC_clicked(bool checked);
    void on_PushButtonEQ_clicked(bool checked);
    void on_PushButtonCOMP_clicked(bool checked);
    void on_PushButtonEXP_clicked(bool checked);
    void on_PushButtonDUCKING_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    QTimer mClickTimer;
    QPushButton* mClickTarget = nullptr;
    int mClickButton = Qt::NoButton;
};
