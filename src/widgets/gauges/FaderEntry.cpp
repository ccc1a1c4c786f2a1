/*
 * Turns slider positions into entry text and typed text back into slider moves, without keeping
 * any state. integerPattern limits what can be typed, apply interprets the text once editing ends,
 * and integerText supplies the normal form. apply does not write the entry itself: it relies on
 * the slider's change handler or on rewrite for that.
 */
#include "widgets/gauges/FaderEntry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QWheelEvent>

QString FaderEntry::integerPattern(int min, int max)
{
    QStringList alternatives;
    for (int i = min; i <= max; ++i) {
        // The sign is escaped for the regular expression; a range of -1 to 1 lists \-1, \-0, 0,
        // \+0, 1 and \+1.
        if (i < 0) {
            alternatives << QLatin1Char('\\') + QString::number(i);
        } else if (i == 0) {
            alternatives << QStringLiteral("\\-0") << QStringLiteral("0") << QStringLiteral("\\+0");
        } else {
            alternatives << QString::number(i) << QStringLiteral("\\+") + QString::number(i);
        }
        if (i == max)
            break; // no overflow past INT_MAX
    }
    return QStringLiteral("^(^$)|(\\-∞)|(\\+∞)|(\\-)|(\\+)|(") + alternatives.join(QLatin1Char('|')) +
           QStringLiteral(")$");
}

QString FaderEntry::integerText(int value, bool atMinimum, bool infinityAtMin, const QString& zeroText)
{
    if (atMinimum && infinityAtMin)
        return QStringLiteral("-∞");
    if (value > 0)
        return QLatin1Char('+') + QString::number(value);
    if (value < 0)
        return QString::number(value);
    return zeroText;
}

bool FaderEntry::filterIntegerSlider(QSlider& slider, QEvent* e, int defaultValue)
{
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        slider.setValue(defaultValue);
        return true;
    case QEvent::Wheel:
        // A delta of 240 moves two steps, and the slider clamps the result to its range.
        slider.setValue(slider.value() + static_cast<QWheelEvent*>(e)->angleDelta().y() / 120);
        return true;
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

void FaderEntry::apply(QLineEdit& entry, QSlider& slider, const std::function<void(int)>& rewrite,
                       const std::function<int(const QString&)>& positionOf)
{
    const QString text = entry.text();
    QString digits = text;
    // With signs and infinity removed, "+", "-" and empty text leave nothing and keep the current
    // position as target, while "-5" leaves "5" and goes to positionOf with its sign.
    digits.remove(QLatin1Char('+')).remove(QLatin1Char('-')).remove(QStringLiteral("∞"));
    int target = slider.value();
    if (digits.isEmpty()) {
        if (text == QStringLiteral("-∞"))
            target = slider.minimum();
        else if (text == QStringLiteral("+∞"))
            target = slider.maximum();
    } else {
        target = positionOf(text);
    }
    // QSlider stays silent when its value does not change, so "5" typed at position 5 would not
    // become "+5" without this direct call.
    if (target == slider.value())
        rewrite(target);
    else
        slider.setValue(target);
    entry.clearFocus();
}
