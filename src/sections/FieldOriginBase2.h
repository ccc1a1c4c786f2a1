#pragma once

#include "sections/FieldSectionBase.h"

// The untitled column of origin strips: the strips stacked top to bottom at the column's
// width, a vertical scroll bar in the right band, no add-back box and no panel. Built with
// three placeholder strips (two microphone inputs, the second without its source buttons,
// and a line input) that it registers with the workspace store and takes out again when
// it goes.
class FieldOriginBase2 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldOriginBase2(QWidget* parent = nullptr);
    ~FieldOriginBase2() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void relayout() override;

private:
    // The vertical bar's style from the band width; a transparent handle while the
    // column does not scroll.
    void styleScrollBar();

    int mBand = 0;
};
