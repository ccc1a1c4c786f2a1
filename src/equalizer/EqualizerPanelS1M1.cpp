/*
 * Builds the equalizer panel and keeps its chart, curve model and band rows in step. A user's edit
 * of a band comes in from the controller, goes through the model, is drawn as new chart curves and
 * then leaves as a signal. Values set by the program take the same drawing paths but emit nothing
 * from here, so they are not reported back as user actions. The object names of the curve buttons
 * tie the parts together, serving as chart series names, as curve names for the model and as keys
 * for the reported attributes. File actions may run while the panel is being destroyed, so they
 * check a guarded pointer before touching members again.
 */
#include "equalizer/EqualizerPanelS1M1.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerTool.h"
#include "sections/FieldHeadBase1.h"
#include "widgets/gauges/Chart.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These strings are the language keys of mTexts, so setLanguage must be given exactly one of them.
// With another string the lookup finds nothing and the captions become empty.
const char* const kEnglish = "English";
const char* const kChinese = "Chinese";

// Maps a curve button to the attribute reported when it is clicked. The lookup goes by object
// name, so it works only after the constructor has renamed the buttons; an unlisted name gives an
// empty string.
QString attributeOf(const QObject* button)
{
    static const QHash<QString, QString> attributes = {{"Target", "StateTarget"},
                                                       {"Source", "StateSource"},
                                                       {"Each Filter", "StateEachFilter"},
                                                       {"Combined", "StateCombined"},
                                                       {"Filtered", "StateFiltered"},
                                                       {"Compensated", "FilteredType"}};
    return attributes.value(button->objectName());
}

// Attribute values travel as text, so a switch is reported as "1" or "0".
QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

