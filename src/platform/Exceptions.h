#pragma once

// The runtime errors the program raises and catches by kind.

#include <QByteArray>
#include <QString>

#include <exception>

namespace platform {

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = QString())
        : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

protected:
    void setMessage(const QString& m)
    {
        m_message = m;
        m_utf8 = m.toUtf8();
    }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Something needed was missing (an unset object or connection).
class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class UnsupportedOperationException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class IllegalCastException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// Text that should have had a known format (a date, a number) had another.
class UnsupportedFormatException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace platform
