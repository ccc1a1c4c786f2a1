/*
 * Implements the shared behaviour of dialogs with their own header row. Base sizes and picture
 * renderers live in tables shared by all instances and keyed by the dynamic class, while drag
 * permission, language texts and the waiting layout pass belong to the instance. scaleTo sets the
 * size and either relays out at once or leaves a flag that showEvent consumes. A mouse press
 * decides whether the following dragWindow calls take effect.
 */
#include "dialogs/HeaderDialog.h"

#include "app/AppSettingsSubject.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QCoreApplication>
#include <QPointer>
#include <QSvgRenderer>

#include <utility>

namespace {

QHash<const QMetaObject*, QSize>& baseSizes()
{
    // The meta-object is the key, so a subclass without its own Q_OBJECT shares the entry of its
    // nearest base that has one.
    static QHash<const QMetaObject*, QSize> sizes;
    return sizes;
}

// One renderer per dialog class and picture, kept until the application object goes.
QHash<QString, QPointer<QSvgRenderer>>& renderers()
{
    // The application object owns the renderers. The weak pointers turn null when it deletes them,
    // so no entry is left dangling.
    static QHash<QString, QPointer<QSvgRenderer>> map;
    return map;
}

} // namespace

HeaderDialog::HeaderDialog(QWidget* parent) : FramelessWindow(parent)
{
    // These calls must precede the first scaleTo of a class, because the shadow width goes into
    // the base size that is then kept for every later instance.
    setTitleBarMode(1);
    setShadowWidth(5);
    setResizable(false);
}

HeaderDialog::~HeaderDialog() = default;

void HeaderDialog::mousePressEvent(QMouseEvent* event)
{
    // The permission is computed afresh at each press and holds until the next one, so a drag that
    // began on the header goes on when the pointer leaves it. It is set before the base class sees
    // the press.
    mDragAllowed = mDragRule == DragAnywhere;
    if (!mDragAllowed && mHeader && event->button() == Qt::LeftButton) {
        // mapFrom needs the header to be a descendant of this dialog. With no header, or one
        // already deleted, the guard above leaves dragging off under DragHeader.
        const QPoint local = mHeader->mapFrom(this, event->position().toPoint());
        mDragAllowed = mHeader->rect().contains(local);
    }
    FramelessWindow::mousePressEvent(event);
}

void HeaderDialog::dragWindow(QPointF delta)
{
    if (mDragAllowed)
        FramelessWindow::dragWindow(delta);
}

QSize HeaderDialog::classBaseSize() const
{
    return baseSizes().value(metaObject());
}

void HeaderDialog::scaleTo(int baseWidth, int baseHeight, double factor)
{
    QHash<const QMetaObject*, QSize>& sizes = baseSizes();
    // The first call wins: later calls of the same class have their baseWidth and baseHeight
    // ignored. The entry is stored before the factor is checked, so a call with a rejected factor
    // fixes it too.
    if (!sizes.contains(metaObject()))
        sizes.insert(metaObject(), QSize(baseWidth + 2 * shadowWidth(), baseHeight + 2 * shadowWidth()));
    const QSize base = sizes.value(metaObject());
    // Written as a negated comparison so that NaN is rejected together with zero and negative
    // factors; the dialog then keeps its size.
    if (!(factor > 0) || factor > 100)
        return;
    // With shadow 5, a base of 400 x 301 is stored as 410 x 311; factor 1.5 gives 615 x 466, the
    // height cut down from 466.5.
    const QSize scaled(int(base.width() * factor), int(base.height() * factor));
    if (mSizeRule == FixedSize) {
        setFixedSize(scaled);
    } else {
        // The minimum alone would not shrink a dialog that is already larger, hence the resize
        // after it.
        setMinimumSize(scaled);
        resize(scaled);
    }
    if (isVisible()) {
        adjustLayout();
        return;
    }
    mLayoutPending = true;
}

void HeaderDialog::showEvent(QShowEvent* event)
{
    // The layouts and the children's sizes have run by now, as they had after the pass.
    const bool pending = std::exchange(mLayoutPending, false);
    // The flag is already cleared here on both paths, so several scaleTo calls on a hidden dialog
    // cost one layout pass. In the normal path adjustLayout runs at every show, whether or not a
    // pass was waiting.
    if (!mLayoutOnShow) {
        if (pending)
            adjustLayout();
        return;
    }
    FramelessWindow::showEvent(event);
    adjustLayout();
}