EqualizerPanelS1M1::EqualizerPanelS1M1(QWidget* parent) : QWidget(parent)
{
    mTool = new EqualizerTool(20, 22000, 676, false);
    // The order matters: buildForm creates the chart that gets its axes next and the tool button
    // to which buildMenu attaches the menu. The captions, connections and styles further down need
    // the widgets of both.
    buildForm();
    mUi.widgetChart->initEqualizerAxes();
    buildMenu();

    // These names replace the ones given in buildForm. They must match the keys in attributeOf,
    // the series added in setItemCount and the curve names passed to the model, so changing one
    // here means changing it there too.
    mUi.buttonTarget->setObjectName(QStringLiteral("Target"));
    mUi.buttonSource->setObjectName(QStringLiteral("Source"));
    mUi.buttonEach->setObjectName(QStringLiteral("Each Filter"));
    mUi.buttonCombined->setObjectName(QStringLiteral("Combined"));
    mUi.buttonFiltered->setObjectName(QStringLiteral("Filtered"));
    mUi.buttonCompensated->setObjectName(QStringLiteral("Compensated"));
    // The list order is the order in the row. Loops over the curve buttons use this list, so a new
    // button has to be added here to be styled, connected and fitted.
    mCurveButtons = {mUi.buttonTarget,   mUi.buttonSource,   mUi.buttonEach,
                     mUi.buttonCombined, mUi.buttonFiltered, mUi.buttonCompensated};
    mButtonColors.insert(mUi.buttonTarget, QColor(255, 255, 255));
    mButtonColors.insert(mUi.buttonSource, QColor(255, 70, 70));
    mButtonColors.insert(mUi.buttonEach, QColor(67, 192, 0));
    mButtonColors.insert(mUi.buttonCombined, QColor(255, 98, 0));
    mButtonColors.insert(mUi.buttonFiltered, QColor(89, 201, 195));
    mButtonColors.insert(mUi.buttonCompensated, QColor(255, 255, 255));

    // Fills mTexts as object, then state, then language. Only the Raw/Compensated button has a
    // second state; the other objects keep their single caption under state 0, which is the state
    // setLanguage looks up for them.
    auto texts = [this](QObject* object, int state, const char* english, const char* chinese) {
        mTexts[object][state] = {{kEnglish, QString::fromUtf8(english)}, {kChinese, QString::fromUtf8(chinese)}};
    };
    texts(mMenuImport, 0, "Import", "导入");
    texts(mActionTarget, 0, "Target", "目标");
    texts(mActionSourceFR, 0, "Source FR", "源频响");
    texts(mActionImportFilters, 0, "Import Filters", "导入滤波器");
    texts(mMenuExport, 0, "Export", "导出");
    texts(mActionExportFilters, 0, "Export Filters", "导出滤波器");
    texts(mActionExportFiltersCurve, 0, "Export Filters Curve", "导出滤波器曲线");
    texts(mUi.buttonTarget, 0, "Target", "目标");
    texts(mUi.buttonSource, 0, "Source FR", "源频响");
    texts(mUi.buttonEach, 0, "Each", "每个滤波");
    texts(mUi.buttonCombined, 0, "Combined", "合并滤波");
    texts(mUi.buttonFiltered, 0, "Filtered FR", "滤波后频响");
    texts(mUi.buttonCompensated, 0, "Raw", "原始");
    texts(mUi.buttonCompensated, 1, "Compensated", "补偿");

    connect(mUi.widgetController, &EqualizerControllerS1M1::attributeChanged, this,
            &EqualizerPanelS1M1::attributeChanged);
    connect(mUi.widgetController, &EqualizerControllerS1M1::itemDataChanged, this,
            &EqualizerPanelS1M1::onBandChanged);
    // The menu reports every choice, also one made without its popup (a shortcut, a script).
    connect(mMenu, &QMenu::triggered, this, &EqualizerPanelS1M1::onMenuTriggered);
    connect(mUi.pushButtonHead, &QPushButton::clicked, this, &EqualizerPanelS1M1::onExpandClicked);
    // QPushButton emits clicked for a user's click but not for setChecked. That is why the setters
    // can change these buttons without attributeChanged being sent.
    for (QPushButton* button : std::as_const(mCurveButtons)) {
        connect(button, &QPushButton::clicked, this,
                [this, button](bool checked) { onCurveButtonClicked(button, checked); });
    }

    mUi.widget->setStyleSheet(QStringLiteral("border-top-right-radius:0px;border-bottom-right-radius:0px"));
    mUi.widgetRight->setStyleSheet(QStringLiteral("border-top-left-radius:0px;border-bottom-left-radius:0px"));
    mUi.frameButtonHead->setStyleSheet(QStringLiteral("border-radius:0px"));
    mUi.pushButtonHead->setStyleSheet(QStringLiteral("background:transparent;image:url(:/Icon/pullUp.png)"));
    mUi.widgetToolButton->setStyleSheet(QStringLiteral(
        "QToolButton::menu-indicator {   image: none;}QToolButton{background:transparent;image:url(:/Icon/more.png)}"));
    mMenu->setStyleSheet(QStringLiteral(
        "QMenu {   color: rgb(216, 216, 216);   background-color: rgb(22, 22, 22);   border: 1px solid rgb(70, 70, "
        "70);   border-radius: 3px;}QMenu::item:selected {   background-color: rgb(66, 66, 66);}"));

    // A curve button shows its series colour at full strength when checked and at 0.4 opacity when
    // not. Source, for example, goes from rgba(255, 70, 70, 0.4) to rgb(255, 70, 70). The
    // Raw/Compensated button keeps the full colour in both states, because it chooses between two
    // forms of the data and does not switch a curve off.
    for (QPushButton* button : std::as_const(mCurveButtons)) {
        const QColor color = mButtonColors.value(button);
        const QString full = QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
        const QString faded = QStringLiteral("rgba(%1, %2, %3, %4)")
                                  .arg(color.red())
                                  .arg(color.green())
                                  .arg(color.blue())
                                  .arg(QString::number(0.4));
        if (button == mUi.buttonCompensated)
            button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;}").arg(full));
        else
            button->setStyleSheet(
                QStringLiteral("QPushButton{color:%1;border:none;}QPushButton:checked{color: %2;}").arg(faded, full));
    }
}

EqualizerPanelS1M1::~EqualizerPanelS1M1()
{
    // The model is created without a parent, so Qt does not delete it. It goes here, before the
    // base class destructor deletes the child widgets.
    delete mTool;
}

