#pragma once

#include "dialogs/FramelessWindow.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/NamedObservers.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class DialS1M5;
class QGridLayout;
class QLabel;
class QPushButton;
class R75_PrivateWidget1_1;

// What the ducking windows of both models share: the form (title bar, channel tile, the
// four dial blocks and the map panel) with its looks and its layout pass, the dials'
// ranges, defaults, steps and range texts, the block layout with the model's
// proportions, the size rule, the background, naming, fonts, meters, the last-sent
// record of the dials and the report entry that stores a value and then pushes. A model
// window adds its switches and the rows of its map.
class DuckingWindowBase : public FramelessWindow, public NamedObservers
{
    Q_OBJECT

public:
    // Proportions of a dial block, in percent of its width.
    struct DialBlockShape
    {
        double dialSide;
        double minLabelWidth;
        double maxLabelLeft;
        double maxLabelWidth;
        Qt::Alignment minLabelAlignment;
        Qt::Alignment maxLabelAlignment;
    };

    enum DialIndex
    {
        Threshold,
        Attack,
        Reduction,
        Release
    };

    ~DuckingWindowBase() override;

    void setName(QString name);
    // The font goes to the window and every widget below it, then to the tile; the next
    // layout pass fits titles, dials and labels from it.
    void setFont(QFont font);
    // Minimum size (2 shadow + 521) x (2 shadow + 406) times the factor; then that size.
    void setScaleFactor(double factor);
    double scaleFactor() const { return mScaleFactor; }
    void setMeterLevelLeft(int tenthsDb);
    void setMeterLevelRight(int tenthsDb);

    R75_PrivateWidget1_1* tile() const { return mTile; }
    DialS1M5* dial(DialIndex index) const { return mDials[index].dial; }

    void dragWindow(QPointF delta) override;

public slots:
    // Stores value under attribute in the window's group, then pushes. The object name
    // is not used.
    void in_mWidgetListAll_attributeChanged(QString objectName, QString attribute, QString value);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    // One source of the map: its IN 1 and IN 2 buttons and its label.
    struct MapRow
    {
        QPushButton* buttons[2] = {nullptr, nullptr};
        QLabel* label = nullptr;
    };

    DuckingWindowBase(QWidget* parent, QString name, DialBlockShape shape);

    // Reads every value back and reports what differs from the record.
    virtual void pushStateToDevice() = 0;
    // The model's own layout pass (runs on every resize of "widgetDials").
    virtual void adjustLayout() = 0;

    // The form's parts built by the base: the body is the window's central widget.
    QWidget* body() const { return mBody; }
    // Builds "widgetDials" with its grids and the four blocks, as a child of parent.
    QWidget* buildDials(QWidget* parent);
    // Builds the form into the body (resized to size): "verticalLayout" stacks the title
    // bar "widgetTop" (the corner widget makeCorner makes in it, the title "labelTitle"
    // between two spacers, the close button "buttonClose"; the drag handle), the row
    // "horizontalLayout_2" (tile, dials and the map panel between spacers) and
    // "widgetBottom". The map panel "widgetDockingMap" holds its title "labelTitle_2"
    // above the holder "widget", whose grid "gridLayout_3" fillMap fills (rows, labels
    // and row stretches) before the columns get their stretches.
    void buildSharedForm(QSize size, const std::function<QWidget*(QWidget* top)>& makeCorner,
                         const std::function<void()>& fillMap);
    // Adds the map's row of two buttons (checkable, radio look, ticked as a first load ticks
    // them) in columns 1 and 2 and the source label in column 3 at gridRow of the map grid.
    MapRow addMapRow(int gridRow, const char* button1, const char* button2, const char* labelName,
                     const QString& text);
    // The looks of the title bar, the dials' panel and the map panel.
    void styleForm();
    // The look of a ducking switch: off and on pictures.
    static QString switchStyle();
    // The layout pass both windows share: the title bar from the body's size, the dial
    // blocks, the map grid's spacing (vertical: mapRowSpacing of the dials' height), the
    // map buttons and every font. Returns the side of a map button.
    int layoutForm(double mapRowSpacing, const MapRow* rows, size_t rowCount);
    // Only a press on this widget starts a drag of the window.
    void setDragHandle(QWidget* handle) { mDragHandle = handle; }

    // Lays out the four blocks in the order Attack, Reduction, Release, Threshold and
    // fits their fonts; returns the dials' widget.
    void layoutDialBlocks();
    void setDialFont(const QFont& font);
    void setDialTitles(const QString& language);
    // Writes the dials' defaults; sets the dials to their stored values silently.
    void writeDialDefaults();
    void loadDialValues();

    // The map's ticks live under key(row, input) ("IN1" or "IN2" followed by the row's
    // source), rowCount rows in bit order.
    using MapKey = QString (*)(int row, int input);
    // A first load's defaults: the workspace marker, the tile's channel "IN 1+2", every
    // switch off, the dials' defaults and every tick of the map on.
    void writeWorkspaceDefaults(const QStringList& switchKeys, size_t rowCount, MapKey key);
    // Sets the map's buttons to their stored ticks silently.
    void loadMapButtons(const MapRow* rows, size_t rowCount, MapKey key);
    // The stored ticks of input (0: IN 1, 1: IN 2) as a mask, bit n for row n.
    int loadMapTicks(int input, size_t rowCount, MapKey key);
    // A "Language" announcement of English or Chinese: the dials' and the map's titles
    // follow it and true is returned; anything else is ignored.
    bool applyLanguage(const QString& attribute, const QString& value);
    // Reports each dial whose value differs from the record: the stored value, or with
    // shown what the dial shows (for a window that has no workspace bound).
    void pushDials(bool shown = false);
    void resetDialRecord();
    // A device report of a dial: the dial shows the value (clamped to its range, signals
    // blocked when asked); with adopt, the workspace stores what the dial shows and the
    // record remembers it as sent, so the next push compares against the device's value.
    void showDialReport(DialIndex index, float value, bool blockSignals, bool adopt);

    void emitReport(const QString& attribute, const QString& value);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QWidget* mDialsWidget = nullptr;
    QWidget* mTop = nullptr;
    QWidget* mCorner = nullptr;
    QPushButton* mClose = nullptr;
    QLabel* mTitle = nullptr;
    QWidget* mMapWidget = nullptr;
    QWidget* mMapHolder = nullptr;
    QLabel* mMapTitle = nullptr;
    QGridLayout* mMapGrid = nullptr;
    std::array<QLabel*, 2> mInputLabels{};

private:
    struct DialBlock
    {
        QWidget* block = nullptr;
        QLabel* title = nullptr;
        DialS1M5* dial = nullptr;
        QLabel* minLabel = nullptr;
        QLabel* maxLabel = nullptr;
    };

    void layoutDialBlock(const DialBlock& block);

    DialBlockShape mShape;
    QWidget* mBody = nullptr;
    R75_PrivateWidget1_1* mTile = nullptr;
    std::array<DialBlock, 4> mDials;
    std::array<LastSentFloat, 4> mLastDials;
    QPointer<QWidget> mDragHandle;
    bool mDragFromHandle = false;
    double mScaleFactor = 1.0;
};
