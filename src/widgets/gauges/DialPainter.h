#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;

// Drawing shared by the rotary dials: the flat knob, the ring knob, the picture knob with
// its pie-masked ring, and their pointers. Angles run from 0 at the minimum end (7:30)
// clockwise to 270 at the maximum end (4:30).
class DialPainter
{
public:
    struct Palette
    {
        QColor background{22, 22, 22};
        QColor face{53, 53, 53};
        QColor track{46, 46, 46};
        QColor arc{67, 207, 124};
        QColor pointer{67, 207, 124};
        QColor text{67, 207, 124};
    };

    enum class Ring
    {
        Lit,
        Disabled,
        Hidden
    };

    // The largest square centred in a widget of the given size.
    static QRect centredSquare(QSize size);
    // The painted dials' knob square: the centred square shrunk by the pen width.
    static QRect paintedDialRect(QSize size, int* penWidth);

    // Flat knob: outlined face, pointer and (optionally) the value arc. The painter's
    // transform is reset afterwards.
    static void paintFlatKnob(QPainter& painter, const QRect& dial, int penWidth, double angle, const Palette& colors,
                              bool showArc);
    // The text box of the flat knob: half the knob's size, centred.
    static QRect flatTextRect(const QRect& dial);

    // Ring knob: 270-degree track, inner disc, value arc (from the minimum end or from
    // 12 o'clock) and pointer. The painter's transform is reset afterwards.
    static void paintRingKnob(QPainter& painter, const QRect& dial, int ringWidth, float angle, const Palette& colors,
                              bool arcFromCenter);
    // The text box of the ring knob: 0.6 by 0.3 of the knob, centred.
    static QRect ringTextRect(const QRect& dial);

    // Picture knob: the background picture and, unless hidden, the ring picture cut to the
    // angle. Scaled pictures and cut rings are kept in the pixmap cache.
    static void paintPictureKnob(QPainter& painter, const QRect& dial, double angle, bool arcFromCenter, Ring ring);
    // The pointer of the picture knobs. The painter's transform is reset afterwards.
    static void paintPicturePointer(QPainter& painter, const QRect& dial, double angle, const QColor& color);
    // The text box of the picture knobs: widthFactor of the knob wide, 0.3 high, just
    // above the centre.
    static QRect pictureTextRect(const QRect& dial, double widthFactor);

    // The ring picture with only the part inside a pie of the given angle left.
    static QPixmap pieMaskedRing(const QPixmap& ring, double angle, bool fromCenter);

    // The picture at path scaled to side x side device pixels for the given device
    // pixel ratio.
    static QPixmap scaledPicture(const QString& path, int side, qreal dpr);
};