// Lays out three columns without gaps: a left margin, the working column and a right column for
// the menu button. The sizes set here are only a start; adjustLayout later fixes them in
// proportion to the panel. The widgets have parents, so Qt deletes them with the panel.
void EqualizerPanelS1M1::buildForm()
{
    setObjectName(QStringLiteral("EqualizerPanelS1M1"));
    resize(1246, 738);
    mUi.horizontalLayout = new QHBoxLayout(this);
    mUi.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    mUi.horizontalLayout->setSpacing(0);
    mUi.horizontalLayout->setContentsMargins(0, 0, 0, 0);

    mUi.widget = new QWidget(this);
    mUi.widget->setObjectName(QStringLiteral("widget"));
    mUi.widgetLeft = new QWidget(this);
    mUi.widgetLeft->setObjectName(QStringLiteral("widgetLeft"));
    mUi.widgetRight = new QWidget(this);
    mUi.widgetRight->setObjectName(QStringLiteral("widgetRight"));
    mUi.horizontalLayout->addWidget(mUi.widget);
    mUi.horizontalLayout->addWidget(mUi.widgetLeft);
    mUi.horizontalLayout->addWidget(mUi.widgetRight);

    mUi.verticalLayout_2 = new QVBoxLayout(mUi.widgetLeft);
    mUi.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    mUi.verticalLayout_2->setSpacing(0);
    mUi.verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    mUi.frameButtonHead = new QFrame(mUi.widgetLeft);
    mUi.frameButtonHead->setObjectName(QStringLiteral("frameButtonHead"));
    mUi.frameButtonHead->setFrameShape(QFrame::NoFrame);
    mUi.frameButtonHead->setFrameShadow(QFrame::Plain);
    mUi.frameButtonHead->setLineWidth(0);
    auto* grid = new QGridLayout(mUi.frameButtonHead);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    mUi.pushButtonHead = new QPushButton(mUi.frameButtonHead);
    mUi.pushButtonHead->setObjectName(QStringLiteral("pushButtonHead"));
    mUi.pushButtonHead->setCheckable(true);
    mUi.pushButtonHead->setMinimumSize(1, 1);
    grid->addWidget(mUi.pushButtonHead, 0, 0);
    grid->setColumnStretch(0, 100);

    mUi.widgetButtons = new QWidget(mUi.widgetLeft);
    mUi.widgetButtons->setObjectName(QStringLiteral("widgetButtons"));
    mUi.horizontalLayout_2 = new QHBoxLayout(mUi.widgetButtons);
    mUi.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    mUi.horizontalLayout_2->setSpacing(0);
    mUi.horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    // Each call appends its button to the row, so the order of the calls below is the order on
    // screen. The text is a placeholder until setLanguage runs.
    auto curveButton = [this](const char* objectName, const char* text, bool checked) {
        auto* button = new QPushButton(QString::fromUtf8(text), mUi.widgetButtons);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setCheckable(true);
        button->setChecked(checked);
        mUi.horizontalLayout_2->addWidget(button);
        return button;
    };
    mUi.buttonTarget = curveButton("buttonTarget", "Target", true);
    mUi.buttonSource = curveButton("buttonSource", "Source FR", true);
    mUi.buttonEach = curveButton("buttonEach", "Each Filter", true);
    mUi.buttonCombined = curveButton("buttonCombined", "Combined Filter", true);
    mUi.buttonFiltered = curveButton("buttonFiltered", "Filtered FR", true);
    // Starting unchecked means the panel begins with the raw curves, while the five buttons before
    // it begin with their series switched on.
    mUi.buttonCompensated = curveButton("buttonCompensated", "Compensated", false);

    mUi.widgetChart = new Chart(mUi.widgetLeft);
    mUi.widgetChart->setObjectName(QStringLiteral("widgetChart"));
    mUi.widgetChart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mUi.widgetController = new EqualizerControllerS1M1(mUi.widgetLeft);
    mUi.widgetController->setObjectName(QStringLiteral("widgetController"));
    mUi.widgetController->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mUi.verticalLayout_2->addWidget(mUi.frameButtonHead);
    mUi.verticalLayout_2->addWidget(mUi.widgetButtons);
    mUi.verticalLayout_2->addWidget(mUi.widgetChart);
    mUi.verticalLayout_2->addWidget(mUi.widgetController);

    mUi.verticalLayout = new QVBoxLayout(mUi.widgetRight);
    mUi.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    mUi.verticalLayout->setSpacing(0);
    mUi.verticalLayout->setContentsMargins(0, 0, 0, 0);
    mUi.widgetToolButton = new QToolButton(mUi.widgetRight);
    mUi.widgetToolButton->setObjectName(QStringLiteral("widgetToolButton"));
    mUi.verticalLayout->addWidget(mUi.widgetToolButton);
    // The expanding spacer takes up the free height and so keeps the tool button at the top of the
    // column.
    mUi.verticalLayout->addItem(new QSpacerItem(20, 728, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Creates the entries with English texts that hold until setLanguage replaces them.
// onMenuTriggered tells the entries apart by their action pointers, so translating the texts does
// not affect it.
void EqualizerPanelS1M1::buildMenu()
{
    mMenu = new QMenu(this);
    mMenuImport = mMenu->addMenu(QStringLiteral("Import"));
    mActionTarget = mMenuImport->addAction(QStringLiteral("Target"));
    mActionSourceFR = mMenuImport->addAction(QStringLiteral("Source FR"));
    mActionImportFilters = mMenuImport->addAction(QStringLiteral("Import Filters"));
    mMenuExport = mMenu->addMenu(QStringLiteral("Export"));
    mActionExportFilters = mMenuExport->addAction(QStringLiteral("Export Filters"));
    mActionExportFiltersCurve = mMenuExport->addAction(QStringLiteral("Export Filters Curve"));
    mUi.widgetToolButton->setMenu(mMenu);
    mUi.widgetToolButton->setPopupMode(QToolButton::InstantPopup);
}

// The object name is the first argument of each attributeChanged signal, so it should be set
// before listeners rely on it to tell panels apart.
EqualizerPanelS1M1& EqualizerPanelS1M1::setName(const QString& name)
{
    setObjectName(name);
    mUi.widgetController->setName(name);
    return *this;
}

// The family and style given here last, but the point size is replaced in adjustLayout. The curve
// buttons, the menu and the chart take the new font only at the next layout pass.
EqualizerPanelS1M1& EqualizerPanelS1M1::setFont(const QFont& font)
{
    mFont = font;
    mUi.widgetController->setFont(font);
    mUi.widgetToolButton->setFont(font);
    return *this;
}

void EqualizerPanelS1M1::setLanguage(const QString& language)
{
    mLanguage = language;
    for (auto it = mTexts.cbegin(); it != mTexts.cend(); ++it) {
        QObject* object = it.key();
        int state = 0;
        // The Raw/Compensated button has two captions, so its present state decides which one is
        // looked up. Checked takes state 1.
        if (object == mUi.buttonCompensated)
            state = mUi.buttonCompensated->isChecked() ? 1 : 0;
        const QString text = it.value().value(state).value(language);
        if (auto* button = qobject_cast<QPushButton*>(object))
            button->setText(text);
        else if (auto* menu = qobject_cast<QMenu*>(object))
            menu->setTitle(text);
        else if (auto* action = qobject_cast<QAction*>(object))
            action->setText(text);
    }
    mUi.widgetController->setLanguage(language);
    mTool->setLanguage(language);
    // This has to come after the new texts are set, because the fit measures what the buttons show
    // and the new language may need more room.
    refitCurveCaptions();
}

// The curve buttons share one row: where their captions would not fit it with room between
// them, the font is made smaller until they do. The Raw/Compensated button is measured by its
// longer caption, so checking it never crowds the row.
QFont EqualizerPanelS1M1::fitCurveCaptions(QFont font) const
{
    // The row is as wide as the panel less the two outer columns. For a panel of 1246 with columns
    // of 64 and 89 that leaves 1093 pixels. The result is kept from going below zero for very
    // narrow panels.
    const int rowWidth = std::max(0, width() - mUi.widget->width() - mUi.widgetRight->width());
    const auto needed = [this](const QFont& f) {
        const QFontMetrics metrics(f);
        int total = 0;
        for (QPushButton* button : mCurveButtons) {
            int caption = metrics.horizontalAdvance(button->text());
            if (button == mUi.buttonCompensated)
                for (int state : {0, 1})
                    caption = std::max(
                        caption, metrics.horizontalAdvance(mTexts.value(button).value(state).value(mLanguage)));
            // Each caption is given one font height of extra room as its gap. With a font 20
            // pixels high, the six buttons need 120 pixels beyond their texts.
            total += caption + metrics.height();
        }
        return total;
    };
    // The size goes down one point at a time and stops at 1, so the loop ends even when the row
    // has no width at all.
    while (font.pointSize() > 1 && needed(font) > rowWidth)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

// Fits the captions again after a language change, without a full layout pass. It works on a copy
// of mFont and derives the size from the height of the bar, so the size adjustLayout left in mFont
// is not disturbed.
void EqualizerPanelS1M1::refitCurveCaptions()
{
    const int height = int(mUi.widgetButtons->height() * 0.8);
    // There is nothing to fit while the bar has no height or has been hidden. isHidden is true
    // only for a widget hidden itself, so the fit still runs when merely the window around the
    // panel is not shown yet.
    if (height <= 0 || mUi.widgetButtons->isHidden())
        return;
    QFont font = mFont;
    font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(font, height)));
    // English captions are made a tenth smaller, for example 10 points become 9 and 7 become 6.
    // Sizes of 6 and below stay as they are.
    if (mLanguage == QLatin1String(kEnglish) && font.pointSize() > 6)
        font.setPointSize(int(font.pointSize() * 0.9));
    font = fitCurveCaptions(font);
    for (QPushButton* button : std::as_const(mCurveButtons))
        button->setFont(font);
}

// Sizes the parts as shares of the panel and derives the fonts from the resulting heights. The
// steps depend on each other: columns first, then what is measured from them, then the fonts.
// mFont is rewritten several times on the way, so moving a line in the font part changes which
// widget gets which size.
void EqualizerPanelS1M1::adjustLayout(double factor)
{
    // The columns' sizes are read below: the layout must have placed them for the panel's
    // current size first (on the first pass after construction it has not yet).
    layout()->activate();
    const int w = width();
    const int hl = mUi.widgetLeft->height();
    // In a column 738 high the head strip becomes 17 pixels high, since 17.343 is cut to a whole
    // number, and its button int(17 * 3.6) = 61 wide.
    const int headHeight = int(hl * 0.0235);
    mUi.frameButtonHead->setFixedHeight(headHeight);
    mUi.pushButtonHead->setFixedSize(int(headHeight * 3.6), headHeight);
    mUi.widget->setFixedWidth(int(w * 0.0521));
    mUi.widgetRight->setFixedWidth(int(w * 0.0721));
    // The outer columns have just been given new widths. Activating the layout again places them
    // before the right column is measured.
    layout()->activate();
    const int hr = mUi.widgetRight->height();
    const int wr = mUi.widgetRight->width();
    // The editor takes 61 percent of the height. With the head strip at 2.35 and the button bar at
    // 5.35 percent, about 31 percent is left, which the chart fills because it has no fixed size.
    mUi.widgetController->setFixedSize(std::max(0, w - mUi.widget->width() - mUi.widgetRight->width()),
                                       int(hl * 0.61));
    mUi.widgetController->setScaleFactor(factor);
    mUi.widgetButtons->setFixedHeight(int(hl * 0.0535));
    mUi.widgetButtons->setContentsMargins(0, int(hl * 0.02), 0, 0);
    mUi.verticalLayout->setContentsMargins(0, int(hr * 0.018), int(hr * 0.02), 0);
    mUi.widgetToolButton->setFixedSize(int(wr * 0.8), int(wr * 0.8));

    // First use of mFont: the menu and its entries get the full size that fits 80 percent of the
    // bar's height. A bar of 39 pixels gives a target height of 31.
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(mUi.widgetButtons->height() * 0.8))));
    mMenu->setFont(mFont);
    for (QAction* action : {mActionTarget, mActionSourceFR, mActionImportFilters, mActionExportFilters,
                            mActionExportFiltersCurve})
        action->setFont(mFont);
    // Done after the menu fonts are set, so that only the curve captions get the smaller English
    // size.
    if (mLanguage == QLatin1String("English") && mFont.pointSize() > 6)
        mFont.setPointSize(int(mFont.pointSize() * 0.9));
    // The fit returns a copy. Captions made smaller to suit a narrow row therefore do not make
    // mFont smaller as well.
    const QFont captions = fitCurveCaptions(mFont);
    for (QPushButton* button : std::as_const(mCurveButtons))
        button->setFont(captions);
    // Last use: the chart gets a size for 60 percent of the bar's height. mFont keeps this size
    // afterwards, and the notice in showExportFailed is shown with it.
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(mUi.widgetButtons->height() * 0.6))));
    mUi.widgetChart->setFont(mFont);
}

