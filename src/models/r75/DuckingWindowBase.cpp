/*
 * Builds the shared ducking form and keeps three things in step: what the dials show, what the
 * window's settings group stores, and what was last reported. A turned dial runs
 * in_mWidgetListAll_attributeChanged, which stores the value and then calls the model's
 * pushStateToDevice; pushDials serves that push by comparing values with mLastDials and emitting
 * attributeChanged where they differ. A device report comes the other way, through showDialReport.
 * buildSharedForm has to run before the form is styled, laid out or loaded, since those steps use
 * the widgets it makes. From then on a resize of the dials' panel starts the model's layout pass.
 */
#include "models/r75/DuckingWindowBase.h"

#include "app/GlobalFont.h"
#include "models/r75/R75_PrivateWidget1_1.h"
#include "strips/common/ValueText.h"
#include "widgets/controls/FontWalk.h"
#include "widgets/gauges/DialS1M5.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>

namespace {

// One dial's fixed data. The key is both the name its value is stored under and the attribute it
// is reported as, so changing one cuts the dial off from values already stored.
struct DialSpec
{
    const char* key;
    const char* block;
    // Also the stem of the label names: "DialAttack" gives "DialAttackT" for the title,
    // "DialAttackL" and "DialAttackR" for the range texts.
    const char* dial;
    float min;
    float max;
    float defaultValue;
    float mouseStep;
    float wheelStep;
    // The range texts are read as Latin-1, the titles below as UTF-8; a character outside Latin-1
    // would come out garbled here.
    const char* minText;
    const char* maxText;
    const char* english;
    const char* chinese;
    // Cell in the inner 3 x 3 grid. The dials use rows and columns 0 and 2; row 1 and column 1
    // stay empty as the gaps between them.
    int row;
    int column;
};

// In the order of DuckingWindowBase::DialIndex.
const std::array<DialSpec, 4>& dialSpecs()
{
    // The range texts repeat min and max by hand, so a changed range needs its texts changed too.
    static const std::array<DialSpec, 4> specs = {{
        {"Threshold", "widgetThreshold", "DialThreshold", -60, -1, -30, 1, 1, "-60dB", "-1dB", "Threshold",
         "闪避阈值", 0, 0},
        {"Attack", "widgetlAttack", "DialAttack", 0, 1000, 200, 50, 10, "0ms", "1000ms", "Attack", "启动时间", 0, 2},
        {"Reduction", "widgeReduction", "DialReduction", 1, 30, 16, 1, 1, "1dB", "30dB", "Reduction", "闪避量", 2, 0},
        {"Release", "widgetRelease", "DialRelease", 10, 2000, 1000, 50, 10, "10ms", "2000ms", "Release", "释放时间", 2,
         2},
    }};
    return specs;
}

// One renderer for every ducking window, made on first paint and kept for the run.
QSvgRenderer* backgroundRenderer()
{
    static QSvgRenderer* renderer = new QSvgRenderer(QStringLiteral(":/Icon/duckingBackground.svg"));
    return renderer;
}

// What a first load stores for the tile's channel and for every tick of the map; the window
// shows them from the start.
const QString kFirstChannel = QStringLiteral("IN 1+2");
constexpr bool kFirstTick = true;

} // namespace

DuckingWindowBase::DuckingWindowBase(QWidget* parent, QString name, DialBlockShape shape)
    : FramelessWindow(parent), mShape(shape)
{
    setObserverNames(name);
    setObjectName(name);
    mBody = new QWidget;
    mBody->setObjectName(QStringLiteral("body"));
    mTile = new R75_PrivateWidget1_1(mBody, QString());
    mTile->setObjectName(QStringLiteral("input"));
    mTile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mTile->setMinimumSize(0, 0);
    mTile->setChannelName(kFirstChannel, false);
    // DBL_MAX lies outside every dial's range, so no value a dial can show equals the starting
    // record.
    for (LastSentFloat& last : mLastDials)
        last = LastSentFloat(DBL_MAX);
}

DuckingWindowBase::~DuckingWindowBase()
{
    // The model's layout pass is gone by now: no resize of the dials may reach it.
    if (mDialsWidget)
        mDialsWidget->removeEventFilter(this);
}

