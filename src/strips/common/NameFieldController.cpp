/*
 * Keeps a strip's name short enough to show: trim cuts the field's text to a prefix found by
 * binary search, and finish settles the name when editing ends.
 */
#include "strips/common/NameFieldController.h"

#include "app/GlobalFont.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

NameFieldController::NameFieldController(QWidget* host, QLineEdit* nameField, int margin)
    : QObject(host), mHost(host), mNameField(nameField), mMargin(margin)
{
}

QString NameFieldController::fittingPrefix(const QString& text, const QFont& font, int width)
{
    if (GlobalFont::textFits(font, text, width))
        return text;
    // Widths grow with the prefix length: find the longest fitting prefix by halving.
    int low = 0;
    int high = int(text.size()) - 1;
    while (low < high) {
        // Rounds up so that low = middle always advances. With 8 characters of which 5 fit, middle
        // goes 4 (fits), 6 (too wide), 5 (fits), and low ends at 5.
        const int middle = low + (high - low + 1) / 2;
        if (GlobalFont::textFits(font, text.left(middle), width))
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low);
}

void NameFieldController::trim(const QString& text)
{
    if (!mNameField)
        return;
    QFont font = mNameField->font();
    font.setPointSize(5);
    const int width = mHost->minimumWidth() - mMargin;
    const QString fitting = fittingPrefix(text, font, width);
    if (fitting.size() == text.size())
        return;
    // Without the blocker, setText would emit textChanged and could re-enter the handler that
    // called trim.
    const QSignalBlocker blocker(mNameField);
    mNameField->setText(fitting);
}

QString NameFieldController::finish(const QString& fallback)
{
    if (!mNameField)
        return fallback;
    if (mNameField->text().isEmpty())
        mNameField->setText(fallback);
    mNameField->clearFocus();
    // Read back from the field, since a textChanged handler may have shortened the fallback.
    return mNameField->text();
}
