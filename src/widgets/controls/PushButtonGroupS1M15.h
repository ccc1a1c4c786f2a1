#pragma once

#include <QFont>

#include <QString>

#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// Polarity, auto gain, SOLO and MUTE in two rows, each with its own off and on face.
class PushButtonGroupS1M15 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M15(QWidget* parent = nullptr);
    ~PushButtonGroupS1M15() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M15* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M15* setFont(const QFont& font);
    PushButtonGroupS1M15* setLanguage(const QString& language);

signals:
    void mouseClickEvent(QString button, QString event);
    void stateChanged(QString button, QString state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:

    void on_PushButtonANTI_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
    void on_PushButtonSOLO_clicked(bool checked);
    void on_PushButtonMUTE_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
};