EqualizerPanelS1M1& EqualizerPanelS1M1::setItemCount(int count)
{
    mUi.widgetController->setItemCount(count);
    // The count is read back from the controller, so the series match the rows it really has
    // rather than the number asked for.
    const int rows = mUi.widgetController->itemCount();
    for (QPushButton* button : std::as_const(mCurveButtons)) {
        if (button == mUi.buttonEach) {
            // Band series are named by row number from 1, the same name updateCurves makes from a
            // record's index. The hue moves by a twelfth of the colour circle per row: row 1 has
            // hue 0, row 5 has 4/12, and row 13 starts again at 0.
            for (int i = 1; i <= rows; ++i) {
                const QColor color = QColor::fromHslF(double((i - 1) % 12) / 12.0, 0.5, 0.5, 1.0);
                mUi.widgetChart->addSplineSeries(QString::number(i), color, 2, Qt::DashLine);
            }
        } else if (button != mUi.buttonCompensated) {
            // Target, Source, Combined and Filtered get one solid series each. Raw/Compensated has
            // none, because it only changes which points the others show.
            mUi.widgetChart->addSplineSeries(button->objectName(), mButtonColors.value(button), 2, Qt::SolidLine);
        }
    }
    return *this;
}

int EqualizerPanelS1M1::itemCount() const
{
    return mUi.widgetController->itemCount();
}

