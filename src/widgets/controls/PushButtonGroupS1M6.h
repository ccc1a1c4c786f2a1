#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class PushButtonGroupForm;

// Exclusive microphone input selector as a labelled list: each row has a bar that turns green
// and a caption that turns white when chosen.
class PushButtonGroupS1M6 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M6(QWidget* parent = nullptr);
    ~PushButtonGroupS1M6() override;

    // Selects "Mic1", "Mic35" or "MicHP"; `state` is only passed on in the signal, which comes
    // when the selection changes and emitSignal is set. Other names are ignored.
    PushButtonGroupS1M6* setButtonState(const QString& button, const QString& state, bool emitSignal);
    PushButtonGroupS1M6* setLanguage(const QString& language);

signals:
    void stateChanged(QString button, QString state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_Item1PushButton_clicked(bool checked);
    void on_Item2PushButton_clicked(bool checked);
    void on_Item3PushButton_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    QString mSelected;
};
