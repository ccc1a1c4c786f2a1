#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// Phantom power, auto gain and ducking switches drawn as one picture per combination.
class PushButtonGroupS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M1(QWidget* parent = nullptr);
    ~PushButtonGroupS1M1() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M1* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M1* setFont(const QFont& font);
    PushButtonGroupS1M1* setLanguage(const QString& language);

signals:
    void mouseClickEvent(QString button, QString event);
    void stateChanged(QString button, QString state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void clickTimeout();
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
    void on_PushButtonDUCKING_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    QTimer mClickTimer;
    QPushButton* mClickTarget = nullptr;
    int mClickButton = Qt::NoButton;
    unsigned mStateMask = 0;
    QHash<unsigned, QString> mStyleByMask;
};