// Nests two grids: the outer one holds the inner grid in its centre cell and makes the margins out
// of empty rows and columns, the inner one puts a block in each corner. The numbers are stretch
// shares, not pixels: the outer columns 26, 170 and 24 add up to 220, so the inner grid gets about
// 170 of a 220 pixel wide panel and grows with it.
QWidget* DuckingWindowBase::buildDials(QWidget* parent)
{
    mDialsWidget = new QWidget(parent);
    mDialsWidget->setObjectName(QStringLiteral("widgetDials"));
    auto* outer = new QGridLayout(mDialsWidget);
    outer->setObjectName(QStringLiteral("gridLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QGridLayout;
    inner->setObjectName(QStringLiteral("gridLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(inner, 1, 1);
    const int outerRows[] = {68, 198, 69};
    const int outerColumns[] = {26, 170, 24};
    const int innerRows[] = {78, 40, 78};
    const int innerColumns[] = {60, 45, 60};
    for (int i = 0; i < 3; ++i) {
        outer->setRowStretch(i, outerRows[i]);
        outer->setColumnStretch(i, outerColumns[i]);
        inner->setRowStretch(i, innerRows[i]);
        inner->setColumnStretch(i, innerColumns[i]);
    }
    // The same index picks the table entry, the block and, later, the entry of mLastDials, so all
    // of them have to keep the order of DialIndex.
    for (int i = 0; i < 4; ++i) {
        const DialSpec& entry = dialSpecs()[size_t(i)];
        DialBlock& block = mDials[size_t(i)];
        const QString dialName = QString::fromLatin1(entry.dial);
        block.block = new QWidget(mDialsWidget);
        block.block->setObjectName(QString::fromLatin1(entry.block));
        block.block->setStyleSheet(QStringLiteral("background:transparent"));
        block.title = new QLabel(QString::fromUtf8(entry.english), block.block);
        block.title->setObjectName(dialName + QLatin1Char('T'));
        block.title->setAlignment(Qt::AlignCenter);
        block.title->setStyleSheet(QStringLiteral("color:rgba(222, 222, 222, 1)"));
        block.dial = new DialS1M5(block.block);
        block.dial->setObjectName(dialName);
        block.minLabel = new QLabel(QString::fromLatin1(entry.minText), block.block);
        block.minLabel->setObjectName(dialName + QLatin1Char('L'));
        block.minLabel->setAlignment(Qt::AlignTop | mShape.minLabelAlignment);
        block.maxLabel = new QLabel(QString::fromLatin1(entry.maxText), block.block);
        block.maxLabel->setObjectName(dialName + QLatin1Char('R'));
        block.maxLabel->setAlignment(Qt::AlignTop | mShape.maxLabelAlignment);
        inner->addWidget(block.block, entry.row, entry.column);

        // The range goes in first, because the dial clamps the values it is given to it.
        block.dial->setRange(entry.min, entry.max);
        block.dial->setDefault(entry.defaultValue);
        block.dial->setValue(entry.defaultValue);
        block.dial->setMouseStep(entry.mouseStep);
        block.dial->setWheelStep(entry.wheelStep);
        const QString key = QString::fromLatin1(entry.key);
        // Connected after the first values are set, so that building the form neither stores nor
        // pushes anything. The key is captured by value because the local one ends with each turn
        // of the loop.
        connect(block.dial, &DialS1M5::valueChanged, this, [this, key](float value) {
            in_mWidgetListAll_attributeChanged(QString(), key, ValueText::ofNumber(value));
        });
    }
    // Leads to adjustLayout through eventFilter; the destructor takes the filter off again.
    mDialsWidget->installEventFilter(this);
    return mDialsWidget;
}

// Meant to run once, as the body can take only one top-level layout. It sets the widget pointers
// that styleForm and layoutForm use without a null check, so makeCorner must return a widget.
// mInputLabels is not set here: the model window has to fill both entries before the first layout
// pass.
void DuckingWindowBase::buildSharedForm(QSize size, const std::function<QWidget*(QWidget*)>& makeCorner,
                                        const std::function<void()>& fillMap)
{
    QWidget* form = body();
    form->resize(size);
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    mTop = new QWidget(form);
    mTop->setObjectName(QStringLiteral("widgetTop"));
    auto* top = new QHBoxLayout(mTop);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->setAlignment(Qt::AlignTop);
    mCorner = makeCorner(mTop);
    mTitle = new QLabel(QStringLiteral("Ducking"), mTop);
    mTitle->setObjectName(QStringLiteral("labelTitle"));
    mTitle->setAlignment(Qt::AlignCenter);
    mTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mClose = new QPushButton(mTop);
    mClose->setObjectName(QStringLiteral("buttonClose"));
    top->addWidget(mCorner);
    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(mTitle);
    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(mClose);
    setDragHandle(mTop);

    auto* middle = new QHBoxLayout;
    middle->setObjectName(QStringLiteral("horizontalLayout_2"));
    middle->setSpacing(0);
    middle->setContentsMargins(0, 0, 0, 0);
    auto spacer = [] { return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum); };
    middle->addItem(spacer());
    middle->addWidget(tile());
    middle->addItem(spacer());
    middle->addWidget(buildDials(form));
    middle->addItem(spacer());

    mMapWidget = new QWidget(form);
    mMapWidget->setObjectName(QStringLiteral("widgetDockingMap"));
    auto* mapOuter = new QGridLayout(mMapWidget);
    mapOuter->setObjectName(QStringLiteral("gridLayout"));
    mapOuter->setSpacing(0);
    mapOuter->setContentsMargins(0, 0, 0, 0);
    mMapTitle = new QLabel(QStringLiteral("Ducking Map"), mMapWidget);
    mMapTitle->setObjectName(QStringLiteral("labelTitle_2"));
    mMapTitle->setAlignment(Qt::AlignCenter);
    mMapHolder = new QWidget(mMapWidget);
    mMapHolder->setObjectName(QStringLiteral("widget"));
    mapOuter->addWidget(mMapTitle, 0, 0);
    mapOuter->addWidget(mMapHolder, 1, 0);
    mapOuter->setRowStretch(0, 1);
    mapOuter->setRowStretch(1, 9);
    mMapGrid = new QGridLayout(mMapHolder);
    mMapGrid->setObjectName(QStringLiteral("gridLayout_3"));
    mMapGrid->setContentsMargins(0, 0, 0, 0);
    // The holder and its grid must exist by now, since addMapRow, which fillMap can call, puts its
    // widgets into them.
    fillMap();
    // Shares of 100 for the five columns. addMapRow fills 1 to 3; it leaves 0 and 4 empty, as
    // margins or for the model's own labels.
    const int columns[] = {11, 16, 16, 48, 9};
    for (int c = 0; c < 5; ++c)
        mMapGrid->setColumnStretch(c, columns[c]);

    middle->addWidget(mMapWidget);
    middle->addItem(spacer());
    // One share for each item in the order added above: spacer, tile, spacer, dials, spacer, map,
    // spacer. Adding or moving an item means changing this list and its count as well.
    const int stretches[] = {21, 121, 7, 220, 7, 122, 21};
    for (int i = 0; i < 7; ++i)
        middle->setStretch(i, stretches[i]);

    auto* bottom = new QWidget(form);
    bottom->setObjectName(QStringLiteral("widgetBottom"));
    // The heights share 404 parts: 44 for the title bar, 336 for the middle and 24 for the empty
    // strip at the bottom.
    column->addWidget(mTop, 44);
    column->addLayout(middle, 336);
    column->addWidget(bottom, 24);
}

// The widgets belong to the map holder; the returned MapRow only points at them. The caller keeps
// it for layoutForm and loadMapButtons. There the position in the caller's array counts, not
// gridRow, so a header row in the grid does not shift the rows' keys or bits.
DuckingWindowBase::MapRow DuckingWindowBase::addMapRow(int gridRow, const char* button1, const char* button2,
                                                       const char* labelName, const QString& text)
{
    const QString buttonStyle = QStringLiteral(
        "QPushButton{border:none;background:transparent;image:url(:/Icon/radioUncheck.svg);}"
        "QPushButton:checked{image:url(:/Icon/radioCheck.svg);}");
    MapRow map;
    for (int input = 0; input < 2; ++input) {
        auto* button = new QPushButton(mMapHolder);
        button->setObjectName(QString::fromLatin1(input == 0 ? button1 : button2));
        button->setCheckable(true);
        button->setChecked(kFirstTick);
        button->setStyleSheet(buttonStyle);
        map.buttons[input] = button;
        mMapGrid->addWidget(button, gridRow, input + 1, Qt::AlignCenter);
    }
    map.label = new QLabel(text, mMapHolder);
    map.label->setObjectName(QString::fromLatin1(labelName));
    map.label->setAlignment(Qt::AlignCenter);
    mMapGrid->addWidget(map.label, gridRow, 3);
    return map;
}

// The panels' sheets reach down to the widgets inside them, and a widget's own sheet wins over
// that of its ancestors. The map holder and the map title therefore get sheets of their own after
// the panel's.
void DuckingWindowBase::styleForm()
{
    mTitle->setStyleSheet(QStringLiteral("color:rgb(222, 222, 222);"));
    mClose->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; image: url(:/Icon/close.svg); }"));
    mMapWidget->setStyleSheet(
        QStringLiteral("QWidget{background:rgb(22, 22, 22);border-radius:10px;color:rgb(222, 222, 222)}"));
    mMapHolder->setStyleSheet(QStringLiteral("background:transparent;color:rgba(222, 222, 222, 1)"));
    mMapTitle->setStyleSheet(QStringLiteral(
        "background:rgb(22, 22, 22);   border-top-left-radius: 10px;   border-top-right-radius: 10px;   "
        "border-bottom-left-radius: 0px;   border-bottom-right-radius: 0px;   border-bottom: 1px solid "
        "rgb(31,31,31);   color:rgb(255, 255, 255);"));
    // The range texts take their grey from here, while the blocks keep the transparent background
    // and the titles the lighter colour that buildDials gave them.
    mDialsWidget->setStyleSheet(
        QStringLiteral("QWidget{background:rgb(22, 22, 22);border-radius:10px;color:rgb(170,170,170)}"));
}

QString DuckingWindowBase::switchStyle()
{
    return QStringLiteral(
        "QPushButton { border: none; background: transparent; image: url(:/Icon/autoStartUnchecked.svg); "
        "}QPushButton:checked { image: url(:/Icon/autoStart.svg); }");
}

// Derives every size from the current body and dials' panel, so it can run again at any size. With
// a body 404 high, a is 44, which gives a corner of 17, a close button of 15 and a title height of
// 22. Each entry of rows must have both buttons and its label set.
int DuckingWindowBase::layoutForm(double mapRowSpacing, const MapRow* rows, size_t rowCount)
{
    const int w = body()->width();
    const int h = body()->height();
    const int a = int(h * 0.11);
    mCorner->setFixedSize(int(a * 0.4), int(a * 0.4));
    mClose->setFixedSize(int(a * 0.35), int(a * 0.35));
    mTop->layout()->setContentsMargins(int(w * 0.0161), int(w * 0.009), int(w * 0.0161), 0);
    mTitle->setFixedHeight(int(a * 0.5));
    layoutDialBlocks();
    mMapGrid->setHorizontalSpacing(int(mDialsWidget->width() * 0.02));
    mMapGrid->setVerticalSpacing(int(mDialsWidget->height() * mapRowSpacing));
    const int d = int(mDialsWidget->width() * 0.1);
    for (size_t i = 0; i < rowCount; ++i) {
        rows[i].buttons[0]->setFixedSize(d, d);
        rows[i].buttons[1]->setFixedSize(d, d);
    }
    // One font is handed on from step to step, so the order matters: the title and the dials get
    // the point size fitted to the title, and only then does a pixel size replace it for the map.
    QFont font = mTitle->font();
    // Qt refuses font sizes of zero or less, which a fit could give while a widget has next to no
    // height; hence the lower limit of 1 here and below.
    font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(font, int(mTitle->height() * 0.8))));
    mTitle->setFont(font);
    setDialFont(font);
    // With a dials' panel 336 high, the map title and the input labels are fitted to 15 pixels and
    // the row labels further down to 10.
    font.setPixelSize(std::max(1, GlobalFont::fitPixelSizeToHeight(font, int(mDialsWidget->height() * 0.045))));
    mMapTitle->setFont(font);
    for (QLabel* label : mInputLabels)
        label->setFont(font);
    font.setPixelSize(std::max(1, GlobalFont::fitPixelSizeToHeight(font, int(mDialsWidget->height() * 0.0322))));
    for (size_t i = 0; i < rowCount; ++i)
        rows[i].label->setFont(font);
    return d;
}

