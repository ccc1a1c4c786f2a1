#pragma once

#include "strips/common/NamedObservers.h"
#include "strips/mixer/MixerBase.h"

#include <QFont>
#include <QList>

class QFrame;
class QLineEdit;
class QPushButton;
class StripNamePanel;

// The body every mixer strip shares: the panel, the name field with its width limit,
// the hover close button, the per-bus workspace keys (a bus key followed by each
// suffix of the class's table), the workspace load with the step for every other bus,
// the bus switch, and the send of the current bus's matrix. A class supplies its
// suffix table, the gains of a bus from the stored values, the gains of its controls,
// and how its controls take a bus's stored values.
class MixerStripBody : public MixerBase, public NamedObservers
{
    Q_OBJECT

public:
    struct Suffix
    {
        QString suffix;
        QVariant firstValue;
        StripValueType type;
    };

    explicit MixerStripBody(QWidget* parent = nullptr, QString name = QString());
    ~MixerStripBody() override;

    MixerStripBody* setName(QString name);
    MixerStripBody* setChannelNameEditable(bool editable);

    void loadBus(QString bus) override;
    void sendGainMatrix() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    // The gains of every bus other than the current one from the workspace, whatever was
    // sent before, then the current bus by the send rule.
    void sendAllBusGains();
    // The gains of bus from the stored values (zeros when not shown or muted there).
    virtual GainMatrix::Gains storedBusGains(const QString& bus) = 0;

protected:
    virtual QList<Suffix> suffixes() const = 0;
    // The gains of the current bus from the controls.
    virtual GainMatrix::Gains controlGains() = 0;
    // The controls take bus's stored values silently, solo state included.
    virtual void applyBus(const QString& bus) = 0;

    // Key of the current bus with suffix.
    QString busKey(const QString& suffix) const { return currentBus() + suffix; }
    // Muted on bus by the stored solo and mute keys named by the suffixes.
    bool storedMuted(const QString& bus, const QString& soloSuffix, const QString& muteSuffix);

    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;

private slots:
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();
};
