#pragma once

#include "equalizer/EqWidgetItemData.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class Chart;
class EqualizerControllerS1M1;
class EqualizerTool;
class QAbstractButton;
class QAction;
class QFrame;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The working area of the equalizer dialogs: the response chart above the band editor, a
// bar of curve buttons choosing what the chart shows, and a menu for curve and filter
// files. It owns the curve model and keeps the chart in step with the bands; user actions
// leave as attribute triples and band records. It stores nothing itself.
class EqualizerPanelS1M1 : public QWidget
{
    Q_OBJECT

public:
    struct Form
    {
        QHBoxLayout* horizontalLayout = nullptr;
        QWidget* widget = nullptr;
        QWidget* widgetLeft = nullptr;
        QVBoxLayout* verticalLayout_2 = nullptr;
        QFrame* frameButtonHead = nullptr;
        QPushButton* pushButtonHead = nullptr;
        QWidget* widgetButtons = nullptr;
        QHBoxLayout* horizontalLayout_2 = nullptr;
        QPushButton* buttonTarget = nullptr;
        QPushButton* buttonSource = nullptr;
        QPushButton* buttonEach = nullptr;
        QPushButton* buttonCombined = nullptr;
        QPushButton* buttonFiltered = nullptr;
        QPushButton* buttonCompensated = nullptr;
        Chart* widgetChart = nullptr;
        EqualizerControllerS1M1* widgetController = nullptr;
        QWidget* widgetRight = nullptr;
        QVBoxLayout* verticalLayout = nullptr;
        QToolButton* widgetToolButton = nullptr;
    };

    explicit EqualizerPanelS1M1(QWidget* parent = nullptr);
    ~EqualizerPanelS1M1() override;

    EqualizerPanelS1M1& setName(const QString& name);
    EqualizerPanelS1M1& setFont(const QFont& font);
    void setLanguage(const QString& language);
    void adjustLayout(double factor);
    EqualizerPanelS1M1& setItemCount(int count);
    int itemCount() const;
    QList<EqWidgetItemData> getItemDatas() const;
    void setItemDatas(const QList<EqWidgetItemData>& items);
    // One band value, shown without any signal; the chart follows once per pass of the
    // event loop, however many values arrive in that pass.
    void setBandAttribute(const QString& band, const QString& attribute, const QString& value);
    void sendAllItemData();
    void refreshCurves();
    // refreshCurves once the current pass of the event loop is over, however often it is
    // asked for in that pass.
    void refreshCurvesLater();
    void setStateTarget(bool on);
    void setStateSource(bool on);
    void setStateEachFilter(bool on);
    void setStateCombined(bool on);
    void setStateFiltered(bool on);
    void setFilteredType(bool compensated);
    void setExpanded(bool expanded);
    QString importTargetFile(const QString& path);
    QString importSourceFile(const QString& path);
    void setPreGain(double preGain);
    void hideCurveControls();

    const Form& form() const { return mUi; }
    EqualizerTool* tool() const { return mTool; }
    QMenu* importMenu() const { return mMenuImport; }
    QMenu* exportMenu() const { return mMenuExport; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);
    void importPreGain(double preGain);
    void itemDataChanged(QString index, EqWidgetItemData data);
    void allItemDatasChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void buildMenu();
    void applyButtonState(QAbstractButton* button);
    void updateCurves(const QList<EqWidgetItemData>& records, bool recompute);
    void showCompensationData();
    void onCurveButtonClicked(QPushButton* button, bool checked);
    void onExpandClicked();
    void onBandChanged(const QString& index, const EqWidgetItemData& data);
    void onMenuTriggered(QAction* action);
    void importFilters();
    // Exports the filter parameters (filters) or the combined curve; a file that could not
    // be written is told in a notice.
    void exportFile(bool filters);
    void showExportFailed(bool filters, const QString& path);
    void setCheckedAndApply(QPushButton* button, bool on);
    QFont fitCurveCaptions(QFont font) const;
    void refitCurveCaptions();
    void flushPendingRefresh();

    Form mUi;
    QFont mFont;
    QString mLanguage;
    QHash<QObject*, QHash<int, QHash<QString, QString>>> mTexts;
    QHash<QObject*, QColor> mButtonColors;
    QList<QPushButton*> mCurveButtons;
    EqualizerTool* mTool = nullptr;
    QMenu* mMenu = nullptr;
    QMenu* mMenuImport = nullptr;
    QAction* mActionTarget = nullptr;
    QAction* mActionSourceFR = nullptr;
    QAction* mActionImportFilters = nullptr;
    QMenu* mMenuExport = nullptr;
    QAction* mActionExportFilters = nullptr;
    QAction* mActionExportFiltersCurve = nullptr;
    bool mRefreshPending = false;
    bool mCurveControlsHidden = false;
};
