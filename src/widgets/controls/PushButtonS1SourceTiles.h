#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// A source selector (an indicator and a caption per source) above a column of type tiles:
// one source and one tile are selected at a time, a click on the selected one does nothing.
// The members differ only in their sources and tiles (PushButtonS1M4, PushButtonS1M5); each
// keeps its ButtonID, its setters, slots and signal.
class PushButtonS1SourceTiles : public QWidget
{
    Q_OBJECT

public:
    struct Button
    {
        const char* name;    // the slot in_mPushButton<name>_clicked() of the member
        const char* caption; // the button's text
    };

    // Selects the button (numbered as the member's ButtonID) among the sources or among
    // the tiles, without a report.
    void select(int button);

protected:
    // Buttons are numbered sources first, then tiles (the members' ButtonID order); the
    // captions are measured on source `measuredSource` and tile 1.
    PushButtonS1SourceTiles(QWidget* parent, const QList<Button>& sources, const QList<Button>& tiles,
                            int measuredSource);

    // Run by the member's constructor: connects every button to the member's slot.
    void connectSlots();
    // Selects the button unless it is selected and reports it (report(button, true)).
    void click(int button);
    virtual void report(int button, bool state) = 0;

    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Button> mButtons;
    int mSourceCount;
    int mMeasuredSource;
    QFont mFont;
    QList<bool> mStates;
    QList<QPushButton*> mPushButtons;
    QList<QLabel*> mLabels;
};
