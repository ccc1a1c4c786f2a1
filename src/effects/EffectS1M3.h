#pragma once

#include "effects/TypedEffectBlock.h"

#include <QFont>

class DialS1M5;
class QLabel;
class QLineEdit;
class QPushButton;

// The noise-reduction block of the Mobile page: a level dial (1 to 70) kept per type
// (NC1, NC2, Bypass), two type buttons and a BYPASS button drawn by button-group pictures.
class EffectS1M3 : public TypedEffectBlock
{
    Q_OBJECT

public:
    struct Form
    {
        QLineEdit* lineEditNoiseReduction = nullptr;
        QLabel* labelNoiseClass = nullptr;
        DialS1M5* dialNoiseReduction = nullptr;
        QWidget* ncWidget = nullptr;
        QPushButton* pushButtonNC1 = nullptr;
        QPushButton* pushButtonNC2 = nullptr;
        QWidget* ncBypassWidget = nullptr;
        QPushButton* pushButtonBypassNoise = nullptr;
    };

    explicit EffectS1M3(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M3() override;

    EffectS1M3& setFont(QFont font);
    EffectS1M3& setNoiseReduction(int level);
    EffectS1M3& setNoiseReductionType(QString type, bool restoreLevel);

    // The workspace key of a type's level (empty for an unknown type) and the stored level,
    // truncated; a missing or non-finite value reads as the key's first-use default.
    static QString levelKey(const QString& type);
    static int savedLevel(WorkspaceObserver& observer, const QString& type);
    static QString ncImage(const QString& type);
    static QString bypassImage(const QString& type);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;
    const Form& form() const { return mUi; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void setBypassChecked(bool on) override;
    void enableDials(bool on) override;
    void updateTypeImages(const QString& type) override;
    double showValue(int index, double value) override;

private:
    void fitFonts();

    Form mUi;
    QFont mFont;
};
