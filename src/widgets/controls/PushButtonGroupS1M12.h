#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// Phantom power, auto gain and EQ switches, one picture per combination; EQ reports how it
// was clicked.
class PushButtonGroupS1M12 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M12(QWidget* parent = nullptr);
    ~PushButtonGroupS1M12() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M12* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M12* setFont(const QFont& font);
    PushButtonGroupS1M12* setLanguage(const QString& language);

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
    void on_PushButtonEQ_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    QTimer mClickTimer;
    QPushButton* mClickTarget = nullptr;
    int mClickButton = Qt::NoButton;
    unsigned mStateMask = 0;
    QHash<unsigned, QString> mStyleByMask;
};
