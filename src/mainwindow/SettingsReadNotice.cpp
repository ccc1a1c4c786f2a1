/*
 * Tells the user, in Chinese or English, that the settings could not be read and that changes made
 * now are not kept. The opener asks AppSettingsSubject for a failure, has the texts built from its
 * reason, and shows them in a box without waiting for an answer.
 */
#include "mainwindow/SettingsReadNotice.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "sections/FieldHeadBase1.h"

#include <QDir>

SettingsReadNotice SettingsReadNotice::forReason(const QString& why)
{
    const bool chinese = AppSettingsSubject::language() == QLatin1String("Chinese");
    const QString note = chinese ? QStringLiteral("程序以默认设置运行，文件保持原样，本次的更改不会保存：%1")
                                 : QStringLiteral("The program runs on its default settings and leaves the file as it "
                                                  "is; changes made now are not kept: %1");
    return {chinese ? QStringLiteral("设置无法读取") : QStringLiteral("Settings cannot be read"),
            QDir::toNativeSeparators(AppSettingsSubject::filePath()), note.arg(why)};
}

// Returns null and leaves why untouched when there is no failure to report; why may itself be
// null.
MessageBoxS3M1* SettingsReadNotice::openOnce(QWidget* window, QString* why)
{
    QString reason;
    if (!AppSettingsSubject::takeReadFailure(&reason))
        return nullptr;
    if (why)
        *why = reason;
    const SettingsReadNotice notice = forReason(reason);
    const QFont font = GlobalFont::font();
    auto* body = new MessageBoxWidget8;
    body->setFont(font);
    body->setLanguage(AppSettingsSubject::language());
    body->setTitle(notice.title);
    body->setDetail(notice.detail);
    body->setNote(notice.note);

    auto* box = new MessageBoxS3M1(body);
    box->setParent(window);
    box->setFont(font);
    box->setCloseResult(1);
    box->setMovable(false);
    box->setResizable(false);
    box->setGeometry(FieldHeadBase1::boxGeometry(window));
    // The body only reports attribute names, so "Ok" is turned into done(1) here; with box as
    // context the connection ends with it.
    QObject::connect(body, &MessageBoxWidget8::attributeChanged, box, [box](QString, QString attribute, QString) {
        if (attribute == QLatin1String("Ok"))
            box->done(1);
    });
    // Once finished, the box deletes itself from the event loop, so a caller must not keep the
    // returned pointer past that.
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->show();
    return box;
}
