#pragma once
#include <QString>
#include <stdexcept>

// Base of the program's exceptions. Whatever no form catches reaches the application's
// handler at the top of the event loop, which shows message() in the default error box.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }
    // The user has been told of this failure already, in a message of its own (the clinic
    // connection's notice of a failed connect): the handler that ends the action shows no second
    // box, it logs the message. One failure, one box.
    bool userWasTold() const noexcept { return m_userWasTold; }
    void setUserWasTold() noexcept { m_userWasTold = true; }

private:
    QString m_message;
    bool m_userWasTold = false;
};

// A database or connection operation that failed: the server's text, its native error code
// and the SQLSTATE. Every failing dataset or connection operation throws this one type.
class EDatabaseError : public AppError
{
public:
    EDatabaseError(const QString &message, int nativeCode = 0, const QString &sqlState = {})
        : AppError(message), m_nativeCode(nativeCode), m_sqlState(sqlState) {}
    int nativeCode() const noexcept { return m_nativeCode; }
    const QString &sqlState() const noexcept { return m_sqlState; }

private:
    int m_nativeCode;
    QString m_sqlState;
};
