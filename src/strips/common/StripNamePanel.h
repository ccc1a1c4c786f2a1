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

// The name band every strip with a name field and a hover close button shares: the
// panel ("frame"), the name field ("lineEdit") with its width limit, the close button
// ("pushButtonClose") shown on hover, the connections of the field and the button to
// the strip's slots on_lineEdit_textChanged, on_lineEdit_editingFinished and
// on_pushButtonClose_clicked, what those slots do, and the font and corner radius of
// the band after a resize.
class StripNamePanel : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QFrame* frame = nullptr;
        QLineEdit* lineEdit = nullptr;
        QPushButton* closeButton = nullptr;
    };

    // The usual parts: "gridLayout" without spacing or margins holding "frame" (a raised
    // styled panel, dark with 8 px corners) as its only item, "lineEdit" (centred) in
    // the frame and "pushButtonClose".
    static Parts build(QWidget* strip);

    // Builds the usual parts into strip and takes them.
    static StripNamePanel* create(StripBase* strip, int nameRadius = 5);

    // Takes the strip's parts: the name field's look before the first resize (corners
    // of nameRadius px), its width limit, the hover close button watching parts.frame,
    // and the connections to the strip's name and close slots.
    StripNamePanel(StripBase* strip, const Parts& parts, int nameRadius = 5);

    QFrame* frame() const { return mParts.frame; }
    QLineEdit* lineEdit() const { return mParts.lineEdit; }
    QPushButton* closeButton() const { return mParts.closeButton; }
    NameFieldController* nameField() const { return mNameField; }
    HoverCloseController* hover() const { return mHover; }

    // What the strip's slots do: keep the name to what fits; store the finished name
    // ("ChannelName", the default name when emptied); report "Hide" and hide the button.
    void trimName(const QString& text);
    void finishName();
    void close();

    // Fits the name font to the field's height and gives the panel and the field's top
    // corners the radius int(strip width * radiusFraction); returns the fitted font.
    QFont fitNameBand(const QFont& font, double radiusFraction);

private:
    StripBase* mStrip;
    Parts mParts;
    HoverCloseController* mHover;
    NameFieldController* mNameField;
};
