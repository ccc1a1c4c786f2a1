#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// A single MUTE switch drawn as a picture per state.
class PushButtonGroupS1M4 : public QWidget
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M4(QWidget* parent = nullptr);
    ~PushButtonGroupS1M4() override;

    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    PushButtonGroupS1M4* setButtonState(const QString& button, const QString& state, bool emitSignal);
    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;
    PushButtonGroupS1M4* setFont(const QFont& font);
    PushButtonGroupS1M4* setLanguage(const QString& language);

signals:

    void stateChanged(QString button, QString state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:

    void on_PushButtonMUTE_clicked(bool checked);

private:
    PushButtonGroupForm* ui;
    QFont mFont;
    unsigned mStateMask = 0;
    QHash<unsigned, QString> mStyleByMask;
};
