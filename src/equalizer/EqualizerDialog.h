#pragma once

#include "app/WorkspaceObserver.h"
#include "equalizer/EqWidgetItemData.h"
#include "equalizer/EqualizerBase.h"

#include <QFont>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

class EqualizerPanelS1M1;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the output and input equalizer dialogs share: the header row (switch, title,
// close), the panel between an input and an output column, the band storage in the
// workspace group of the dialog's name, the switch, the language, the scale rule and the
// layout of everything but the columns' meters and sliders.
class EqualizerDialog : public EqualizerBase, public WorkspaceObserver
{
    Q_OBJECT

public:
    struct Form
    {
        QVBoxLayout* verticalLayout = nullptr;
        QWidget* widgetTop = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        QPushButton* buttonSwitch = nullptr;
        QLabel* labelTitle = nullptr;
        QPushButton* buttonClose = nullptr;
        QHBoxLayout* horizontalLayout_2 = nullptr;
        QWidget* widgetLeft = nullptr;
        QVBoxLayout* verticalLayout_2 = nullptr;
        QLabel* label = nullptr;
        QGridLayout* gridLayout_6 = nullptr;
        EqualizerPanelS1M1* widgetEqPanel = nullptr;
        QWidget* widgetRight = nullptr;
        QGridLayout* gridLayout_4 = nullptr;
        QLabel* label_2 = nullptr;
        QGridLayout* gridLayout_7 = nullptr;
    };

    ~EqualizerDialog() override;

    EqualizerDialog& setName(const QString& name);
    EqualizerDialog& setFont(const QFont& font);
    // The band rows; then the curves, the switch and the bar of curve buttons show their
    // first-use values, as the bands do, until a load or a report changes them: the chart
    // of an input equalizer shows the combined curve only, as its first use stores.
    void setItemCount(int count);
    void setScaleFactor(double factor);

    void setSwitch(bool on, bool send) override;
    void setStateTarget(bool on) override;
    void setStateSource(bool on) override;
    void setStateEachFilter(bool on) override;
    void setStateCombined(bool on) override;
    void setStateFiltered(bool on) override;
    void setFilteredType(bool compensated) override;
    void importTargetFile(QString path) override;
    void importSourceFile(QString path) override;
    void setBandAttribute(QString band, QString attribute, QString value) override;

    void loadFromWorkspace() override;

    const Form& form() const { return mUi; }
    EqualizerPanelS1M1* panel() const { return mUi.widgetEqPanel; }
    double scaleFactor() const { return mScaleFactor; }

protected:
    // keepCurves: the panel's curve states and curve files are kept in the workspace.
    EqualizerDialog(const QString& formName, const QString& background, bool keepCurves, const QString& name,
                    QWidget* parent);

    // The first-use values of the group, in the order they are stored.
    virtual QList<QPair<QString, QVariant>> firstUseValues() const = 0;
    // Part of a load after the panel's states: the gain controls from the stored values.
    virtual void loadGains() = 0;
    // Part of a load after the band triples: the switch, then the gains, emitted.
    virtual void emitLoadedGains() = 0;
    // The pre-gain of a filter file the user imported in the panel.
    virtual void onImportPreGain(double preGain) = 0;
    // The layout of the columns' meters and sliders, after the common part, with the
    // widths and heights of the two columns.
    virtual void adjustColumns(int lw, int lh, int rw, int rh) = 0;
    // The sliders take the font as last fitted, the meters the font before the fitting.
    virtual void applyColumnFonts(const QFont& fitted, const QFont& meters) = 0;

    // A stored gain as a number: the default when it is missing, not a number or not finite;
    // *text gets what is emitted (the stored text, or the default's).
    double storedGain(const QString& key, double fallback, QString* text);
    void emitAttribute(const QString& attribute, const QString& value);
    void languageChanged(const QString& language) override;
    void adjustLayout() override;
    void paintEvent(QPaintEvent* event) override;

    Form mUi;
    QWidget* mWidget = nullptr;
    QFont mFont;
    double mScaleFactor = 1.0;

private:
    void buildForm(const QString& formName);
    static QString bandKey(const EqWidgetItemData& data);
    static QString bandText(const EqWidgetItemData& data);
    void saveBand(const EqWidgetItemData& data);
    void loadBands();
    // False for a band type that names no filter type: the band keeps its type, and the
    // value is logged once per band and value; an empty type (a band with none yet) is not
    // logged.
    bool takesBandValue(const QString& band, const QString& attribute, const QString& value);
    void onPanelAttribute(const QString& attribute, const QString& value);
    void onAllBandsChanged();
    void onSwitchClicked(bool checked);
    // The folder of the bound workspace file; empty while none is bound.
    QString curveFolder() const;
    QString curveCopyPath(const QString& suffix) const;
    void copyCurve(const QString& source, const QString& suffix);

    QString mBackground;
    bool mKeepCurves;
    QSet<QString> mRefusedBandValues;
};
