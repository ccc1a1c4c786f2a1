#pragma once

#include "app/AppSettingsObserver.h"
#include "app/WorkspaceObserver.h"
#include "dialogs/HeaderDialog.h"

#include <QFont>
#include <QList>

class DialS1M5;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The small noise-reduction dialog of one input: a level dial (1 to 70) and the header's
// switch, which shows the stored on/off state; a click on it sends the new state. Both
// values live in the workspace group named after the dialog and travel as attribute
// triples. It moves when dragged anywhere.
class DenoiseS1M1 : public HeaderDialog, public AppSettingsObserver, public WorkspaceObserver
{
    Q_OBJECT

public:
    struct Form
    {
        QWidget* widgetTop = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        QPushButton* buttonSwitch = nullptr;
        QLabel* labelTitle = nullptr;
        QPushButton* buttonClose = nullptr;
        QWidget* widget1 = nullptr;
        QLabel* labelNC = nullptr;
        DialS1M5* dialNC = nullptr;
        QLabel* labelNCLevel = nullptr;
    };

    explicit DenoiseS1M1(QString name = QString(), QWidget* parent = nullptr);
    ~DenoiseS1M1() override;

    DenoiseS1M1& setName(QString name);
    DenoiseS1M1& setFont(QFont font);
    void setScaleFactor(double factor);
    void setNoiseReduction(double level, bool send);
    void setSwitch(bool on, bool send);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;
    void loadFromWorkspace() override;

    const Form& form() const { return mUi; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void adjustLayout() override;

private:
    void emitAttribute(const QString& attribute, double value);
    void onDialValueChanged(float value);

    Form mUi;
    double mScaleFactor = 1.0;
    QWidget* mWidget = nullptr;
    QFont mFont;
    QList<QObject*> mDials;
};