QList<EqWidgetItemData> EqualizerPanelS1M1::getItemDatas() const
{
    return mUi.widgetController->getItemDatas();
}

// Passes the rows on and asks for no redraw itself, unlike setBandAttribute. refreshCurves or
// refreshCurvesLater brings the chart up to date.
void EqualizerPanelS1M1::setItemDatas(const QList<EqWidgetItemData>& items)
{
    mUi.widgetController->setItemDatas(items);
}

void EqualizerPanelS1M1::setBandAttribute(const QString& band, const QString& attribute, const QString& value)
{
    mUi.widgetController->setBandAttribute(band, attribute, value);
    // The chart must not show curves of values no row holds; a burst of band values (a
    // device's state dump, a workspace load) is drawn once.
    refreshCurvesLater();
}

void EqualizerPanelS1M1::refreshCurvesLater()
{
    // The flag lets only the first request of a burst start a timer; ten values set in a row lead
    // to one redraw. With the panel as the receiver, the timer does not fire into a destroyed
    // panel.
    if (!mRefreshPending) {
        mRefreshPending = true;
        QTimer::singleShot(0, this, &EqualizerPanelS1M1::flushPendingRefresh);
    }
}

void EqualizerPanelS1M1::flushPendingRefresh()
{
    // A direct refreshCurves may have run since the timer was started. It clears the flag, and the
    // timer then has nothing left to do.
    if (mRefreshPending)
        refreshCurves();
}