// emitReport sends the object name and writeWorkspaceDefaults stores its marker under it, so it
// has to change together with the observer name.
void DuckingWindowBase::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
}

// Hides QWidget::setFont, which is not virtual: a call through a QWidget pointer does not come
// here.
void DuckingWindowBase::setFont(QFont font)
{
    FontWalk::setTreeFont(this, font);
    mTile->setFont(font);
}

// The shadow is scaled along with the form: a shadow of 10 and a factor of 1.5 give 811 x 639. A
// window the user made larger goes back to the minimum size too.
void DuckingWindowBase::setScaleFactor(double factor)
{
    mScaleFactor = factor;
    const int shadow = shadowWidth();
    setMinimumSize(int((2 * shadow + 521) * factor), int((2 * shadow + 406) * factor));
    resize(minimumSize());
}

void DuckingWindowBase::setMeterLevelLeft(int tenthsDb)
{
    mTile->setMeterLevelLeft(tenthsDb);
}

void DuckingWindowBase::setMeterLevelRight(int tenthsDb)
{
    mTile->setMeterLevelRight(tenthsDb);
}

// The store has to come before the push, because the push compares stored values with the record;
// the other way round it would still see the old value.
void DuckingWindowBase::in_mWidgetListAll_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    saveValue(attribute, value);
    pushStateToDevice();
}

