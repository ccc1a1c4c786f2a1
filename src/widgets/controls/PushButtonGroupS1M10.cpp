#include "widgets/controls/PushButtonGroupS1M10.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

#include "app/GlobalFont.h"

#include <QPushButton>
#include <QResizeEvent>

using S = PushButtonGroupStyle;

namespace {

// Button names in bit order (top to bottom).
const QStringList& buttonNames()
{
    static const QStringList names = {QStringLiteral("EQ")};
    return names;
}

// Buttons that report single and double clicks; they switch only on a left single click.
const QStringList& reportingNames()
{
    static const QStringList names = {QStringLiteral("EQ")};
    return names;
}

} // namespace

PushButtonGroupS1M10::PushButtonGroupS1M10(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M10", QSize(120, 50), QSize(12, 5));
    ui->surround({6, 14, 5, 11, 38, 11});
    ui->centreSingle(QStringLiteral("EQ"));
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    mClickTimer.setSingleShot(true);
    mClickTimer.setInterval(200);
    connect(&mClickTimer, &QTimer::timeout, this, &PushButtonGroupS1M10::clickTimeout);
    ui->makeButtonsCheckable();
    ui->watchButtons(reportingNames(), this);
    mStyleByMask = S::maskTable(14, {0, 1});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M10::~PushButtonGroupS1M10()
{
    delete ui;
}

PushButtonGroupS1M10* PushButtonGroupS1M10::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M10::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M10* PushButtonGroupS1M10::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M10* PushButtonGroupS1M10::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M10::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToHeight(mFont, ui->button(QStringLiteral("EQ"))->height()) - 1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M10::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

bool PushButtonGroupS1M10::eventFilter(QObject* watched, QEvent* event)
{
    switch (S::filterClick(watched, event, mClickTimer, mClickTarget, mClickButton)) {
    case S::PassOn:
        return QWidget::eventFilter(watched, event);
    case S::DoubleClick:
        emit mouseClickEvent(PushButtonGroupForm::buttonName(mClickTarget), S::clickKind(mClickButton, true));
        return true;
    case S::Consumed:
        break;
    }
    return true;
}

void PushButtonGroupS1M10::clickTimeout()
{
    if (!mClickTarget)
        return;
    emit mouseClickEvent(PushButtonGroupForm::buttonName(mClickTarget), S::clickKind(mClickButton, false));
    if (mClickButton == Qt::LeftButton)
        mClickTarget->click();
}

void PushButtonGroupS1M10::on_PushButtonEQ_clicked(bool checked)
{
    setButtonState(QStringLiteral("EQ"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
