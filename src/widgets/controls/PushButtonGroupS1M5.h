#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// Phantom power and auto gain switches drawn as one picture per combination.
class PushButtonGroupS1M5 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M5(QWidget* parent = nullptr);
    ~PushButtonGroupS1M5() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M5* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M5* setFont(const QFont& font);
    PushButtonGroupS1M5* setLanguage(const QString& language);

signals:

    void stateChanged(QString button, QString state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:

    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    unsigned mStateMask = 0;
    QHash<unsigned, QString> mStyleByMask;
};
