#include "VestrelApplication.h"

#include "AppError.h"
#include "Dialogs.h"

#include <exception>

VestrelApplication::VestrelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

QString VestrelApplication::unknownErrorText()
{
    return QStringLiteral("Ocorreu um erro inesperado.");
}

QString VestrelApplication::currentExceptionText()
{
    QString text;
    try {
        throw;
    } catch (const AppError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return text.trimmed().isEmpty() ? unknownErrorText() : text;
}

void VestrelApplication::showCurrentException()
{
    try {
        throw;
    } catch (const AppError &e) {
        if (e.userWasTold()) { // its own message said it: one failure, one box
            qWarning("Vestrel: %s", qPrintable(e.message()));
            return;
        }
    } catch (...) {
    }
    Dialogs::showError(currentExceptionText());
}

void VestrelApplication::showErrorLater(const QString &message)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [message] { Dialogs::showError(message); }, Qt::QueuedConnection);
}

bool VestrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            showCurrentException();
        } catch (...) {
            // The error box itself failed (e.g. a handler inside it threw again): there is no
            // better place left to report it, and an exception must not leave the event loop.
            qCritical("Vestrel: an error occurred while showing an error");
        }
        return false;
    }
}
