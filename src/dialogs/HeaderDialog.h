#pragma once

#include "dialogs/FramelessWindow.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPainter;
class QPushButton;

// Chrome of the frameless dialogs that draw their own header row instead of the built-in
// title bar: shadow width 5, title bar hidden, not resizable by default. It provides
//  - the drag rule: only a drag that starts on the header widget moves the dialog, or,
//    with DragAnywhere, a drag anywhere;
//  - the scale rule: a base size per dialog class, fixed from the shadow width at the
//    first scale call of that class, times the factor; fixed or as a minimum size; a
//    hidden dialog is shown and hidden once so that its body gets real geometry;
//  - the language tables: per label or button, its text per language value;
//  - the background picture, one renderer per dialog class, drawn inside the shadow.
class HeaderDialog : public FramelessWindow
{
    Q_OBJECT

public:
    enum DragRule
    {
        DragHeader,
        DragAnywhere
    };
    enum SizeRule
    {
        FixedSize,
        MinimumSize
    };

    explicit HeaderDialog(QWidget* parent = nullptr);
    ~HeaderDialog() override;

    void dragWindow(QPointF delta) override;

    // The size that scaleTo fixed for this class (empty before its first call).
    QSize classBaseSize() const;

    // The header row of the dialogs with an on/off switch, in a widget "widgetTop" with the
    // top-aligned row layout "horizontalLayout": the switch "buttonSwitch" (checkable, its
    // off and on pictures), the title "labelTitle" (centred, light grey) between two
    // expanding spacers, and the close button "buttonClose", which closes the dialog.
    struct HeaderRow
    {
        QWidget* widget = nullptr;
        QHBoxLayout* layout = nullptr;
        QPushButton* buttonSwitch = nullptr;
        QLabel* labelTitle = nullptr;
        QPushButton* buttonClose = nullptr;
    };

protected:
    void setHeader(QWidget* header) { mHeader = header; }
    // Builds the header row on body (not yet in a layout) with the title's text before the
    // language tables give it one; the row becomes the dialog's header (setHeader).
    HeaderRow buildHeaderRow(QWidget* body, const QString& title);
    void setDragRule(DragRule rule) { mDragRule = rule; }
    void setSizeRule(SizeRule rule) { mSizeRule = rule; }
    // Off: showEvent does nothing but the layout pass scaleTo left waiting, and the body is
    // laid out only by that pass, which runs adjustLayout after the layouts have run.
    void setLayoutOnShow(bool on) { mLayoutOnShow = on; }
    // Follows the settings store's "ModifyLanguage" announcement: applyLanguage, then
    // languageChanged; for dialogs that are no settings observers.
    void followLanguageAnnouncements();
    virtual void languageChanged(const QString& language) { Q_UNUSED(language); }

    // Base size (width + 2 shadow, height + 2 shadow), fixed per class on its first call,
    // times factor, each side truncated; then the layout pass: at once when the dialog is
    // shown, else as it is next shown (a hidden dialog is not laid out for nobody to see,
    // nor again for every later scale).
    void scaleTo(int baseWidth, int baseHeight, double factor);
    // The dialog's own relayout of its body; run by the layout pass and by showEvent.
    virtual void adjustLayout() {}

    // Gives every widget of the table its text for the language, or an empty text.
    void applyLanguage(const QString& language);
    void addTexts(QObject* widget, const QString& english, const QString& chinese);

    // Draws the picture at path into the dialog's rectangle inside the shadow, with a
    // renderer made once per dialog class; nothing when the picture is not valid.
    void paintBackground(QPainter& painter, const QString& path);

    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QHash<QObject*, QHash<QString, QString>> mTexts;

private:
    QPointer<QWidget> mHeader;
    DragRule mDragRule = DragHeader;
    SizeRule mSizeRule = FixedSize;
    bool mDragAllowed = false;
    bool mLayoutOnShow = true;
    // A hidden dialog's layout pass waits for its next show.
    bool mLayoutPending = false;
};
