/*
 * Drives a group of switch buttons from its table. A click on a button reaches buttonClicked,
 * which has applyState redraw the group and emit stateChanged. Reporting buttons take a detour:
 * eventFilter hands their events to filterClick, a single click takes effect when the timer runs
 * out, and a double click is reported at once. Whether styleByMask is empty decides between face
 * and mask drawing.
 */
#include "widgets/controls/PushButtonGroupBody.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

#include "app/GlobalFont.h"

#include <QPushButton>
#include <QResizeEvent>

using GS = PushButtonGroupStyle;

PushButtonGroupBody::PushButtonGroupBody(QWidget* parent, const char* className, const QSize& defaultSize,
                                         const QSize& minimumSize, const Table& table)
    : QWidget(parent), mTable(table)
{
    ui = new PushButtonGroupForm(this, className, defaultSize, minimumSize);
}

PushButtonGroupBody::~PushButtonGroupBody()
{
    delete ui;
}

// The caller matters as well as the order: connectSlotsByName looks up slots through metaObject(),
// which names the group's class only once that class's own constructor body runs. Buttons must be
// checkable before they are given a state.
void PushButtonGroupBody::start()
{
    if (!mTable.styleByMask.isEmpty())
        setStyleSheet(GS::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    if (!mTable.reporting.isEmpty()) {
        mClickTimer.setSingleShot(true);
        mClickTimer.setInterval(200);
        connect(&mClickTimer, &QTimer::timeout, this, &PushButtonGroupBody::clickTimeout);
    }
    ui->makeButtonsCheckable();
    ui->watchButtons(mTable.reporting, this);
    for (const QString& name : mTable.buttons)
        applyState(name, QStringLiteral("0"), false);
}

void PushButtonGroupBody::applyState(const QString& button, const QString& state, bool emitSignal)
{
    const bool known =
        mTable.styleByMask.isEmpty()
            ? GS::setFaceState(*ui, mTable.buttons, mTable.faceSet, mTable.firstOff, mTable.firstOn, button, state)
            : GS::setMaskState(*ui, mTable.buttons, button, state, mStateMask, mTable.styleByMask);
    if (known && emitSignal)
        emit stateChanged(button, state);
}

QString PushButtonGroupBody::getButtonState(const QString& button) const
{
    return GS::checkedState(*ui, button);
}

void PushButtonGroupBody::applyFont(const QFont& font)
{
    // Faces carry their captions; there is no text to fit.
    if (mTable.fit.rule == FontFit::None)
        return;
    mFont = font;
    // Qt sends no resize event while the size stays the same, so one is made by hand to run the
    // fitting again.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
}

void PushButtonGroupBody::buttonClicked(const QString& button, bool checked)
{
    applyState(button, checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupBody::reportClick(const QString& button, const QString& kind)
{
    Q_UNUSED(button);
    Q_UNUSED(kind);
}

void PushButtonGroupBody::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const FontFit& fit = mTable.fit;
    if (fit.rule == FontFit::None)
        return;
    // The table must name an existing button here, since the pointer is used as it comes. A
    // fitting size of 13 gives the buttons 12 points and the larger one 14.
    QPushButton* measured = ui->button(fit.button);
    const int size = (fit.rule == FontFit::ToHeight
                          ? GlobalFont::fitPointSizeToHeight(mFont, measured->height())
                          : GlobalFont::fitPointSizeToRect(mFont, fit.text.isEmpty() ? measured->text() : fit.text,
                                                           measured->geometry())) -
                     1;
    mFont.setPointSize(size);
    QPushButton* larger = fit.larger.isEmpty() ? nullptr : ui->button(fit.larger);
    for (QPushButton* button : ui->buttons) {
        QFont font(mFont);
        if (button == larger)
            font.setPointSize(size + 2);
        button->setFont(font);
    }
}

void PushButtonGroupBody::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

bool PushButtonGroupBody::eventFilter(QObject* watched, QEvent* event)
{
    switch (GS::filterClick(watched, event, mClickTimer, mClickTarget, mClickButton)) {
    case GS::PassOn:
        return QWidget::eventFilter(watched, event);
    case GS::DoubleClick:
        reportClick(PushButtonGroupForm::buttonName(mClickTarget), GS::clickKind(mClickButton, true));
        return true;
    case GS::Consumed:
        break;
    }
    // A consumed event does not get to the button, so a press by itself cannot toggle it;
    // clickTimeout does that later with click().
    return true;
}

void PushButtonGroupBody::clickTimeout()
{
    if (!mClickTarget)
        return;
    // The report goes out before the switch; for the left button click() then emits clicked, so
    // the usual slot changes the state. Other mouse buttons only report.
    reportClick(PushButtonGroupForm::buttonName(mClickTarget), GS::clickKind(mClickButton, false));
    if (mClickButton == Qt::LeftButton)
        mClickTarget->click();
}
