#pragma once

#include <QFont>
#include <QObject>

class HoverCloseController;
class NameFieldController;
class QFrame;
class QLineEdit;
class QPushButton;
class StripBase;
class QWidget;

// The parts every input strip's form shares: the panel ("frame", the only item of the
// strip's grid layout), the name field ("lineEdit"), the hover close button
// ("pushButtonClose", a child of the strip) and the dimming overlay of the name band
// ("widgetOverlay"), with the fixed looks before the first resize and the name band's
// layout, font and corner radius after it.
class InputStripFrame : public QObject
{
    Q_OBJECT

public:
    explicit InputStripFrame(StripBase* strip);

    QFrame* frame() const { return mFrame; }
    QLineEdit* lineEdit() const { return mLineEdit; }
    QPushButton* closeButton() const { return mClose; }
    QWidget* overlay() const { return mOverlay; }
    NameFieldController* nameField() const { return mNameField; }
    HoverCloseController* hover() const { return mHover; }

    // Places the name band (height int(8% of the strip)), fits the name font and sets the
    // corner radius int(width * radiusFraction); returns the band's height.
    int layoutNameBand(const QFont& font, double radiusFraction);

    static QString overlayStyle(int radius);

private:
    StripBase* mStrip;
    QFrame* mFrame;
    QLineEdit* mLineEdit;
    QPushButton* mClose;
    QWidget* mOverlay;
    HoverCloseController* mHover;
    NameFieldController* mNameField;
};
