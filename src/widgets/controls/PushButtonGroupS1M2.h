#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// SOLO and MUTE switches drawn as one picture per combination.
class PushButtonGroupS1M2 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M2(QWidget* parent = nullptr);
    ~PushButtonGroupS1M2() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M2* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M2* setFont(const QFont& font);
    PushButtonGroupS1M2* setLanguage(const QString& language);

signals:

    void stateChanged(QString button, QString state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:

    void on_PushButtonSOLO_clicked(bool checked);
    void on_PushButtonMUTE_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    unsigned mStateMask = 0;
    QHash<unsigned, QString> mStyleByMask;
};