void HeaderDialog::followLanguageAnnouncements()
{
    // Passing this as the context ends the connection with the dialog. Each call adds another
    // connection, so a second call would make every announcement run twice.
    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged, this,
            [this](const QString&, const QString& attribute, const QString& value) {
                if (attribute != QLatin1String("ModifyLanguage"))
                    return;
                applyLanguage(value);
                languageChanged(value);
            });
}

void HeaderDialog::addTexts(QObject* widget, const QString& english, const QString& chinese)
{
    // A second call for the same widget replaces its texts. The key is a bare pointer that
    // applyLanguage dereferences, so the widget must still exist whenever a language is applied.
    mTexts.insert(widget, {{QStringLiteral("English"), english}, {QStringLiteral("Chinese"), chinese}});
}

void HeaderDialog::applyLanguage(const QString& language)
{
    for (auto it = mTexts.cbegin(); it != mTexts.cend(); ++it) {
        const QString text = it.value().value(language);
        if (auto* label = qobject_cast<QLabel*>(it.key()))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(it.key()))
            button->setText(text);
    }
}

void HeaderDialog::paintBackground(QPainter& painter, const QString& path)
{
    const QString key = QString::fromLatin1(metaObject()->className()) + QLatin1Char('|') + path;
    // The reference points into the table, so a renderer created below is stored by the
    // assignment. An invalid one stays there too, and a bad path is not loaded again at each
    // paint.
    QPointer<QSvgRenderer>& renderer = renderers()[key];
    if (!renderer)
        renderer = new QSvgRenderer(path, QCoreApplication::instance());
    if (!renderer->isValid())
        return;
    const int s = shadowWidth();
    // A 410 x 310 dialog with shadow 5 gets the picture at (5, 5) in 400 x 300, stretched to that
    // rectangle.
    renderer->render(&painter, QRectF(rect().adjusted(s, s, -s, -s)));
}

HeaderDialog::HeaderRow HeaderDialog::buildHeaderRow(QWidget* body, const QString& title)
{
    HeaderRow row;
    row.widget = new QWidget(body);
    row.widget->setObjectName(QStringLiteral("widgetTop"));
    row.layout = new QHBoxLayout(row.widget);
    row.layout->setObjectName(QStringLiteral("horizontalLayout"));
    row.layout->setSpacing(0);
    row.layout->setContentsMargins(0, 0, 0, 0);
    row.layout->setAlignment(Qt::AlignTop);
    row.buttonSwitch = new QPushButton(row.widget);
    row.buttonSwitch->setObjectName(QStringLiteral("buttonSwitch"));
    row.buttonSwitch->setCheckable(true);
    row.buttonSwitch->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    row.labelTitle = new QLabel(title, row.widget);
    row.labelTitle->setObjectName(QStringLiteral("labelTitle"));
    row.labelTitle->setAlignment(Qt::AlignCenter);
    row.labelTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    row.buttonClose = new QPushButton(row.widget);
    row.buttonClose->setObjectName(QStringLiteral("buttonClose"));
    row.buttonClose->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    row.layout->addWidget(row.buttonSwitch);
    row.layout->addItem(new QSpacerItem(260, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row.layout->addWidget(row.labelTitle);
    row.layout->addItem(new QSpacerItem(260, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row.layout->addWidget(row.buttonClose);

    row.buttonClose->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; image: url(:/Icon/close.svg); }"));
    row.buttonSwitch->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; image: "
                       "url(:/Icon/autoStartUnchecked.svg); }QPushButton:checked { image: url(:/Icon/autoStart.svg); }"));
    row.labelTitle->setStyleSheet(QStringLiteral("color:rgb(222, 222, 222);"));
    connect(row.buttonClose, &QPushButton::clicked, this, &QWidget::close);
    // From here on a press on this row permits a drag under DragHeader. The body passed in must
    // therefore lie inside this dialog.
    setHeader(row.widget);
    return row;
}
