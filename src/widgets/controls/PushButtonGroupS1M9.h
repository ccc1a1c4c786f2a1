#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

class PushButtonGroupForm;

// Exclusive microphone input selector ("Mic1", "Mic35", "MicHP") drawn as one picture per choice.
class PushButtonGroupS1M9 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M9(QWidget* parent = nullptr);
    ~PushButtonGroupS1M9() override;

    // Selects the named item; `state` is only passed on in the signal, which comes when the
    // selection changes and emitSignal is set. Other names are ignored.
    PushButtonGroupS1M9* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // The selected item's name, whatever the argument.
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M9* setFont(const QFont& font);
    PushButtonGroupS1M9* setLanguage(const QString& language);

signals:
    void stateChanged(QString button, QString state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_PushButtonMic1_clicked(bool checked);
    void on_PushButtonMic35_clicked(bool checked);
    void on_PushButtonMicHP_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    QString mSelected;
    QHash<unsigned, QString> mStyleByItem;
};