void DuckingWindowBase::emitReport(const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName(), attribute, value);
}

void DuckingWindowBase::writeDialDefaults()
{
    for (const DialSpec& entry : dialSpecs())
        saveDefaultValue(QString::fromLatin1(entry.key), double(entry.defaultValue));
}

// Only stores: it changes no widget and pushes nothing. The channel and the ticks come from the
// constants the form is built with, so a first load agrees with what the window already shows. key
// is called with rows from 0 to rowCount - 1.
void DuckingWindowBase::writeWorkspaceDefaults(const QStringList& switchKeys, size_t rowCount, MapKey key)
{
    saveValue(objectName(), true);
    saveDefaultValue(QStringLiteral("ChannelName"), kFirstChannel);
    for (const QString& switchKey : switchKeys)
        saveDefaultValue(switchKey, false);
    writeDialDefaults();
    for (int row = 0; row < int(rowCount); ++row) {
        for (int input = 0; input < 2; ++input)
            saveDefaultValue(key(row, input), kFirstTick);
    }
}

void DuckingWindowBase::loadMapButtons(const MapRow* rows, size_t rowCount, MapKey key)
{
    for (int row = 0; row < int(rowCount); ++row) {
        for (int input = 0; input < 2; ++input) {
            QPushButton* button = rows[row].buttons[input];
            // setChecked would otherwise emit toggled, and loading would look like a click to
            // whatever is connected.
            const QSignalBlocker blocker(button);
            button->setChecked(loadBool(key(row, input)));
        }
    }
}

