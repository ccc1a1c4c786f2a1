#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class PushButtonGroupForm;

// Exclusive connector selector ("XLR", "MicHP"), each button with its own selected and
// unselected face.
class PushButtonGroupS1M14 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M14(QWidget* parent = nullptr);
    ~PushButtonGroupS1M14() override;

    // Selects the named item; `state` is only passed on in the signal, which comes when the
    // selection changes and emitSignal is set.
    PushButtonGroupS1M14* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // The selected item's name, whatever the argument.
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M14* setFont(const QFont& font);
    PushButtonGroupS1M14* setLanguage(const QString& language);

signals:
    void stateChanged(QString button, QString state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_PushButtonXLR_clicked(bool checked);
    void on_PushButtonMicHP_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    QString mSelected;
};
