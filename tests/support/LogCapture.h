#pragma once
// The lines the program logs (qWarning and the like) while a LogCapture lives; the log still
// gets them. One at a time; any thread may log.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

class LogCapture
{
public:
    LogCapture()
    {
        std::lock_guard<std::mutex> lock(mutex());
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        std::lock_guard<std::mutex> lock(mutex());
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return m_lines;
    }
    // Whether a line holds `text`.
    bool contains(const QString &text) const
    {
        for (const QString &l : lines())
            if (l.contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static LogCapture *&current()
    {
        static LogCapture *c = nullptr;
        return c;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QtMessageHandler previous = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex());
            if (current()) {
                current()->m_lines << message;
                previous = current()->m_previous;
            }
        }
        if (previous)
            previous(type, context, message); // the log still gets it
    }
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};