// For example, ticks in rows 0 and 2 give 1 + 4 = 5. The mask is an int, so at most 31 rows fit.
int DuckingWindowBase::loadMapTicks(int input, size_t rowCount, MapKey key)
{
    int mask = 0;
    for (int row = 0; row < int(rowCount); ++row) {
        if (loadBool(key(row, input)))
            mask |= 1 << row;
    }
    return mask;
}

// Returns false for another attribute as well as for an unknown language, and the titles then stay
// as they are. The window title "Ducking" is not changed here.
bool DuckingWindowBase::applyLanguage(const QString& attribute, const QString& value)
{
    if (attribute != QLatin1String("Language"))
        return false;
    if (value != QLatin1String("English") && value != QLatin1String("Chinese"))
        return false;
    setDialTitles(value);
    mMapTitle->setText(value == QLatin1String("Chinese") ? QStringLiteral("闪避映射") : QStringLiteral("Ducking Map"));
    return true;
}

void DuckingWindowBase::loadDialValues()
{
    for (size_t i = 0; i < mDials.size(); ++i) {
        // Without the blocker, valueChanged would store each loaded value again and start a push
        // for each dial. The record is left alone, so a later pushDials can still report what was
        // loaded.
        const QSignalBlocker blocker(mDials[i].dial);
        mDials[i].dial->setValue(loadFloat(QString::fromLatin1(dialSpecs()[i].key)));
    }
}

// If the record holds -30 for Threshold and -25 is stored, only Threshold is reported while the
// other three stay silent. By default the dial's own value plays no part.
void DuckingWindowBase::pushDials(bool shown)
{
    for (size_t i = 0; i < mDials.size(); ++i) {
        const QString key = QString::fromLatin1(dialSpecs()[i].key);
        const double value = shown ? double(mDials[i].dial->getValue()) : loadDouble(key);
        if (mLastDials[i].update(value))
            emitReport(key, ValueText::ofNumber(value));
    }
}

void DuckingWindowBase::resetDialRecord()
{
    for (LastSentFloat& last : mLastDials)
        last.reset();
}

