#include "widgets/controls/PushButtonGroupS1M11.h"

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
    static const QStringList names = {QStringLiteral("48V"), QStringLiteral("AUTO"), QStringLiteral("EQ"),
                                      QStringLiteral("DUCKING")};
    return names;
}

// Buttons that report single and double clicks; they switch only on a left single click.
const QStringList& reportingNames()
{
    static const QStringList names = {QStringLiteral("EQ"), QStringLiteral("DUCKING")};
    return names;
}

} // namespace

PushButtonGroupS1M11::PushButtonGroupS1M11(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M11", QSize(120, 200), QSize(6, 10));
    ui->surround({13, 74, 13, 11, 38, 11});
    ui->centreColumn(buttonNames(), 14, 6, 1, QSize(17, 17));
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    mClickTimer.setSingleShot(true);
    mClickTimer.setInterval(200);
    connect(&mClickTimer, &QTimer::timeout, this, &PushButtonGroupS1M11::clickTimeout);
    ui->makeButtonsCheckable();
    ui->watchButtons(reportingNames(), this);
    mStyleByMask = S::maskTable(15, {0, 1, 9, 2, 13, 8, 10, 3, 15, 6, 12, 5, 14, 7, 11, 4});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M11::~PushButtonGroupS1M11()
{
    delete ui;
}

PushButtonGroupS1M11* PushButtonGroupS1M11::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M11::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M11* PushButtonGroupS1M11::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M11* PushButtonGroupS1M11::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M11::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToRect(mFont, ui->button(QStringLiteral("DUCKING"))->text(),
                                                    ui->button(QStringLiteral("DUCKING"))->geometry()) -
                     1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M11::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

bool PushButtonGroupS1M11::eventFilter(QObject* watched, QEvent* event)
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

void PushButtonGroupS1M11::clickTimeout()
{
    if (!mClickTarget)
        return;
    emit mouseClickEvent(PushButtonGroupForm::buttonName(mClickTarget), S::clickKind(mClickButton, false));
    if (mClickButton == Qt::LeftButton)
        mClickTarget->click();
}

void PushButtonGroupS1M11::on_PushButton48V_clicked(bool checked)
{
    setButtonState(QStringLiteral("48V"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M11::on_PushButtonAUTO_clicked(bool checked)
{
    setButtonState(QStringLiteral("AUTO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M11::on_PushButtonEQ_clicked(bool checked)
{
    setButtonState(QStringLiteral("EQ"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M11::on_PushButtonDUCKING_clicked(bool checked)
{
    setButtonState(QStringLiteral("DUCKING"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