void EqualizerPanelS1M1::sendAllItemData()
{
    mUi.widgetController->sendAllItemData();
}

void EqualizerPanelS1M1::refreshCurves()
{
    mRefreshPending = false;
    updateCurves(mUi.widgetController->getItemDatas(), true);
}

// Draws the given bands and then the Combined and Filtered curves. With recompute the records are
// first handed to the model; without it the model must already hold them, as it does after
// importFilters. Series of bands missing from records are left alone.
void EqualizerPanelS1M1::updateCurves(const QList<EqWidgetItemData>& records, bool recompute)
{
    if (recompute) {
        QList<EqualizerTool::BandData> bands;
        bands.reserve(records.size());
        // The model names bands by text and types them by number, the reverse of the record. A
        // type text that is not a number becomes 0.
        for (const EqWidgetItemData& record : records) {
            bands.append(EqualizerTool::BandData{QString::number(record.index), record.enabled, record.type.toInt(),
                                                 double(record.freq), double(record.gain), double(record.q)});
        }
        mTool->setBandData(bands);
    }
    const bool each = mUi.buttonEach->isChecked();
    for (const EqWidgetItemData& record : records) {
        const QString name = QString::number(record.index);
        // A band for which the model has no curve is skipped, so its series keeps its old points
        // and visibility.
        if (const QList<QPointF>* curve = mTool->mBandCurves.value(name, nullptr)) {
            mUi.widgetChart->setSplineSeriesPoints(name, *curve);
            // A band's curve needs both the Each button and its own enabled flag. Turning the
            // button on does not bring up disabled bands.
            mUi.widgetChart->setSplineSeriesVisible(name, each && record.enabled);
        }
    }
    mUi.widgetChart->setSplineSeriesPoints(QStringLiteral("Combined"), *mTool->getCurve(QStringLiteral("Combined")));
    // The chart has one Filtered series but the model has two curves for it. The Raw/Compensated
    // button decides which one is drawn.
    mUi.widgetChart->setSplineSeriesPoints(
        QStringLiteral("Filtered"),
        *mTool->getCurve(mUi.buttonCompensated->isChecked() ? QStringLiteral("FilteredCompensated")
                                                            : QStringLiteral("FilteredRaw")));
}

void EqualizerPanelS1M1::showCompensationData()
{
    const bool compensated = mUi.buttonCompensated->isChecked();
    const QString kind = compensated ? QStringLiteral("Compensated") : QStringLiteral("Raw");
    // The model's curve name is the series name plus the kind, for example "Filtered" and "Raw"
    // give "FilteredRaw". Only the points are replaced; whether a series is visible remains a
    // matter of its own button.
    for (const char* series : {"Filtered", "Target", "Source"}) {
        const QString name = QString::fromLatin1(series);
        mUi.widgetChart->setSplineSeriesPoints(name, *mTool->getCurve(name + kind));
    }
}

// Brings the chart in line with a button's present state and emits nothing, so clicks and program
// setters can share it. The button must already have its new state when this is called.
void EqualizerPanelS1M1::applyButtonState(QAbstractButton* button)
{
    const bool c = button->isChecked();
    if (button == mUi.buttonEach) {
        for (const EqWidgetItemData& record : mUi.widgetController->getItemDatas())
            mUi.widgetChart->setSplineSeriesVisible(QString::number(record.index), c && record.enabled);
    } else if (button == mUi.buttonCompensated) {
        // Before any language is known the form's text stays.
        if (!mLanguage.isEmpty())
            button->setText(mTexts.value(button).value(c ? 1 : 0).value(mLanguage));
        showCompensationData();
    } else {
        // This works because the button's object name is also the name of its series.
        mUi.widgetChart->setSplineSeriesVisible(button->objectName(), c);
    }
}

// The chart is updated before the signal goes out, so listeners find the panel in its new state.
// Unchecking Each, for example, reports "StateEachFilter" with "0".
void EqualizerPanelS1M1::onCurveButtonClicked(QPushButton* button, bool checked)
{
    applyButtonState(button);
    emit attributeChanged(objectName(), attributeOf(button), onOff(checked));
}

