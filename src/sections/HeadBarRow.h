#pragma once

#include "widgets/controls/ComboBoxS1M2.h"

#include <QFont>
#include <QObject>
#include <QPushButton>
#include <QString>

class BatteryS1M1;
class QColor;
class QLabel;
class QWidget;

// What every header bar carries alike: the logo at the left and, from the right edge
// leftwards, the settings button, the battery gauge, and the buffer-size and sample-rate
// choices with their grey captions. The bar creates these children itself (in its own
// order) and hands them over here for their look, their connections to the bar's slots,
// their texts and fonts, and their places.
class HeadBarRow
{
public:
    // The measures of a bar h pixels high: the gap t = h / 10 in integers, the unit
    // u = h / 100, the top y16 = 16u and height f = 68u of every choice and caption, and the
    // side c = 80u of the square buttons.
    struct Metrics
    {
        explicit Metrics(int height);

        int t;
        double u;
        int y16;
        int f;
        int c;
    };

    QLabel* logo = nullptr;
    QLabel* sampleRateCaption = nullptr;
    QLabel* bufferSizeCaption = nullptr;
    ComboBoxS1M2* sampleRate = nullptr;
    ComboBoxS1M2* bufferSize = nullptr;
    BatteryS1M1* battery = nullptr;
    QPushButton* settings = nullptr;

    // The grey look of a choice's caption.
    static QString captionStyle();
    // A flat push button that shows only the picture at image.
    static QString iconButtonStyle(const QString& image);
    static void makeIconButton(QPushButton* button, const QString& image);

    // Looks, the captions' first texts ("SampleRate", "BufferSize"), object names, and the
    // combos' names "SampleRate" and "BufferSize".
    void dress() const;
    // The combos' reports to bar's attributeSlot, the settings button's clicks to its
    // clickSlot (all unique); the bar names its own slots, which are private to it.
    template <class Bar>
    void connectTo(Bar* bar, void (Bar::*attributeSlot)(QString, QString, QString), void (Bar::*clickSlot)()) const
    {
        QObject::connect(sampleRate, &ComboBoxS1M2::attributeChanged, bar, attributeSlot, Qt::UniqueConnection);
        QObject::connect(bufferSize, &ComboBoxS1M2::attributeChanged, bar, attributeSlot, Qt::UniqueConnection);
        QObject::connect(settings, &QPushButton::clicked, bar, clickSlot, Qt::UniqueConnection);
    }
    // A copy of font for the two combos and the battery.
    void setFont(const QFont& font) const;
    // The two captions in language: Chinese for "Chinese", English for any other value.
    void setLanguage(const QString& language) const;

    // Places the logo and the row in a bar of width x height, the row from the right edge
    // leftwards. The battery is batterySide u high and twice that wide, batteryTop u from
    // the top; a side of 0 leaves its place out. font takes the point size that fills a caption's height and goes to
    // both captions. Returns the left edge of the sample-rate caption.
    int place(int width, int height, QFont& font, int batterySide, int batteryTop) const;

    // The bar's background: one rectangle of fill over all of bar.
    static void paintBand(QWidget* bar, const QColor& fill);
};
