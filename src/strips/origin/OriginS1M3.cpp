/*
 * Builds a panel of two menus and a checkable button, and keeps one ducking switch in step between
 * menu, workspace and device. A menu choice reaches duckChosen, which stores it and calls
 * pushStateToDevice; the push reads the store back and emits only when the last-sent tracker sees
 * a change. loadFromWorkspace resets that tracker first, so a load ends in a fresh send.
 */
#include "strips/origin/OriginS1M3.h"

#include "app/GlobalFont.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/ValueText.h"
#include "widgets/controls/MenuS1M1.h"

#include <QResizeEvent>
#include <QToolButton>

namespace {
// Serves as menu item key, workspace key and emitted attribute alike, so changing it also orphans
// values already stored.
const QString kDucking = QStringLiteral("DuckingSwitch");
} // namespace

OriginS1M3::OriginS1M3(QWidget* parent, QString name) : OriginBase(parent)
{
    setObjectName(QStringLiteral("OriginS1M3"));
    setStyleSheet(QStringLiteral("background:transparent"));
    setMinimumSize(80, 220);
    mBody = new QWidget(this);
    mBody->setObjectName(QStringLiteral("mBody"));
    mBody->setMinimumSize(80, 220);
    mBody->setStyleSheet(QStringLiteral("background: rgba(31, 31, 31, 1);border-radius: 8px;"));
    mMenuDuck = new MenuS1M1(mBody, QStringLiteral("Duck"));
    mMenuDuck->setObjectName(QStringLiteral("mMenuDuck"));
    mMenuConfig = new MenuS1M1(mBody, QStringLiteral("Config"));
    mMenuConfig->setObjectName(QStringLiteral("mMenuConfig"));
    mButtonRouterManuals = new QToolButton(mBody);
    mButtonRouterManuals->setObjectName(QStringLiteral("mButtonRouterManuals"));
    mButtonRouterManuals->setText(QStringLiteral("Router Manuals"));
    mButtonRouterManuals->setCheckable(true);
    mButtonRouterManuals->setMinimumHeight(25);
    mButtonRouterManuals->setStyleSheet(
        QStringLiteral("QToolButton{color: rgba(161, 161, 161, 1);border-radius: 5px;background:rgba(22, 22, 22, "
                       "1);}QToolButton:checked{color: rgba(255, 255, 255, 1);}"));

    mMenuDuck->addItem({QStringLiteral("OFF"), kDucking, true}, {});
    const QList<MenuActionInfo> users = {{QStringLiteral("User1"), QStringLiteral("User1"), true},
                                         {QStringLiteral("User2"), QStringLiteral("User2"), true}};
    mMenuConfig->addItem({QStringLiteral("Save"), QStringLiteral("Save"), true}, users);
    mMenuConfig->addItem({QStringLiteral("Load"), QStringLiteral("Load"), true}, users);
    mMenuConfig->addItem({QStringLiteral("Professional"), QStringLiteral("Professional"), true}, {});
    for (MenuS1M1* menu : {mMenuDuck, mMenuConfig}) {
        menu->mMenuSide = 1;
        menu->setFontScale(0.5);
    }
    mMenuDuck->setHeightPercent(40, 60);
    mMenuConfig->setHeightPercent(14, 86);

    connect(mMenuDuck, &MenuS1M1::attributeChanged, this,
            [this](QString, QString item, QString value) { duckChosen(item, value); });
    connect(mMenuConfig, &MenuS1M1::attributeChanged, this,
            [this](QString, QString item, QString value) { emitAttribute(item, value); });
    // clicked does not fire on setChecked, and comes after the button has flipped, so the first
    // click reports ON.
    connect(mButtonRouterManuals, &QToolButton::clicked, this, [this] {
        emitAttribute(QStringLiteral("RouterManuals"),
                      mButtonRouterManuals->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
    });
    if (!name.isEmpty())
        setName(name);
}

OriginS1M3::~OriginS1M3() = default;

OriginS1M3* OriginS1M3::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M3* OriginS1M3::setFont(QFont font)
{
    // Qualified because this class's own setFont hides the QWidget one; a plain call would recurse
    // without end.
    QWidget::setFont(font);
    for (QWidget* widget : findChildren<QWidget*>())
        widget->setFont(font);
    return this;
}

void OriginS1M3::duckChosen(const QString& item, const QString& value)
{
    if (item == kDucking)
        mMenuDuck->setItemText(kDucking, value == QLatin1String("true") ? QStringLiteral("ON") : QStringLiteral("OFF"));
    // Saved before the push, which takes the value from the store, not from the argument. A choice
    // of "true" shows ON and goes out as "1".
    saveValue(kDucking, value);
    pushStateToDevice();
    const bool on = loadBool(kDucking);
    mSentDuckingSwitch.set(on ? 1 : 0);
    if (mSaveNotify)
        emitAttribute(QStringLiteral("Save_DuckingSwitch"), ValueText::ofBool(on));
}

void OriginS1M3::pushStateToDevice()
{
    const int on = loadBool(kDucking) ? 1 : 0;
    // The tracker starts from 2147483647, a value that neither 0 nor 1 can equal.
    if (mSentDuckingSwitch.update(on))
        emitAttribute(kDucking, QString::number(on));
}

// The push ignores the sending flag, so the load leaves it as it is.
void OriginS1M3::loadFromWorkspace()
{
    const QList<StripKey> keys = {{kDucking, true, StripValueType::Bool}};
    // Resetting first lets the closing push send the switch even when the loaded value equals the
    // one sent before.
    mSentDuckingSwitch.reset();
    writeFirstUse(keys);
    const bool on = loadBool(kDucking);
    mMenuDuck->setItemChecked(kDucking, on);
    // The label needs setting here too, as a load does not pass through duckChosen.
    mMenuDuck->setItemText(kDucking, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    echoLoad(keys);
    pushStateToDevice();
}

void OriginS1M3::appSettingChanged(QString, QString, QString) {}

void OriginS1M3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OriginS1M3::relayout()
{
    StripGeometry::centreStripShape(mBody, this);
    const int W = mBody->width();
    const double H = mBody->height() / 100.0;
    // H is one percent of the body height: at 400 px the Duck menu spans 0 to 80, Config 100 to
    // 340 and the button 360 to 400.
    mMenuDuck->setGeometry(0, 0, W, int(20 * H));
    mMenuConfig->setGeometry(0, int(25 * H), W, int(60 * H));
    mButtonRouterManuals->setGeometry(0, int(90 * H), W, int(10 * H));
    QFont font = mButtonRouterManuals->font();
    // Takes 55 percent of the fitted size, and at least 1 because QFont does not accept a pixel
    // size of zero.
    font.setPixelSize(qMax(1, GlobalFont::fitPixelSizeToHeight(font, mButtonRouterManuals->height()) * 55 / 100));
    mButtonRouterManuals->setFont(font);
}

// A QWidget subclass with its own paintEvent must draw its style sheet background itself.
void OriginS1M3::paintEvent(QPaintEvent*)
{
    StripGeometry::paintStyledBackground(this);
}