// With blockSignals off, a valueChanged from the dial takes the same path as a turn by the user,
// storing and pushing before the adopt step is reached.
void DuckingWindowBase::showDialReport(DialIndex index, float value, bool blockSignals, bool adopt)
{
    DialS1M5* dial = mDials[size_t(index)].dial;
    {
        // A QSignalBlocker on a null pointer blocks nothing. The inner scope ends the blocking as
        // soon as the value is set.
        const QSignalBlocker blocker(blockSignals ? dial : nullptr);
        dial->setValue(value);
    }
    if (!adopt)
        return;
    // Read back because the dial may have clamped it: a report of 1500 for Attack is stored and
    // recorded as 1000, so store, record and dial agree.
    const double shown = double(dial->getValue());
    saveValue(QString::fromLatin1(dialSpecs()[size_t(index)].key), ValueText::ofNumber(shown));
    mLastDials[size_t(index)].set(shown);
}

// Any language other than "Chinese" gives the English titles.
void DuckingWindowBase::setDialTitles(const QString& language)
{
    const bool chinese = language == QLatin1String("Chinese");
    for (size_t i = 0; i < mDials.size(); ++i)
        mDials[i].title->setText(QString::fromUtf8(chinese ? dialSpecs()[i].chinese : dialSpecs()[i].english));
}

void DuckingWindowBase::setDialFont(const QFont& font)
{
    for (const DialBlock& block : mDials)
        block.dial->setFont(font);
}

void DuckingWindowBase::layoutDialBlocks()
{
    for (DialIndex index : {Attack, Reduction, Release, Threshold})
        layoutDialBlock(mDials[size_t(index)]);
}

void DuckingWindowBase::layoutDialBlock(const DialBlock& block)
{
    const int w = block.block->width();
    const int h = block.block->height();
    const double hp = h / 100.0;
    const double wp = w / 100.0;
    // Starts from the global font, not from the one the label carries, and fits it to the label's
    // height; the geometry has to be set first.
    auto fitted = [](QLabel* label) {
        QFont font = GlobalFont::font();
        font.setPixelSize(std::max(1, GlobalFont::fitPixelSizeToHeight(font, label->height())));
        label->setFont(font);
    };
    block.title->setGeometry(0, 0, w, int(hp * 17.73));
    fitted(block.title);
    // Taken from the width alone, so the dial stays square whatever the block's height.
    const int side = int(wp * mShape.dialSide);
    const int titleBottom = block.title->geometry().bottom();
    block.dial->setGeometry(w / 2 - side / 2, int(titleBottom + hp * 7), side, side);
    const int labelTop = int(block.dial->geometry().bottom() * 0.95);
    const int labelHeight = int(hp * 13.93);
    block.minLabel->setGeometry(0, labelTop, int(wp * mShape.minLabelWidth), labelHeight);
    block.maxLabel->setGeometry(int(wp * mShape.maxLabelLeft), labelTop, int(wp * mShape.maxLabelWidth), labelHeight);
    fitted(block.minLabel);
    fitted(block.maxLabel);
}

// Moves are dropped unless the last left press was on the drag handle.
void DuckingWindowBase::dragWindow(QPointF delta)
{
    if (mDragFromHandle)
        FramelessWindow::dragWindow(delta);
}

// Decides before the base class sees the press, so that a drag it starts already finds the answer.
// The handle must be a descendant of this window for mapFrom to work. If no handle is set, or it
// has been deleted, the window cannot be dragged.
void DuckingWindowBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        mDragFromHandle = false;
        if (mDragHandle) {
            const QPoint local = mDragHandle->mapFrom(this, event->position().toPoint());
            mDragFromHandle = mDragHandle->rect().contains(local);
        }
    }
    FramelessWindow::mousePressEvent(event);
}

// Qt lets a widget's layout handle a resize before the object's event filters run, so the blocks
// already have their new sizes when adjustLayout reads them. The event is passed on, not
// swallowed.
bool DuckingWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mDialsWidget && event->type() == QEvent::Resize)
        adjustLayout();
    return FramelessWindow::eventFilter(watched, event);
}

// Leaves a band as wide as the shadow unpainted on each side: with a shadow of 10, a 541 x 426
// window gets a 521 x 406 picture. If the picture cannot be loaded, nothing is painted.
void DuckingWindowBase::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QSvgRenderer* renderer = backgroundRenderer();
    if (!renderer->isValid())
        return;
    QPainter painter(this);
    const int inset = shadowWidth();
    renderer->render(&painter, QRectF(rect().adjusted(inset, inset, -inset, -inset)));
}