void EqualizerPanelS1M1::onExpandClicked()
{
    // The new state is taken from the bar and not from the head button's own checked state, which
    // setExpanded does not change. isVisibleTo leaves out whether the panel's own window is shown.
    const bool expand = !mUi.widgetButtons->isVisibleTo(this);
    setExpanded(expand);
    emit attributeChanged(objectName(), QStringLiteral("Expanded"), onOff(expand));
}

// Only the edited row goes to the model and has its band series drawn again, together with
// Combined and Filtered. The signal follows once the chart is current.
void EqualizerPanelS1M1::onBandChanged(const QString& index, const EqWidgetItemData& data)
{
    updateCurves({data}, true);
    emit itemDataChanged(index, data);
}

// setChecked does not emit clicked, so the chart has to be updated explicitly here. The update
// runs even if the button already had the requested state.
void EqualizerPanelS1M1::setCheckedAndApply(QPushButton* button, bool on)
{
    button->setChecked(on);
    applyButtonState(button);
}

// This setter and the five after it are the counterparts of the attributes in attributeOf. They
// restore what a click reports, without reporting it again.
void EqualizerPanelS1M1::setStateTarget(bool on)
{
    setCheckedAndApply(mUi.buttonTarget, on);
}

void EqualizerPanelS1M1::setStateSource(bool on)
{
    setCheckedAndApply(mUi.buttonSource, on);
}

void EqualizerPanelS1M1::setStateEachFilter(bool on)
{
    setCheckedAndApply(mUi.buttonEach, on);
}

void EqualizerPanelS1M1::setStateCombined(bool on)
{
    setCheckedAndApply(mUi.buttonCombined, on);
}

void EqualizerPanelS1M1::setStateFiltered(bool on)
{
    setCheckedAndApply(mUi.buttonFiltered, on);
}

// True shows the compensated curves and false the raw ones, matching "1" and "0" in the reported
// FilteredType.
void EqualizerPanelS1M1::setFilteredType(bool compensated)
{
    setCheckedAndApply(mUi.buttonCompensated, compensated);
}

void EqualizerPanelS1M1::setExpanded(bool expanded)
{
    // Hidden curve controls stay hidden, whatever a workspace says.
    mUi.widgetButtons->setVisible(expanded && !mCurveControlsHidden);
    // The arrow points up while the bar can be folded away and down while it can be opened.
    mUi.pushButtonHead->setStyleSheet(QStringLiteral("background:transparent;image:url(%1)")
                                          .arg(expanded ? QStringLiteral(":/Icon/pullUp.png")
                                                        : QStringLiteral(":/Icon/pullDown.png")));
}

QString EqualizerPanelS1M1::importTargetFile(const QString& path)
{
    // The import may ask the user for a file, and the panel can be destroyed in the meantime. The
    // guard becomes null then, while the result is a local copy that can still be returned.
    const QPointer<EqualizerPanelS1M1> alive(this);
    const QString result = mTool->importCurve(mUi.buttonTarget->objectName(), path);
    // An empty result means there is nothing new to show. No signal is sent from here;
    // onMenuTriggered reports the path only when the user made the choice.
    if (alive && !result.isEmpty())
        showCompensationData();
    return result;
}

QString EqualizerPanelS1M1::importSourceFile(const QString& path)
{
    const QPointer<EqualizerPanelS1M1> alive(this);
    const QString result = mTool->importCurve(mUi.buttonSource->objectName(), path);
    if (alive && !result.isEmpty())
        showCompensationData();
    return result;
}

// Of the series, only Combined and Filtered are drawn again; the bands, Target and Source keep
// their points. Nothing is emitted.
void EqualizerPanelS1M1::setPreGain(double preGain)
{
    mTool->setPreGain(preGain);
    mUi.widgetChart->setSplineSeriesPoints(QStringLiteral("Combined"), *mTool->getCurve(QStringLiteral("Combined")));
    mUi.widgetChart->setSplineSeriesPoints(
        QStringLiteral("Filtered"),
        *mTool->getCurve(mUi.buttonCompensated->isChecked() ? QStringLiteral("FilteredCompensated")
                                                            : QStringLiteral("FilteredRaw")));
}

// Leaves a panel for filters only, with Import Filters and Export Filters still in the menu.
// Nothing in this class sets the flag back, so the controls stay hidden for the panel's lifetime.
// Which series the chart shows is not changed.
void EqualizerPanelS1M1::hideCurveControls()
{
    mCurveControlsHidden = true;
    mUi.frameButtonHead->hide();
    mUi.widgetButtons->hide();
    mActionTarget->setVisible(false);
    mActionSourceFR->setVisible(false);
    mActionExportFiltersCurve->setVisible(false);
}

