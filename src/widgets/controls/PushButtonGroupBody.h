#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class PushButtonGroupForm;
class QPushButton;

// The body of the image button groups whose buttons are switches: a mask group shows one
// frame picture per combination of its switches, a face group gives every button its own
// off and on face. A group differs from the others only in its table (buttons, pictures,
// the font rule, the buttons that report clicks) and in the layout it gives its buttons.
class PushButtonGroupBody : public QWidget
{
    Q_OBJECT

public:
    ~PushButtonGroupBody() override;

    // "1" when the named button is on, "0" otherwise (also for an unknown name).
    QString getButtonState(const QString& button) const;

    // The point size every button takes on a resize, one less than the size that fits.
    struct FontFit
    {
        enum Rule
        {
            None,     // no text to fit: setFont does nothing
            ToHeight, // the height of `button`
            ToRect,   // `text` (empty: the button's own) in the rectangle of `button`
        };
        Rule rule = None;
        QString button;
        QString text;
        QString larger; // this button takes 2 points more

        static FontFit toHeight(const QString& button, const QString& larger = QString())
        {
            return {ToHeight, button, QString(), larger};
        }
        static FontFit toRect(const QString& button, const QString& text = QString())
        {
            return {ToRect, button, text, QString()};
        }
    };
    struct Table
    {
        // In bit order (mask groups) or face order (face groups), top to bottom.
        QStringList buttons;
        // Buttons that report single and double clicks; they switch only on a left single click.
        QStringList reporting;
        // Mask groups: the frame's sheet of every mask; the buttons let the frame show through.
        QHash<unsigned, QString> styleByMask;
        // Face groups (no masks): faces of picture set faceSet, off from firstOff, on from firstOn.
        int faceSet = 0;
        int firstOff = 0;
        int firstOn = 0;
        FontFit fit;
    };

signals:
    void stateChanged(QString button, QString state);

protected:
    PushButtonGroupBody(QWidget* parent, const char* className, const QSize& defaultSize, const QSize& minimumSize,
                        const Table& table);

    PushButtonGroupForm& form() { return *ui; }
    const QStringList& buttons() const { return mTable.buttons; }
    // Run by the group's constructor once the buttons are laid out: connects the group's
    // on_PushButton<name>_clicked slots, makes the buttons checkable, watches the reporting
    // ones and switches every button off.
    void start();

    // The bodies of setButtonState and setFont.
    void applyState(const QString& button, const QString& state, bool emitSignal);
    void applyFont(const QFont& font);
    // The body of the on_PushButton<name>_clicked slots.
    void buttonClicked(const QString& button, bool checked);
    // A click of a reporting button: groups with mouseClickEvent emit it.
    virtual void reportClick(const QString& button, const QString& kind);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void clickTimeout();

private:
    PushButtonGroupForm* ui;
    Table mTable;
    QFont mFont;
    QTimer mClickTimer;
    QPushButton* mClickTarget = nullptr;
    int mClickButton = Qt::NoButton;
    unsigned mStateMask = 0;
};

// The setters every switch group names, returning the group itself.
template <class Group>
class PushButtonGroupOf : public PushButtonGroupBody
{
public:
    // Switches a button on for a state that reads as a non-zero integer, off otherwise;
    // emits stateChanged(button, state) when emitSignal is set. Unknown names are ignored.
    Group* setButtonState(const QString& button, const QString& state, bool emitSignal)
    {
        applyState(button, state, emitSignal);
        return static_cast<Group*>(this);
    }
    Group* setFont(const QFont& font)
    {
        applyFont(font);
        return static_cast<Group*>(this);
    }
    // The captions are part of the pictures, which serve both languages.
    Group* setLanguage(const QString& language)
    {
        Q_UNUSED(language);
        return static_cast<Group*>(this);
    }

protected:
    using PushButtonGroupBody::PushButtonGroupBody;
};