void EqualizerPanelS1M1::onMenuTriggered(QAction* action)
{
    // Every entry asks the user for a file; the panel may be gone when the choice returns.
    const QPointer<EqualizerPanelS1M1> alive(this);
    if (action == mActionTarget) {
        // An empty path makes the model ask for the file. The signal carries the path that came
        // back, so listeners can store it, and it is left out if the choice was cancelled.
        const QString path = importTargetFile(QString());
        if (alive && !path.isEmpty())
            emit attributeChanged(objectName(), QStringLiteral("TargetFile"), path);
    } else if (action == mActionSourceFR) {
        const QString path = importSourceFile(QString());
        if (alive && !path.isEmpty())
            emit attributeChanged(objectName(), QStringLiteral("SourceFile"), path);
    } else if (action == mActionImportFilters) {
        importFilters();
    } else if (action == mActionExportFilters) {
        exportFile(true);
    } else if (action == mActionExportFiltersCurve) {
        exportFile(false);
    }
}

void EqualizerPanelS1M1::exportFile(bool filters)
{
    // The model returns an empty path both when the user cancels and when the file cannot
    // be written; only the second is told.
    QString failed;
    // The lambda writes to a local variable by reference, so this connection must not outlive the
    // function. It is cut below, or goes with the panel if that is destroyed first.
    const QMetaObject::Connection told =
        connect(mTool, &EqualizerTool::writeFailed, this, [&failed](const QString& path) { failed = path; });
    const QPointer<EqualizerPanelS1M1> alive(this);
    if (filters)
        mTool->exportBandData(QString());
    else
        mTool->exportCurve(mUi.buttonCombined->objectName(), QString());
    // The panel, its model and the connection may have gone while the user chose the file.
    if (!alive)
        return;
    disconnect(told);
    // Still empty after a cancelled choice or a successful export, so neither of them brings up a
    // notice.
    if (!failed.isEmpty())
        showExportFailed(filters, failed);
}

void EqualizerPanelS1M1::showExportFailed(bool filters, const QString& path)
{
    // Every language other than Chinese gets the English title.
    const bool chinese = mLanguage == QLatin1String(kChinese);
    QString title;
    if (filters)
        title = chinese ? QStringLiteral("导出滤波器失败") : QStringLiteral("Export Filters failed");
    else
        title = chinese ? QStringLiteral("导出滤波器曲线失败") : QStringLiteral("Export Filters Curve failed");
    auto* body = new MessageBoxWidget8();
    body->setFont(mFont)->setLanguage(mLanguage)->setTitle(title)->setDetail(QDir::toNativeSeparators(path));
    QPointer<MessageBoxS3M1> box = FieldHeadBase1::makeBox(body, this, mFont);
    // The notice closes only on the "Ok" attribute of its body; done(1) ends the exec below.
    connect(body, &MessageBoxWidget8::attributeChanged, box, [box](QString, QString attribute, QString) {
        if (box && attribute == QLatin1String("Ok"))
            box->done(1);
    });
    // exec runs its own event loop, in which the box and even the panel may be destroyed. The box
    // is therefore checked through its guarded pointer, and no member of the panel is used after
    // this line.
    box->exec();
    if (box)
        box->deleteLater();
}

void EqualizerPanelS1M1::importFilters()
{
    const QPointer<EqualizerPanelS1M1> alive(this);
    // The guard is tested before the model is used again, because the model is deleted together
    // with the panel. An empty result leaves the rows and the chart as they were.
    if (mTool->importBandData(QString()).isEmpty() || !alive)
        return;
    QList<QString> names = mTool->mBands.keys();
    // The names are numbers kept as text. Sorted as text, "10" would come before "2" and the rows
    // would be out of order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QList<EqWidgetItemData> records;
    for (const QString& name : names) {
        const EqualizerTool::BandData band = mTool->mBands.value(name);
        EqWidgetItemData record;
        record.index = name.toInt();
        record.type = QString::number(band.type);
        record.gain = float(band.gain);
        record.freq = float(band.freq);
        record.q = float(band.q);
        record.enabled = band.enabled;
        record.changed = 0;
        records.append(record);
    }
    mUi.widgetController->setItemDatas(records);
    // The import has already filled the model, so the curves are only drawn and not computed again
    // from records rounded to float.
    updateCurves(records, false);
    // The bands are announced as a whole and without data; getItemDatas has them by now. The
    // pre-gain from the file follows in a signal of its own.
    emit allItemDatasChanged();
    emit importPreGain(mTool->mPreGain);
}

void EqualizerPanelS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // adjustLayout gave the editor a fixed size, so the layout cannot stretch it. Its width is
    // corrected here on each resize, while its height and the outer columns wait for the next
    // adjustLayout.
    mUi.widgetController->setFixedWidth(std::max(0, width() - mUi.widget->width() - mUi.widgetRight->width()));
}
